// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one random generator: a 32-bit linear congruential generator. Each draw first sets
// seed := seed * 134775813 + 1 (mod 2^32); a draw with bound k is the high 32 bits of k * seed,
// a whole number from 0 to k - 1 (0 when k is 0). Reseeding takes the time of day.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace platform {

class Random {
public:
    void setSeed(std::uint32_t seed) noexcept { seed_ = seed; }
    std::uint32_t seed() const noexcept { return seed_; }

    // The seed becomes the UTC time of day in milliseconds.
    void randomize(const Clock& clock) { seed_ = clock.millisecondsOfDayUtc(); }

    std::uint32_t draw(std::uint32_t bound) noexcept {
        seed_ = seed_ * 134775813u + 1u;
        return static_cast<std::uint32_t>((std::uint64_t{bound} * seed_) >> 32);
    }

private:
    std::uint32_t seed_ = 0;
};

}  // namespace platform
