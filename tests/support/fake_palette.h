// SPDX-License-Identifier: GPL-3.0-or-later
// The board's colours as tests give them: each role a colour of its own (101 to 106 unless set),
// with a count of lookups per role, and one role that may be made to fail as a setting that is
// not an integer does.
#pragma once

#include <map>
#include <optional>

#include "core/palette.h"
#include "platform/error.h"

namespace testing_support {

class FakePalette final : public core::Palette {
public:
    static constexpr platform::Colour kField = 101, kDigit = 102, kCheckField = 103,
                                      kCheckDigit = 104, kWinField = 105, kWinDigit = 106;

    platform::Colour colour(core::ColourRole role) override {
        ++reads[role];
        if (failing_ == role) throw platform::notAValidInteger("blue");
        return colours_.at(role);
    }
    void set(core::ColourRole role, platform::Colour colour) { colours_[role] = colour; }
    void failOn(core::ColourRole role) { failing_ = role; }

    std::map<core::ColourRole, int> reads;

private:
    std::map<core::ColourRole, platform::Colour> colours_{
        {core::ColourRole::Field, kField},           {core::ColourRole::Digit, kDigit},
        {core::ColourRole::CheckField, kCheckField}, {core::ColourRole::CheckDigit, kCheckDigit},
        {core::ColourRole::WinField, kWinField},     {core::ColourRole::WinDigit, kWinDigit}};
    std::optional<core::ColourRole> failing_;
};

}  // namespace testing_support
