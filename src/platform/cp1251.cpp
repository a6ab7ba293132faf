// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp1251.h"

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

namespace {
// Code points of the bytes 0x80 to 0xFF; 0 marks the one unassigned byte, 0x98.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0 to 0xFF: А to я in order.
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F};

// Encodes one code point as UTF-8 in one to three bytes; its only caller passes a table entry or
// U+FFFD, both below U+10000. Example: 0x0410 gives 0xC0 | 0x10 = D0, then 0x80 | 0x10 = 90.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Finds the byte by a linear search of the 128 table entries, skipping the zero entry. Example:
// U+0410 is entry 0x40, which gives byte 0xC0. Any code point outside ASCII and the table gives
// '?'.
char byteFor(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<char>(0x80 + i);
    }
    return '?';
}
}  // namespace

// Each byte is mapped on its own. ASCII passes through, a high byte goes through the table, and
// the unassigned byte becomes U+FFFD. The reserve covers two bytes per input byte; a three-byte
// entry can still grow the string.
std::string cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            const char16_t cp = kHigh[b - 0x80];
            appendUtf8(out, cp != 0 ? cp : 0xFFFD);
        }
    }
    return out;
}

namespace {
// The well-formed UTF-8 sequences: for each lead byte, how many continuation bytes follow and
// the range the first of them must lie in (the others lie in 80..BF). This excludes overlong
// forms (C0, C1, E0 80..9F, F0 80..8F), surrogates (ED A0..BF) and values past U+10FFFF.
struct Lead {
    // The number of continuation bytes after the lead, from 1 to 3.
    int continuations;
    // The range for the first continuation byte only.
    unsigned char low, high;
};

// Gives nothing for a continuation byte 80..BF, C0, C1 and F5..FF, and the caller turns each of
// these into one '?'.
std::optional<Lead> leadOf(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return Lead{1, 0x80, 0xBF};
    if (b == 0xE0) return Lead{2, 0xA0, 0xBF};
    // ED has to be tested before the E1..EF range, which also contains it.
    if (b == 0xED) return Lead{2, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return Lead{2, 0x80, 0xBF};
    if (b == 0xF0) return Lead{3, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return Lead{3, 0x80, 0xBF};
    if (b == 0xF4) return Lead{3, 0x80, 0x8F};
    return std::nullopt;
}
}  // namespace

// Decodes one character at a time: ASCII is copied, a lead byte sets how many continuation bytes
// to check, and a whole character is looked up by byteFor.
std::string utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i++]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        const auto lead = leadOf(b);
        if (!lead) {
            out += '?';
            continue;
        }
        // The lead keeps 5, 4 or 3 payload bits (0x3F >> 1 = 0x1F, and so on). Example: for D0 90,
        // cp starts at 0x10 and becomes (0x10 << 6) | 0x10 = 0x410.
        char32_t cp = b & (0x3F >> lead->continuations);
        bool whole = true;
        for (int k = 0; k < lead->continuations; ++k) {
            // Past the end this reads 0, and the size test below then fails the sequence.
            const auto c = i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : 0;
            const unsigned char low = k == 0 ? lead->low : 0x80;
            const unsigned char high = k == 0 ? lead->high : 0xBF;
            // On failure i is not advanced, so the byte is read again as a lead or as ASCII. A
            // sequence cut off by the end of the text gives one '?'.
            if (i >= utf8.size() || c < low || c > high) {
                whole = false;  // the offending byte is left for the next round
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
            ++i;
        }
        // A whole four-byte character lies above every table entry, so it becomes '?'.
        out += whole ? byteFor(cp) : '?';
    }
    return out;
}

// The path stays in Windows-1251 only when decoding reproduces it byte for byte and the result
// does not begin with the marker. Example: an emoji turns into '?', decodes as '?' and is
// therefore stored marked.
std::string pathToSetting(std::string_view utf8Path) {
    std::string stored = utf8ToCp1251(utf8Path);
    if (cp1251ToUtf8(stored) == utf8Path && !stored.starts_with(kUtf8PathMarker)) return stored;
    // assign drops the converted bytes; the marker is followed by the original UTF-8 path
    // unchanged.
    stored.assign(kUtf8PathMarker).append(utf8Path);
    return stored;
}

// Any value that does not begin with the marker is decoded as Windows-1251.
std::string pathFromSetting(std::string_view stored) {
    if (stored.starts_with(kUtf8PathMarker))
        return std::string(stored.substr(kUtf8PathMarker.size()));
    return cp1251ToUtf8(stored);
}

}  // namespace platform
