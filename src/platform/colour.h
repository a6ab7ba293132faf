// SPDX-License-Identifier: GPL-3.0-or-later
// A colour is a 32-bit signed integer: red + 256 * green + 65536 * blue for a plain RGB colour,
// stored in the settings file as decimal text. The file may hold any integer.
#pragma once

#include <cstdint>

namespace platform {

using Colour = std::int32_t;

constexpr Colour rgb(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}
constexpr int redOf(Colour c) {
    return c & 0xFF;
}
constexpr int greenOf(Colour c) {
    return (c >> 8) & 0xFF;
}
constexpr int blueOf(Colour c) {
    return (c >> 16) & 0xFF;
}

}  // namespace platform
