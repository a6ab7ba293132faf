// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game_values.h"

namespace core {

// Entry 0 stays untouched; entries 1 to 9 become "1" to "9".
void GameValues::refillDigitBag() {
    for (int k = 1; k <= 9; ++k) DigitBag[k] = std::string(1, static_cast<char>('0' + k));
}

}  // namespace core
