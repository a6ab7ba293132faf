// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "platform/random.h"
#include "support/game_data.h"

namespace {

using testing_support::FixedClock;

TEST(RandomGenerator, DrawsMatchTheFormulaWorkedByHand) {
    platform::Random random;
    random.setSeed(0);
    // seed 0 -> 1: 9 * 1 >> 32 = 0.
    EXPECT_EQ(random.draw(9), 0u);
    EXPECT_EQ(random.seed(), 1u);
    // seed 1 -> 134775814; 81 * 134775814 = 10916840934, >> 32 = 2.
    EXPECT_EQ(random.draw(81), 2u);
    EXPECT_EQ(random.seed(), 134775814u);
    // seed -> 134775814 * 134775813 + 1 mod 2^32 = 3698175007; 9 * that >> 32 = 7.
    EXPECT_EQ(random.draw(9), 7u);
    EXPECT_EQ(random.seed(), 3698175007u);
}

TEST(RandomGenerator, BoundZeroGivesZeroAndTheSeedStillAdvances) {
    platform::Random random;
    random.setSeed(123);
    EXPECT_EQ(random.draw(0), 0u);
    EXPECT_EQ(random.seed(), 123u * 134775813u + 1u);
}

// Every value from 0 to k - 1 comes up and nothing else: a draw that falls short of the top of
// its range (a shift or a bound off by one) or leaves it fails here.
TEST(RandomGenerator, DrawsCoverEveryValueBelowTheBound) {
    platform::Random random;
    random.setSeed(0xDEADBEEF);
    for (std::uint32_t bound : {1u, 2u, 9u, 81u, 255u}) {
        std::set<std::uint32_t> drawn;
        for (int i = 0; i < 5000; ++i) drawn.insert(random.draw(bound));
        std::set<std::uint32_t> every;
        for (std::uint32_t k = 0; k < bound; ++k) every.insert(k);
        EXPECT_EQ(drawn, every) << "bound " << bound;
    }
}

TEST(RandomGenerator, ReseedsFromTheTimeOfDay) {
    platform::Random random;
    // 13:45:07.250 UTC.
    random.randomize(FixedClock(((13 * 60 + 45) * 60 + 7) * 1000 + 250));
    EXPECT_EQ(random.seed(), 49507250u);
}

TEST(SystemClock, GivesAMillisecondOfTheDay) {
    EXPECT_LT(platform::SystemClock().millisecondsOfDayUtc(), 24u * 60 * 60 * 1000);
}

}  // namespace
