// SPDX-License-Identifier: GPL-3.0-or-later
// The screen cursor as the game sets it. Setting it only records the wanted shape, so the
// generator can set it on each of its hundreds of thousands of attempts for nothing; the real
// cursor follows when something is drawn (apply).
#pragma once

#include "platform/interaction.h"

namespace platform {

class Cursor {
public:
    explicit Cursor(Interaction& screen) : screen_(screen) {}

    void set(CursorShape shape) noexcept { wanted_ = shape; }
    CursorShape wanted() const noexcept { return wanted_; }

    // Brings the real cursor to the wanted shape; costs nothing when it is there already.
    void apply() {
        if (wanted_ == shown_) return;
        screen_.applyCursor(wanted_);
        shown_ = wanted_;
    }

private:
    Interaction& screen_;
    CursorShape wanted_ = CursorShape::Default;
    CursorShape shown_ = CursorShape::Default;
};

}  // namespace platform
