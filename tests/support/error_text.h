// SPDX-License-Identifier: GPL-3.0-or-later
// The text of the game error an action raises, or "no error".
#pragma once

#include <functional>
#include <string>

#include "platform/error.h"

namespace testing_support {

inline std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::Error& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace testing_support
