// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/integer.h"
#include "support/error_text.h"

namespace {

// One row of the conversion table: the text to convert and the value expected, where nullopt means
// the text must be refused.
struct Case {
    const char* text;
    std::optional<std::int32_t> value;
};

class IntegerConversion : public testing::TestWithParam<Case> {};

TEST_P(IntegerConversion, FollowsTheSettingsRules) {
    const Case& c = GetParam();
    // The text is printed between brackets so that leading or trailing blanks show in a failure
    // message.
    EXPECT_EQ(platform::tryStrToInt(c.text), c.value) << "text: [" << c.text << "]";
}

// Decimal takes an optional sign and leading spaces; hexadecimal, marked by $, 0x or 0X, fills all
// 32 bits, so $FFFFFFFF gives -1 while decimal 2147483648 is refused as out of range.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerConversion,
    testing::Values(Case{"15793151", 15793151}, Case{"0", 0}, Case{"-1", -1}, Case{"+42", 42},
                    Case{"   7", 7},  // leading blanks are skipped
                    Case{"007", 7},   //
                    Case{"$FF", 255}, Case{"0x1f", 31}, Case{"0XAb", 171}, Case{"-$10", -16},
                    Case{"$FFFFFFFF", -1},  // hexadecimal uses all 32 bits
                    Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN},
                    Case{"2147483648", std::nullopt}, Case{"-2147483649", std::nullopt},
                    Case{"$100000000", std::nullopt}, Case{"99999999999999999999", std::nullopt},
                    Case{"", std::nullopt}, Case{" ", std::nullopt}, Case{"-", std::nullopt},
                    Case{"$", std::nullopt}, Case{"0x", std::nullopt},
                    Case{"7 ", std::nullopt},  // a trailing blank fails
                    Case{"1 2", std::nullopt}, Case{"12a", std::nullopt}, Case{"\t7", std::nullopt},
                    Case{"--1", std::nullopt}, Case{"1.5", std::nullopt},
                    Case{"1e3", std::nullopt}));

TEST(IntegerConversionError, NamesTheValueDecoded) {
    const auto message = [](std::string_view text) {
        // Runs the throwing StrToInt and returns the text of the error it raises.
        return testing_support::errorOf([text] { platform::StrToInt(text); });
    };
    // Empty text is still quoted, so the message shows an empty pair of quotes.
    EXPECT_EQ(message(""), "'' is not a valid integer value");
    EXPECT_EQ(message("12 "), "'12 ' is not a valid integer value");
    // Settings are Windows-1251 bytes; the message shows them as letters.
    EXPECT_EQ(message("\xea\xf0\xe0\xf1\xed\xfb\xe9"), "'красный' is not a valid integer value");
}

}  // namespace
