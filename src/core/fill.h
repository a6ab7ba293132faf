// SPDX-License-Identifier: GPL-3.0-or-later
// Filling PuzzleCells with a complete grid, the first half of a new puzzle. The grid grows row by
// row from a bag holding the nine digits of the current row: each placement attempt draws a digit
// for the cell at FillPos, tests it against the cells above it in its column and, below the first
// row of a band, against its earlier box mates (BoxPeers), and throws the whole row away at the
// first clash (the row restart). When rows 1 to 5 leave the sixth row no way through, rows 4 to 6
// are filled again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_values.h"
#include "platform/cursor.h"
#include "platform/random.h"

namespace core {

// The gauge under the board as the fill drives it: it shows the furthest cell reached in this
// generation and never moves back when a row restarts.
class FillProgress {
public:
    static constexpr int kMaximum = 81;

    virtual ~FillProgress() = default;
    // The gauge's value has risen to `value` (1 to 81); called on a rise only, so a redraw per
    // call costs nothing on the hundreds of thousands of attempts that reach no new cell.
    virtual void raise(int value) = 0;
};

struct FillStats {
    // Placement attempts, counting the last one, which finds the grid complete.
    std::uint64_t attempts = 0;
    // How often rows 1 to 5 left the sixth row no way through and rows 4 to 6 were filled again.
    int deadEnds = 0;
};

// What one placement attempt did.
enum class FillOutcome {
    DrawnAlready,     // the drawn digit had left the bag; the same cell is drawn for again
    ColumnClash,      // row restart: the digit stands above in its column
    BoxClash,         // row restart: the digit stands in an earlier cell of its box
    Placed,           // the cell keeps the digit; the next attempt goes on to the next cell
    SixthRowBlocked,  // cell 45 was placed, but row 6 cannot be filled: rows 4 to 6 start again
    Complete,         // all 81 cells hold a digit: FillPos is 82
};

// One fill, attempt by attempt. It takes over PuzzleCells, DigitBag, BoxPeers and FillPos from the
// values it is given and works on its own compact copy of them, so an attempt costs a draw and a
// few byte comparisons; store() writes them back exactly as the attempts left them. The random
// generator and the cursor are used in place: each attempt draws from `random` and sets `cursor`
// (busy at its start, default before its box test).
class GridFill {
public:
    // `gauge` is the gauge's current value: 0 after the new puzzle has reset it.
    GridFill(GameValues& values, platform::Random& random, platform::Cursor& cursor,
             FillProgress& progress, int gauge);

    FillOutcome attempt();
    // Attempts until the grid is complete, then stores.
    FillStats run();
    // Writes PuzzleCells, DigitBag, BoxPeers and FillPos back into the values.
    void store();

    const FillStats& stats() const { return position_.stats; }
    int fillPos() const { return position_.pos; }
    int gauge() const { return position_.gauge; }

private:
    // A text as the fill holds it: 0 for "", 1 to 9 for the digits, and from kFirstOther on any
    // other text found in the values when the fill took them over (an opened puzzle file may
    // leave such lines in PuzzleCells). No digit ever equals one of those.
    using Code = std::uint8_t;
    static constexpr Code kFirstOther = 10;

    // What an attempt reads and writes besides the generator, the cursor and the gauge: the
    // grid with its column sets, and the fill's position (the row's bag, the cell, the box
    // peers, the counts), kept apart so that the compiler can hold it in registers through a
    // whole fill.
    struct Grid {
        std::array<Code, 82> cells{};  // PuzzleCells; entry 0 stays empty
        // For each cell, the digits of the cells above it as a bit set (bit k for digit k),
        // brought up to date whenever the cell above is placed: the column test in one look.
        std::array<std::uint16_t, 82 + 9> columnAbove{};
    };
    struct Position {
        unsigned bag = 0;  // DigitBag: bit k is set while digit k is free
        int pos = 0;       // FillPos
        // Where a clash sends FillPos: the last cell of the row above the one being filled. Kept
        // as the fill moves from row to row rather than worked out from FillPos at each clash.
        int rowRestart = 0;
        int gauge = 0;
        std::uint64_t peers = 0;  // BoxPeers, entry e in byte e - 1
        FillStats stats;
    };

    static FillOutcome attempt(Grid& t, Position& n, platform::Random& random,
                               platform::Cursor& cursor, FillProgress& progress);
    static bool sixthRowBlocked(const Grid& t);
    Code codeOf(const std::string& text);
    std::string_view textOf(Code code) const;

    GameValues& values_;
    platform::Random& random_;
    platform::Cursor& cursor_;
    FillProgress& progress_;
    Grid grid_;
    Position position_;
    std::vector<std::string> others_;
};

// The whole fill of a new puzzle (its step "Fill the grid"), from the state the board reset left:
// FillPos 0 and the gauge at `gauge`. Ends with FillPos 82 and all nine digits in the bag.
FillStats fillGrid(GameValues& values, platform::Random& random, platform::Cursor& cursor,
                   FillProgress& progress, int gauge = 0);

}  // namespace core
