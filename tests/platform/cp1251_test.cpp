// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/cp1251.h"

namespace {

TEST(Cp1251, DecodesTheRussianAlphabetAndSigns) {
    EXPECT_EQ(platform::cp1251ToUtf8("\xd1\xd3\xc4\xce\xca\xd3"), "СУДОКУ");
    EXPECT_EQ(platform::cp1251ToUtf8("\xb8\xa8 \xb9 \x96"), "ёЁ № –");
    EXPECT_EQ(platform::cp1251ToUtf8("ascii 5"), "ascii 5");
    EXPECT_EQ(platform::cp1251ToUtf8("\x98"), "\xef\xbf\xbd");  // the one unassigned byte
}

TEST(Cp1251, EveryAssignedByteSurvivesTheRoundTrip) {
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98) continue;
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(platform::utf8ToCp1251(platform::cp1251ToUtf8(byte)), byte) << "byte " << b;
    }
}

TEST(Cp1251, UnmappableAndBrokenUtf8BecomeQuestionMarks) {
    EXPECT_EQ(platform::utf8ToCp1251("a\xe2\x82\xac"
                                     "b"),
              "a\x88"
              "b");  // € is 0x88
    EXPECT_EQ(platform::utf8ToCp1251("日本"), "??");
    EXPECT_EQ(platform::utf8ToCp1251("\xff\xd0"), "??");
}

// Each broken sequence is one "?", and the byte that broke it starts the next character.
struct BrokenCase {
    const char* name;
    std::string utf8;
    std::string cp1251;
};

class Cp1251Strict : public testing::TestWithParam<BrokenCase> {};

TEST_P(Cp1251Strict, BrokenUtf8BecomesOneQuestionMarkAndSwallowsNothing) {
    EXPECT_EQ(platform::utf8ToCp1251(GetParam().utf8), GetParam().cp1251);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp1251Strict,
    testing::Values(
        BrokenCase{"OverlongCr", "\xc0\x8d", "??"},  // C0 is never a lead: two stray bytes
        BrokenCase{"OverlongLf", "\xe0\x80\x8a", "???"},
        BrokenCase{"OverlongNul", "\xc0\x80x", "??x"},
        BrokenCase{"OverlongSlash", "\xf0\x80\x80\xaf", "????"},
        BrokenCase{"LeadThenAscii", "\xd0\r\n", "?\r\n"},
        BrokenCase{"LeadThenLead", "\xd0\xd0\xb0", "?\xe0"},  // the second lead makes "а"
        BrokenCase{"TruncatedAtEnd", "a\xe2\x82", "a?"},
        BrokenCase{"TruncatedBeforeAscii", "\xe2\x82/", "?/"},
        BrokenCase{"Surrogate", "\xed\xa0\x80", "???"},
        BrokenCase{"PastTheLastCodePoint", "\xf4\x90\x80\x80", "????"},
        BrokenCase{"StrayContinuation", "\x80\xbf", "??"},
        BrokenCase{"NeverALead", "\xf8\xff", "??"},
        BrokenCase{"FourByteCharacter", "\xf0\x9f\x98\x80.", "?."},
        BrokenCase{"LastTwoByteLead", "\xdf\xbf", "?"},
        BrokenCase{"Valid", "\xd0\x81\xd1\x91\xe2\x84\x96", "\xa8\xb8\xb9"}),  // Ёё№
    [](const auto& info) { return std::string(info.param.name); });

// Paths as the settings hold them: Windows-1251 when it holds them exactly, marked UTF-8 else.
TEST(Cp1251Paths, EveryPathComesBackAndCyrillicOnesStayWindows1251) {
    const struct {
        std::string path;
        std::string stored;
    } cases[] = {
        {"/home/p/\xd0\x9a\xd0\xbe\xd1\x82.jpg", "/home/p/\xca\xee\xf2.jpg"},  // Кот
        {"C:/a b/?.bmp", "C:/a b/?.bmp"},
        {"", ""},
        {"/\xe6\x97\xa5\xe6\x9c\xac/\xf0\x9f\x98\x80.bmp",
         "\xef\xbb\xbf/\xe6\x97\xa5\xe6\x9c\xac/\xf0\x9f\x98\x80.bmp"},
        {"/bad\xff\xc0.bmp", "\xef\xbb\xbf/bad\xff\xc0.bmp"},    // not UTF-8: bytes kept
        {"/\xef\xbf\xbd.bmp", "\xef\xbb\xbf/\xef\xbf\xbd.bmp"},  // U+FFFD has no byte
        // A path beginning with "п»ї" would read as marked: it is marked itself.
        {"\xd0\xbf\xc2\xbb\xd1\x97x", "\xef\xbb\xbf\xd0\xbf\xc2\xbb\xd1\x97x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::pathToSetting(c.path), c.stored) << c.path;
        EXPECT_EQ(platform::pathFromSetting(c.stored), c.path) << c.path;
    }
    // Values the settings held before keep reading as Windows-1251.
    EXPECT_EQ(platform::pathFromSetting("\xca\xee\xf2"), "\xd0\x9a\xd0\xbe\xd1\x82");
}

}  // namespace
