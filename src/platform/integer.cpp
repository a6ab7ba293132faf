// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/integer.h"

#include "platform/cp1251.h"
#include "platform/error.h"

namespace platform {

namespace {
// Value of one hexadecimal digit in either case, or -1 for anything else.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<std::int32_t> tryStrToInt(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    // The prefix is read after the sign, so "-$10" gives -16.
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Rejects a text that has nothing after the blanks, sign or prefix, such as "", "-" or "$".
    if (i == text.size()) return std::nullopt;

    // Decimal magnitudes stop at 2^31 (the negative limit); hexadecimal ones at 2^32 - 1.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : 0x80000000ull;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = base == 16 ? hexDigit(text[i])
                                     : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * base + static_cast<unsigned>(digit);
        // Checked after every digit, so the magnitude never gets near 64-bit overflow.
        if (magnitude > limit) return std::nullopt;
    }
    // 2147483648 is accepted only with a minus sign.
    if (base == 10 && !negative && magnitude == limit) return std::nullopt;
    // Negation wraps modulo 2^32: "-$1" gives 0xFFFFFFFF, which is -1, the same as "$FFFFFFFF".
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - magnitude : magnitude);
    return static_cast<std::int32_t>(bits);
}

std::int32_t StrToInt(std::string_view text) {
    if (const auto value = tryStrToInt(text)) return *value;
    // The text is decoded because the error message is UTF-8.
    throw notAValidInteger(cp1251ToUtf8(text));
}

}  // namespace platform
