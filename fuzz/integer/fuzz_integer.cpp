// SPDX-License-Identifier: GPL-3.0-or-later
// Integer and colour conversion on any text, against a slow reference of the rules: blanks,
// an optional sign, then decimal digits or hexadecimal ones after "$" or "0x"; decimal values
// in the signed 32-bit range, hexadecimal ones up to 32 bits. A colour line converts the same
// way, and its error names the value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp1251.h"
#include "platform/error.h"
#include "platform/integer.h"
#include "settings/config_list.h"
#include "settings/config_palette.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Digit by digit with a value far wider than 32 bits, so no limit is checked until the end.
std::optional<std::int32_t> reference(std::string_view text) {
    std::string rest(text);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.erase(0, 1);
    }
    std::string digits = "0123456789";
    if (rest.rfind("$", 0) == 0) {
        digits = "0123456789abcdef";
        rest.erase(0, 1);
    } else if (rest.rfind("0x", 0) == 0 || rest.rfind("0X", 0) == 0) {
        digits = "0123456789abcdef";
        rest.erase(0, 2);
    }
    const bool hex = digits.size() == 16;
    if (rest.empty()) return std::nullopt;
    long double value = 0;  // only compared against limits far below where it loses digits
    bool huge = false;
    for (char c : rest) {
        if (hex && c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        const auto digit = digits.find(c);
        if (digit == std::string::npos) return std::nullopt;
        value = value * static_cast<long double>(digits.size()) + static_cast<long double>(digit);
        if (value > 1e12L) huge = true;
    }
    if (huge) return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(value);
    if (hex) {
        if (magnitude > 0xFFFFFFFFll) return std::nullopt;
        const std::int64_t wrapped = (negative ? -magnitude : magnitude) & 0xFFFFFFFFll;
        return static_cast<std::int32_t>(wrapped >= 0x80000000ll ? wrapped - 0x100000000ll
                                                                 : wrapped);
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < -2147483648ll || signedValue > 2147483647ll) return std::nullopt;
    return static_cast<std::int32_t>(signedValue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto expected = reference(text);
    check(platform::tryStrToInt(text) == expected);

    // As a colour line of the settings: the value after the first "=".
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return 0;
    settings::ConfigList list;
    list.setLines(std::vector<std::string>(18, "k=0"));
    list.WriteConfigLine(13, text);
    settings::ConfigPalette palette(list);
    try {
        const platform::Colour colour = palette.colour(core::ColourRole::Field);
        check(expected && colour == *expected);
        check(platform::rgb(platform::redOf(colour), platform::greenOf(colour),
                            platform::blueOf(colour)) == (colour & 0xFFFFFF));
    } catch (const platform::Error& e) {
        check(!expected);
        check(std::string(e.what()) ==
              "'" + platform::cp1251ToUtf8(text) + "' is not a valid integer value");
    }
    return 0;
}
