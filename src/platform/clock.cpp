// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"

#include <chrono>

namespace platform {

// Reads the UTC time of day from the system clock, truncated to whole milliseconds.
std::uint32_t SystemClock::millisecondsOfDayUtc() const {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    // floor<days> gives the latest midnight at or before now, and system_clock counts UTC days.
    const auto sinceMidnight = now - floor<days>(now);
    // The count stays below 86,400,000, so it fits in 32 bits.
    return static_cast<std::uint32_t>(sinceMidnight.count());
}

}  // namespace platform
