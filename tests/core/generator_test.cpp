// SPDX-License-Identifier: GPL-3.0-or-later
// The new puzzle's model steps: the fill held to a plain step-by-step reading of its rules, the
// row restart and the sixth-row dead end, the clearing per level, the board reset with a failing
// colour, the showing of the givens, and the level words.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/cell_index.h"
#include "core/fill.h"
#include "core/game_values.h"
#include "core/generator.h"
#include "core/levels.h"
#include "platform/error.h"
#include "support/scripted_interaction.h"
#include "support/fake_palette.h"

namespace {

using core::FillOutcome;
using core::GameValues;
using platform::CursorShape;

std::uint32_t seedNumber(int n) {
    return static_cast<std::uint32_t>(n) * 2654435761u;
}

class RecordingGauge final : public core::FillProgress {
public:
    void raise(int value) override { raises.push_back(value); }
    std::vector<int> raises;
};

// No fill comes near this many placement attempts (they take some 660,000 on average); a broken
// one that would go on for ever fails here instead.
constexpr std::uint64_t kAttemptLimit = 20'000'000;

// Everything a fill touches, from the state a new puzzle's reset leaves.
struct FillRig {
    explicit FillRig(std::uint32_t seed) {
        random.setSeed(seed);
        values.refillDigitBag();
    }
    // Attempt by attempt, so that a fill that never ends fails the test.
    core::FillStats fill(int gaugeStart = 0) {
        core::GridFill fill(values, random, cursor, gauge, gaugeStart);
        while (fill.attempt() != FillOutcome::Complete) {
            if (fill.stats().attempts < kAttemptLimit) continue;
            ADD_FAILURE() << "no complete grid";
            break;
        }
        fill.store();
        return fill.stats();
    }

    testing_support::ScriptedInteraction ui;
    platform::Cursor cursor{ui};
    RecordingGauge gauge;
    platform::Random random;
    GameValues values;
};

// "" when every row, column and box of PuzzleCells holds each digit once; else the first fault.
std::string gridFault(const GameValues& values) {
    for (int i = 1; i <= core::kCellCount; ++i) {
        const std::string& text = values.PuzzleCells[i];
        if (text.size() != 1 || text[0] < '1' || text[0] > '9') return "cell " + std::to_string(i);
    }
    for (int i = 1; i <= core::kCellCount; ++i) {
        for (int j = i + 1; j <= core::kCellCount; ++j) {
            const bool shareUnit = core::rowOf(i) == core::rowOf(j) ||
                                   core::columnOf(i) == core::columnOf(j) ||
                                   core::boxOf(i) == core::boxOf(j);
            if (shareUnit && values.PuzzleCells[i] == values.PuzzleCells[j]) {
                return "cells " + std::to_string(i) + " and " + std::to_string(j);
            }
        }
    }
    return "";
}

std::array<std::string, 10> fullBag() {
    GameValues values;
    values.refillDigitBag();
    return values.DigitBag;
}

// Box peers as the game's design lists them, nearest first, by the place in the box.
std::vector<int> boxPeersOf(int cell) {
    static const std::vector<int> kOffsets[3][3] = {
        {{}, {}, {}},
        {{7, 8, 9}, {1, 8, 9, 10}, {1, 2, 9, 10, 11}},
        {{7, 8, 9, 16, 17, 18}, {1, 8, 9, 10, 17, 18, 19}, {1, 2, 9, 10, 11, 18, 19, 20}},
    };
    std::vector<int> peers;
    for (int offset : kOffsets[(core::rowOf(cell) - 1) % 3][(core::columnOf(cell) - 1) % 3]) {
        peers.push_back(cell - offset);
    }
    return peers;
}

// Whether some order of row 6 passes the column and box tests under rows 1 to 5: a plain search.
bool sixthRowCanBeFilled(const GameValues& values, int cell = 46, std::string used = "") {
    if (cell > 54) return true;
    for (char d = '1'; d <= '9'; ++d) {
        const std::string digit(1, d);
        if (used.find(d) != std::string::npos) continue;
        bool clash = false;
        for (int above = cell - 9; above >= 1; above -= 9)
            clash |= values.PuzzleCells[above] == digit;
        for (int peer : boxPeersOf(cell)) {
            const bool sameRowPeer = core::rowOf(peer) == 6;
            const std::string& text =
                sameRowPeer ? std::string(1, used[peer - 46]) : values.PuzzleCells[peer];
            clash |= text == digit;
        }
        if (!clash && sixthRowCanBeFilled(values, cell + 1, used + d)) return true;
    }
    return false;
}

// The fill's rules read out plainly over the game's own strings, one placement attempt per step,
// with the way out of the sixth-row dead end decided by searching for a sixth row. The compact
// fill must do exactly what this does.
struct PlainFill {
    PlainFill(GameValues& values, platform::Random& generator) : v(values), random(generator) {}

    GameValues& v;
    platform::Random& random;
    int gauge = 0;
    std::vector<int> raises;
    CursorShape cursor = CursorShape::Default;
    int deadEnds = 0;

    // False once the grid is complete.
    bool attempt() {
        cursor = CursorShape::Busy;
        if (std::all_of(v.DigitBag.begin() + 1, v.DigitBag.end(),
                        [](auto& e) { return e.empty(); }))
            v.refillDigitBag();
        ++v.FillPos;
        if (v.FillPos >= gauge) {
            const int shown = std::min<int>(v.FillPos, 81);
            if (shown > gauge) raises.push_back(shown);
            gauge = shown;
        }
        if (v.FillPos > 81) return false;
        const int k = static_cast<int>(random.draw(9)) + 1;
        if (v.DigitBag[k].empty()) {
            --v.FillPos;
            return true;
        }
        v.PuzzleCells[v.FillPos] = v.DigitBag[k];
        v.DigitBag[k] = "";
        const std::string digit = v.PuzzleCells[v.FillPos];
        for (int above = v.FillPos - 9; above >= 1; above -= 9) {
            if (v.PuzzleCells[above] == digit) return restartRow();
        }
        for (int e = 1; e <= 8; ++e) v.BoxPeers[e] = "";
        const int row = core::rowOf(v.FillPos);
        if (row == 1 || row == 4 || row == 7) return true;
        int e = 1;
        for (int peer : boxPeersOf(v.FillPos)) v.BoxPeers[e++] = v.PuzzleCells[peer];
        cursor = CursorShape::Default;
        for (e = 1; e <= 8 && !v.BoxPeers[e].empty(); ++e) {
            if (v.BoxPeers[e] == digit) return restartRow();
        }
        if (v.FillPos == 45 && !sixthRowCanBeFilled(v)) {
            ++deadEnds;
            v.refillDigitBag();
            v.FillPos = 27;
        }
        return true;
    }
    bool restartRow() {
        v.refillDigitBag();
        v.FillPos = static_cast<std::uint8_t>(9 * (core::rowOf(v.FillPos) - 1));
        return true;
    }
};

void expectSameFillState(const GameValues& actual, const GameValues& expected) {
    EXPECT_EQ(actual.PuzzleCells, expected.PuzzleCells);
    EXPECT_EQ(actual.DigitBag, expected.DigitBag);
    EXPECT_EQ(actual.BoxPeers, expected.BoxPeers);
    EXPECT_EQ(actual.FillPos, expected.FillPos);
}

// Seeds picked by the fill itself: the first `count` whose fill meets the dead end as many
// times as asked (none, or at least once).
std::vector<std::uint32_t> seedsWith(bool deadEnd, int count) {
    std::vector<std::uint32_t> seeds;
    for (int n = 1; n <= 100 && static_cast<int>(seeds.size()) < count; ++n) {
        FillRig rig(seedNumber(n));
        if ((rig.fill().deadEnds > 0) == deadEnd) seeds.push_back(seedNumber(n));
    }
    EXPECT_EQ(static_cast<int>(seeds.size()), count) << "among the first 100 seeds";
    return seeds;
}

// --- The fill against its rules -------------------------------------------------------------

TEST(Fill, MakesTheGridThePlainRulesMakeFromTheSameSeed) {
    std::vector<std::uint32_t> seeds = seedsWith(false, 3);
    for (std::uint32_t seed : seedsWith(true, 2)) seeds.push_back(seed);
    for (std::uint32_t seed : seeds) {
        SCOPED_TRACE(seed);
        FillRig rig(seed);
        const core::FillStats stats = rig.fill();

        GameValues plainValues;
        plainValues.refillDigitBag();
        platform::Random plainRandom;
        plainRandom.setSeed(seed);
        PlainFill plain(plainValues, plainRandom);
        std::uint64_t attempts = 1;
        while (plain.attempt() && attempts < kAttemptLimit) ++attempts;

        expectSameFillState(rig.values, plainValues);
        EXPECT_EQ(stats.attempts, attempts);
        EXPECT_EQ(stats.deadEnds, plain.deadEnds);
        EXPECT_EQ(rig.random.seed(), plainRandom.seed()) << "the same number of draws";
        EXPECT_EQ(rig.gauge.raises, plain.raises);
        EXPECT_EQ(rig.cursor.wanted(), plain.cursor);
    }
}

TEST(Fill, OneRunDoesWhatItsAttemptsDoOneByOne) {
    for (int n : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(n);
        FillRig byAttempt(seedNumber(n));
        const core::FillStats expected = byAttempt.fill(10);
        FillRig inOneRun(seedNumber(n));
        const core::FillStats stats =
            core::fillGrid(inOneRun.values, inOneRun.random, inOneRun.cursor, inOneRun.gauge, 10);
        expectSameFillState(inOneRun.values, byAttempt.values);
        EXPECT_EQ(stats.attempts, expected.attempts);
        EXPECT_EQ(stats.deadEnds, expected.deadEnds);
        EXPECT_EQ(inOneRun.random.seed(), byAttempt.random.seed());
        EXPECT_EQ(inOneRun.gauge.raises, byAttempt.gauge.raises);
        EXPECT_EQ(inOneRun.cursor.wanted(), byAttempt.cursor.wanted());
    }
}

TEST(Fill, EachAttemptLeavesTheValuesTheRulesLeave) {
    // Attempt by attempt the stored values, BoxPeers included (they may keep digits that a later
    // clash has overwritten in PuzzleCells), the cursor and the gauge follow the rules exactly.
    FillRig rig(seedNumber(7));
    rig.values.BoxPeers[1] = "leftover";
    GameValues plainValues = rig.values;
    platform::Random plainRandom = rig.random;
    PlainFill plain(plainValues, plainRandom);
    core::GridFill fill(rig.values, rig.random, rig.cursor, rig.gauge, 0);
    for (int attempt = 1; attempt <= 40000; ++attempt) {
        const bool goesOn = plain.attempt();
        const bool complete = fill.attempt() == FillOutcome::Complete;
        fill.store();
        ASSERT_EQ(complete, !goesOn);
        ASSERT_EQ(rig.values.FillPos, plainValues.FillPos) << "attempt " << attempt;
        ASSERT_EQ(rig.values.PuzzleCells, plainValues.PuzzleCells) << "attempt " << attempt;
        ASSERT_EQ(rig.values.DigitBag, plainValues.DigitBag) << "attempt " << attempt;
        ASSERT_EQ(rig.values.BoxPeers, plainValues.BoxPeers) << "attempt " << attempt;
        ASSERT_EQ(rig.cursor.wanted(), plain.cursor) << "attempt " << attempt;
        ASSERT_EQ(fill.gauge(), plain.gauge) << "attempt " << attempt;
    }
    EXPECT_GT(rig.values.FillPos, 36) << "the attempts reached the middle band";
}

TEST(Fill, EveryGridHoldsEachDigitOncePerRowColumnAndBox) {
    int fillsWithDeadEnd = 0;
    for (int n = 1; n <= 200; ++n) {
        SCOPED_TRACE(n);
        FillRig rig(seedNumber(n));
        const core::FillStats stats = rig.fill();
        ASSERT_EQ(gridFault(rig.values), "");
        fillsWithDeadEnd += stats.deadEnds > 0 ? 1 : 0;
    }
    RecordProperty("fills_with_dead_end_of_200", fillsWithDeadEnd);
    // About one fill in ten meets it; these seeds must take that way out too.
    EXPECT_GT(fillsWithDeadEnd, 5);
    EXPECT_LT(fillsWithDeadEnd, 45);
}

TEST(Fill, EndsWithFillPos82AFullBagAndTheLastCellsPeers) {
    FillRig rig(seedNumber(11));
    rig.values.DigitBag = {};  // start-up stopped early: the first attempt refills it
    rig.fill();
    EXPECT_EQ(rig.values.FillPos, 82);
    EXPECT_EQ(rig.values.DigitBag, fullBag());
    const auto& cells = rig.values.PuzzleCells;
    const std::array<std::string, 9> lastPeers = {
        "", cells[80], cells[79], cells[72], cells[71], cells[70], cells[63], cells[62], cells[61]};
    EXPECT_EQ(rig.values.BoxPeers, lastPeers);
    EXPECT_EQ(rig.cursor.wanted(), CursorShape::Busy) << "the last attempt's first step";
}

TEST(Fill, GaugeOnlyRisesOneCellAtATimeUpTo81) {
    struct Case {
        int start;
        int firstRaise;  // 0: no raise at all
    };
    for (const Case& c : {Case{0, 1}, Case{40, 41}, Case{81, 0}}) {
        SCOPED_TRACE(c.start);
        FillRig rig(seedNumber(3));
        rig.fill(c.start);
        std::vector<int> expected;
        if (c.firstRaise > 0) {
            expected.resize(static_cast<std::size_t>(82 - c.firstRaise));
            std::iota(expected.begin(), expected.end(), c.firstRaise);
        }
        EXPECT_EQ(rig.gauge.raises, expected);
    }
}

// --- One attempt at a chosen cell ------------------------------------------------------------

// The cells before `cell` taken from a complete grid, FillPos just before `cell`, and only
// `digit` in the bag, so the attempt at `cell` tries that digit.
struct AttemptAt {
    AttemptAt(const GameValues& grid, int cell, const std::string& digit) : rig(seedNumber(1)) {
        rig.values = grid;
        rig.values.FillPos = static_cast<std::uint8_t>(cell - 1);
        rig.values.DigitBag = {};
        rig.values.DigitBag[static_cast<std::size_t>(std::stoi(digit))] = digit;
        for (int e = 1; e <= 8; ++e) rig.values.BoxPeers[e] = "leftover";
    }
    // The first attempt that does not draw a digit already gone from the bag.
    FillOutcome run(core::GridFill& fill) {
        FillOutcome outcome;
        do {
            outcome = fill.attempt();
        } while (outcome == FillOutcome::DrawnAlready);
        fill.store();
        return outcome;
    }

    FillRig rig;
};

GameValues someGrid() {
    FillRig rig(seedNumber(5));
    rig.fill();
    return rig.values;
}

bool standsAbove(const GameValues& grid, int cell, const std::string& digit) {
    for (int above = cell - 9; above >= 1; above -= 9) {
        if (grid.PuzzleCells[above] == digit) return true;
    }
    return false;
}

// The digit of a box peer in a row above the cell's, or of a row mate left of it in its box,
// that stands nowhere above the cell in its column: only the box test can catch it.
std::string boxOnlyDigit(const GameValues& grid, int cell, bool rowMate) {
    for (int peer = cell - 1; peer >= cell - 20 && peer >= 1; --peer) {
        if (core::boxOf(peer) != core::boxOf(cell)) continue;
        if ((core::rowOf(peer) == core::rowOf(cell)) != rowMate) continue;
        if (!standsAbove(grid, cell, grid.PuzzleCells[peer])) return grid.PuzzleCells[peer];
    }
    return "";
}

TEST(Fill, ClashRestartsTheRowAndOnlyRowsOfABandBelowItsFirstAreBoxTested) {
    enum class Digit { FromAbove, FromBoxAbove, FromRowMate };
    struct Case {
        int cell;
        Digit digit;
        FillOutcome outcome;
        int fillPos;
    };
    const Case cases[] = {
        {10, Digit::FromAbove, FillOutcome::ColumnClash, 9},
        {11, Digit::FromBoxAbove, FillOutcome::BoxClash, 9},
        {28, Digit::FromAbove, FillOutcome::ColumnClash, 27},
        {50, Digit::FromAbove, FillOutcome::ColumnClash, 45},
        {50, Digit::FromBoxAbove, FillOutcome::BoxClash, 45},
        {81, Digit::FromAbove, FillOutcome::ColumnClash, 72},
        // A row mate in the box holds the digit (the bag never allows it, but the test covers it
        // all the same): the box test catches it from row 2 on, while the first row of each band
        // gets the column test only and keeps it. (In the bottom band of a complete grid every
        // digit of the box stands above in the other columns, so no such case exists there.)
        {14, Digit::FromRowMate, FillOutcome::BoxClash, 9},
        {6, Digit::FromRowMate, FillOutcome::Placed, 6},
        {35, Digit::FromRowMate, FillOutcome::Placed, 35},
        {45, Digit::FromRowMate, FillOutcome::BoxClash, 36},
    };
    const GameValues grid = someGrid();
    for (const Case& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.cell));
        const std::string digit = c.digit == Digit::FromAbove
                                      ? grid.PuzzleCells[c.cell - 9]
                                      : boxOnlyDigit(grid, c.cell, c.digit == Digit::FromRowMate);
        ASSERT_FALSE(digit.empty());
        AttemptAt at(grid, c.cell, digit);
        core::GridFill fill(at.rig.values, at.rig.random, at.rig.cursor, at.rig.gauge, c.cell - 1);
        EXPECT_EQ(at.run(fill), c.outcome);
        EXPECT_EQ(at.rig.values.FillPos, c.fillPos);
        EXPECT_EQ(at.rig.values.PuzzleCells[c.cell], digit) << "the tried digit stays in place";
        EXPECT_EQ(fill.gauge(), c.cell) << "the gauge keeps the furthest cell";
        if (c.outcome == FillOutcome::Placed) {
            EXPECT_EQ(at.rig.values.BoxPeers, decltype(GameValues::BoxPeers){});
            EXPECT_EQ(at.rig.cursor.wanted(), CursorShape::Busy)
                << "no box test, no default cursor";
            continue;
        }
        EXPECT_EQ(at.rig.values.DigitBag, fullBag());
        // The next attempt starts the row again at its first cell with all nine digits.
        platform::Random next = at.rig.random;
        const std::string nextDigit = std::to_string(next.draw(9) + 1);
        EXPECT_NE(fill.attempt(), FillOutcome::DrawnAlready);
        fill.store();
        EXPECT_EQ(at.rig.values.PuzzleCells[c.fillPos + 1], nextDigit);
        for (int i = 1; i <= c.fillPos; ++i)
            EXPECT_EQ(at.rig.values.PuzzleCells[i], grid.PuzzleCells[i]);
    }
}

TEST(Fill, RowOneNeverRestarts) {
    // Row 1 has nothing above and no earlier box rows: every digit drawn from the bag stays.
    FillRig rig(seedNumber(2));
    rig.values.FillPos = 0;
    core::GridFill fill(rig.values, rig.random, rig.cursor, rig.gauge, 0);
    while (fill.fillPos() < 9) {
        const FillOutcome outcome = fill.attempt();
        ASSERT_TRUE(outcome == FillOutcome::Placed || outcome == FillOutcome::DrawnAlready);
    }
}

TEST(Fill, BoxTestStopsAtTheFirstEmptyPeer) {
    // Only a puzzle file can leave an empty cell behind FillPos; the test then looks no further.
    const GameValues grid = someGrid();
    const std::string digit = boxOnlyDigit(grid, 50, false);
    ASSERT_FALSE(digit.empty());
    AttemptAt at(grid, 50, digit);
    at.rig.values.PuzzleCells[49] = "";  // the nearest peer
    core::GridFill fill(at.rig.values, at.rig.random, at.rig.cursor, at.rig.gauge, 0);
    EXPECT_EQ(at.run(fill), FillOutcome::Placed);
    EXPECT_EQ(at.rig.values.BoxPeers[1], "");
    EXPECT_EQ(at.rig.values.BoxPeers[2], grid.PuzzleCells[42]);
}

TEST(Fill, OtherTextsInThePuzzleNeverClashAndSurviveUntouched) {
    // An opened file's lines stay as they are until the fill writes the cell.
    FillRig rig(seedNumber(8));
    rig.values.PuzzleCells[1] = "12";
    rig.values.PuzzleCells[80] = "x";
    rig.values.FillPos = 9;  // row 1 counts as done
    for (int i = 2; i <= 9; ++i) rig.values.PuzzleCells[i] = std::to_string(i);
    core::GridFill fill(rig.values, rig.random, rig.cursor, rig.gauge, 0);
    while (fill.fillPos() < 10) fill.attempt();
    fill.store();
    EXPECT_EQ(rig.values.PuzzleCells[1], "12");
    EXPECT_EQ(rig.values.PuzzleCells[80], "x");
    EXPECT_NE(rig.values.PuzzleCells[10], "");
    EXPECT_EQ(rig.values.BoxPeers[3], "12") << "copied into BoxPeers like any text";
}

// --- The sixth-row dead end ------------------------------------------------------------------

TEST(Fill, SixthRowBlockedExactlyWhenNoOrderOfRowSixFits) {
    int blocked = 0;
    int open = 0;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        FillRig rig(seedNumber(n));
        core::GridFill fill(rig.values, rig.random, rig.cursor, rig.gauge, 0);
        std::optional<GameValues> topAtDeadEnd;
        for (FillOutcome outcome = fill.attempt(); outcome != FillOutcome::Complete;
             outcome = fill.attempt()) {
            ASSERT_LT(fill.stats().attempts, kAttemptLimit);
            const bool fifthRowDone = outcome == FillOutcome::Placed && fill.fillPos() == 45;
            if (!fifthRowDone && outcome != FillOutcome::SixthRowBlocked) continue;
            fill.store();
            const bool fits = sixthRowCanBeFilled(rig.values);
            if (outcome == FillOutcome::SixthRowBlocked) {
                ++blocked;
                EXPECT_FALSE(fits);
                EXPECT_EQ(rig.values.FillPos, 27) << "rows 4 to 6 are filled again";
                EXPECT_EQ(rig.values.DigitBag, fullBag());
                topAtDeadEnd = rig.values;
            } else {
                ++open;
                EXPECT_TRUE(fits);
            }
        }
        fill.store();
        ASSERT_EQ(gridFault(rig.values), "");
        if (topAtDeadEnd) {
            for (int i = 1; i <= 27; ++i)
                EXPECT_EQ(rig.values.PuzzleCells[i], topAtDeadEnd->PuzzleCells[i]);
        }
        EXPECT_EQ(fill.stats().deadEnds > 0, topAtDeadEnd.has_value());
    }
    EXPECT_GT(blocked, 0);
    EXPECT_GT(open, 30);
}

// --- Clearing and showing --------------------------------------------------------------------

using testing_support::FakePalette;

TEST(NewPuzzle, EachLevelLeavesItsNumberOfGivensOnTheBoard) {
    struct Case {
        std::uint8_t cellsToClear;
        int givens;
    };
    const Case cases[] = {{51, 30}, {41, 40}, {31, 50}, {50, 31}};
    for (int n = 1; n <= 40; ++n) {
        FillRig rig(seedNumber(n));
        rig.fill();
        const GameValues solution = rig.values;
        for (const Case& c : cases) {
            SCOPED_TRACE("seed " + std::to_string(n) + ", clearing " +
                         std::to_string(c.cellsToClear));
            GameValues values = solution;
            values.CellsToClear = c.cellsToClear;
            core::clearCells(values, rig.random);
            int givens = 0;
            for (int i = 1; i <= core::kCellCount; ++i) {
                if (values.PuzzleCells[i].empty()) continue;
                ++givens;
                ASSERT_EQ(values.PuzzleCells[i], solution.PuzzleCells[i]);
            }
            EXPECT_EQ(givens, c.givens);
        }
    }
}

TEST(NewPuzzle, BoardShowsFrozenBoldGivensAndOpenItalicCells) {
    core::Board board;
    FakePalette palette;
    FillRig rig(seedNumber(4));
    rig.values.CellsToClear = 41;
    for (int i = 1; i <= core::kCellCount; ++i) {
        board.setVisible(i, false);
        board.setText(i, "x");
    }
    core::resetBoardForNewPuzzle(board, palette, rig.values);
    rig.fill();
    core::clearCells(rig.values, rig.random);
    core::showPuzzle(board, rig.values);

    int givens = 0;
    for (int i = 1; i <= core::kCellCount; ++i) {
        SCOPED_TRACE(i);
        const core::Cell& cell = board.cell(i);
        const bool given = !rig.values.PuzzleCells[i].empty();
        givens += given ? 1 : 0;
        EXPECT_EQ(cell.text, rig.values.PuzzleCells[i]);
        EXPECT_TRUE(cell.visible);
        EXPECT_EQ(cell.enabled, !given);
        EXPECT_EQ(cell.fontStyle, given ? core::kGivenStyle : core::kOpenStyle);
        EXPECT_EQ(cell.fieldColour, FakePalette::kField);
        EXPECT_EQ(cell.digitColour, FakePalette::kDigit);
    }
    EXPECT_EQ(givens, 40);
}

TEST(NewPuzzle, ResetEmptiesPuzzleCellsAndFillPos) {
    core::Board board;
    FakePalette palette;
    GameValues values;
    for (int i = 1; i <= core::kCellCount; ++i) values.PuzzleCells[i] = "7";
    values.FillPos = 82;
    core::resetBoardForNewPuzzle(board, palette, values);
    EXPECT_EQ(values.PuzzleCells, decltype(GameValues::PuzzleCells){});
    EXPECT_EQ(values.FillPos, 0);
}

TEST(NewPuzzle, FailingColourStopsTheResetAndKeepsThePreviousPuzzle) {
    // A played board: givens frozen and bold, conflict colours, some cells hidden.
    const auto playedBoard = [] {
        core::Board board;
        for (int i = 1; i <= core::kCellCount; ++i) {
            board.setText(i, std::to_string(i % 9 + 1));
            board.setEnabled(i, i % 2 == 0);
            board.setVisible(i, i % 3 != 0);
            board.setFontStyle(i, i % 2 == 0 ? core::kOpenStyle : core::kGivenStyle);
            board.setFieldColour(i, 5);
            board.setDigitColour(i, 6);
        }
        return board;
    };
    struct Case {
        core::ColourRole failing;
        platform::Colour digitColourAfter;
    };
    for (const Case& c :
         {Case{core::ColourRole::Digit, 6}, Case{core::ColourRole::Field, FakePalette::kDigit}}) {
        SCOPED_TRACE(static_cast<int>(c.failing));
        core::Board board = playedBoard();
        const core::Board before = playedBoard();
        FakePalette palette;
        palette.failOn(c.failing);
        GameValues values;
        values.PuzzleCells.fill("3");
        values.PuzzleCells[1] = "";
        values.FillPos = 82;
        const GameValues previous = values;

        EXPECT_THROW(core::resetBoardForNewPuzzle(board, palette, values), platform::Error);

        for (int i = 1; i <= core::kCellCount; ++i) {
            SCOPED_TRACE(i);
            const core::Cell& cell = board.cell(i);
            EXPECT_TRUE(cell.visible);
            EXPECT_TRUE(cell.enabled);
            EXPECT_EQ(cell.text, "");
            EXPECT_EQ(cell.digitColour, c.digitColourAfter);
            EXPECT_EQ(cell.fieldColour, 5);
            EXPECT_EQ(cell.fontStyle, before.cell(i).fontStyle);
        }
        EXPECT_EQ(values.PuzzleCells, previous.PuzzleCells);
        EXPECT_EQ(values.FillPos, previous.FillPos);
    }
}

// --- Levels ----------------------------------------------------------------------------------

TEST(Levels, ClearTheirCountsAndWriteTheirWords) {
    struct Case {
        core::Level level;
        int cellsToClear;
        const char* word;
    };
    for (const Case& c :
         {Case{core::Level::Easy, 31, "Easy"}, Case{core::Level::Middle, 41, "Middle"},
          Case{core::Level::Hard, 51, "Hard"}}) {
        EXPECT_EQ(core::cellsToClearFor(c.level), c.cellsToClear);
        EXPECT_EQ(core::levelWord(c.level), c.word);
    }
}

TEST(Levels, ALineNamesALevelOnlyByItsExactWord) {
    struct Case {
        const char* line;
        std::optional<core::Level> level;
    };
    const Case cases[] = {
        {"Easy", core::Level::Easy}, {"Middle", core::Level::Middle}, {"Hard", core::Level::Hard},
        {"easy", std::nullopt},      {"Easy ", std::nullopt},         {" Hard", std::nullopt},
        {"", std::nullopt},          {"Лёгкий", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(core::levelFromWord(c.line), c.level);
    }
}

}  // namespace
