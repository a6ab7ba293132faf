// SPDX-License-Identifier: GPL-3.0-or-later
// The time of day, the only clock the game reads: it seeds the random generator.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // ((hour * 60 + minute) * 60 + second) * 1000 + millisecond, in UTC.
    virtual std::uint32_t millisecondsOfDayUtc() const = 0;
};

class SystemClock final : public Clock {
public:
    std::uint32_t millisecondsOfDayUtc() const override;
};

}  // namespace platform
