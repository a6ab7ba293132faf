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

}  // namespace
