// SPDX-License-Identifier: GPL-3.0-or-later
// The two encoding conversions on any bytes, against slow references: the C library's iconv
// for the Windows-1251 table, and for UTF-8 a decoder that asks, at each byte, which prefixes can
// still become a well-formed character. Strict: each broken sequence is one "?", no byte is
// swallowed. Paths come back unchanged from the form the settings hold them in.
#include <iconv.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp1251.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The textbook UTF-8 form of a code point, into `out`; returns its length.
std::size_t encodeUtf8(char32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

// Byte to UTF-8 by iconv; the one byte iconv refuses (0x98) is U+FFFD.
const std::array<std::string, 256>& windows1251() {
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        const iconv_t cd = ::iconv_open("UTF-8", "CP1251");
        check(cd != reinterpret_cast<iconv_t>(-1));
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            char out[8] = {};
            char* inPtr = &in;
            char* outPtr = out;
            std::size_t inLeft = 1, outLeft = sizeof out;
            ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
                t[static_cast<std::size_t>(b)] = "\xEF\xBF\xBD";
            } else {
                t[static_cast<std::size_t>(b)] = std::string(out, sizeof out - outLeft);
            }
        }
        ::iconv_close(cd);
        return t;
    }();
    return table;
}

// The code point a sequence of the textbook layout spells, if it is well-formed: the shortest
// form, no surrogate, at most U+10FFFF; -1 otherwise.
long decodeWellFormed(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    const std::size_t length = b0 < 0x80                 ? 1
                               : b0 >= 0xC0 && b0 < 0xE0 ? 2
                               : b0 >= 0xE0 && b0 < 0xF0 ? 3
                               : b0 >= 0xF0 && b0 < 0xF8 ? 4
                                                         : 0;
    if (length == 0 || s.size() != length) return -1;
    char32_t cp = length == 1 ? b0 : b0 & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[k]);
        if ((c & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    char again[4];
    if (std::string_view(again, encodeUtf8(cp, again)) != s) return -1;
    return static_cast<long>(cp);
}

bool wellFormed(std::string_view s) {
    return decodeWellFormed(s) >= 0;
}

// The Windows-1251 byte of each code point that has one, -1 for the others.
const std::vector<int>& reverse() {
    static const std::vector<int> map = [] {
        std::vector<int> m(0x110000, -1);
        m[0] = 0;
        for (int b = 1; b < 256; ++b) {
            if (b != 0x98)
                m[static_cast<std::size_t>(
                    decodeWellFormed(windows1251()[static_cast<std::size_t>(b)]))] = b;
        }
        return m;
    }();
    return map;
}

// Whether some continuation bytes can still make a well-formed sequence of the prefix.
bool viableSlowly(std::string_view prefix) {
    for (std::size_t length = prefix.size() + 1; length <= 4; ++length) {
        for (int second = 0x80; second <= 0xBF; ++second) {
            char s[4];
            for (std::size_t k = 0; k < length; ++k) {
                s[k] = k < prefix.size() ? prefix[k] : static_cast<char>(k == 1 ? second : 0x80);
            }
            if (wellFormed(std::string_view(s, length))) return true;
            if (prefix.size() >= 2) break;  // the second byte is given: one try is enough
        }
    }
    return false;
}

// The same, remembered for the prefixes of one and two bytes, where the search is longest.
bool viable(std::string_view prefix) {
    static std::vector<signed char> known(256 + 65536, -1);
    if (prefix.size() > 2) return viableSlowly(prefix);
    std::size_t key = static_cast<unsigned char>(prefix[0]);
    if (prefix.size() == 2) key = 256 + key * 256 + static_cast<unsigned char>(prefix[1]);
    if (known[key] < 0) known[key] = viableSlowly(prefix) ? 1 : 0;
    return known[key] == 1;
}

std::string referenceToCp1251(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t whole = 0;
        for (std::size_t length = 1; length <= 4 && i + length <= utf8.size(); ++length) {
            if (wellFormed(utf8.substr(i, length))) whole = length;
        }
        if (whole != 0) {
            const int byte =
                reverse()[static_cast<std::size_t>(decodeWellFormed(utf8.substr(i, whole)))];
            out += byte < 0 ? '?' : static_cast<char>(byte);
            i += whole;
            continue;
        }
        // The longest prefix that could still have become a character is one broken sequence.
        std::size_t broken = 1;
        while (i + broken < utf8.size() && broken < 3 && viable(utf8.substr(i, broken + 1)))
            ++broken;
        if (!viable(utf8.substr(i, 1))) broken = 1;
        out += '?';
        i += broken;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::string decoded;
    for (const char c : bytes) decoded += windows1251()[static_cast<unsigned char>(c)];
    check(platform::cp1251ToUtf8(bytes) == decoded);
    // Every byte but the unassigned one comes back.
    if (bytes.find('\x98') == std::string_view::npos)
        check(platform::utf8ToCp1251(decoded) == bytes);

    const std::string encoded = platform::utf8ToCp1251(bytes);
    check(encoded == referenceToCp1251(bytes));
    check(encoded.size() <= bytes.size());

    const std::string stored = platform::pathToSetting(bytes);
    check(platform::pathFromSetting(stored) == bytes);
    check(stored.size() <= bytes.size() + platform::kUtf8PathMarker.size());
    return 0;
}
