// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fill.h"

#include <algorithm>

#include "core/cell_index.h"

namespace core {

namespace {

using platform::CursorShape;

constexpr unsigned kFullBag = 0x3FE;  // bits 1 to 9

// Box peers by the cell's place in its box (row, column), as offsets back from the cell, nearest
// first. The list is the same in all nine boxes; the first row of a box is never box-tested.
constexpr int kPeerOffsets[3][3][8] = {
    {{}, {}, {}},
    {{7, 8, 9}, {1, 8, 9, 10}, {1, 2, 9, 10, 11}},
    {{7, 8, 9, 16, 17, 18}, {1, 8, 9, 10, 17, 18, 19}, {1, 2, 9, 10, 11, 18, 19, 20}},
};

// What an attempt needs to know about each cell, worked out once.
struct CellTables {
    // Rows 2, 3, 5, 6, 8 and 9; the first row of a band gets the column test only.
    std::array<bool, kCellCount + 1> boxTested{};
    // The box peers' cell indices, nearest first; 0 (a cell that is always empty) pads the list.
    std::array<std::array<std::uint8_t, 8>, kCellCount + 1> peers{};
};

constexpr CellTables kCellTables = [] {
    CellTables tables;
    for (int i = 1; i <= kCellCount; ++i) {
        const int rowInBox = (rowOf(i) - 1) % 3;
        const int columnInBox = (columnOf(i) - 1) % 3;
        tables.boxTested[i] = rowInBox != 0;
        int count = 0;
        for (int offset : kPeerOffsets[rowInBox][columnInBox]) {
            if (offset != 0) tables.peers[i][count++] = static_cast<std::uint8_t>(i - offset);
        }
    }
    return tables;
}();

// BoxPeers is held as eight bytes, entry e in byte e - 1, so the box test looks at all of them
// at once. zeroBytes gives the top bit of every byte that is zero, and of no other.
constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t zeroBytes(std::uint64_t x) {
    return ~(((x & kLowSeven) + kLowSeven) | x | kLowSeven);
}

// Bit k for digit k; nothing for the empty text or any other.
constexpr std::array<std::uint16_t, 256> kBitOf = [] {
    std::array<std::uint16_t, 256> bits{};
    for (int k = 1; k <= 9; ++k) bits[k] = static_cast<std::uint16_t>(1u << k);
    return bits;
}();

constexpr std::string_view kDigits = "0123456789";

}  // namespace

GridFill::GridFill(GameValues& values, platform::Random& random, platform::Cursor& cursor,
                   FillProgress& progress, int gauge)
    : values_(values), random_(random), cursor_(cursor), progress_(progress) {
    Grid& t = grid_;
    for (int i = 1; i <= kCellCount; ++i) t.cells[i] = codeOf(values.PuzzleCells[i]);
    for (int i = 10; i <= kCellCount; ++i) {
        t.columnAbove[i] = t.columnAbove[i - 9] | kBitOf[t.cells[i - 9]];
    }
    for (int e = 8; e >= 1; --e)
        position_.peers = position_.peers << 8 | codeOf(values.BoxPeers[e]);
    // The bag only ever holds its own digit in entry k, or nothing.
    for (int k = 1; k <= 9; ++k) {
        if (!values.DigitBag[k].empty()) position_.bag |= kBitOf[k];
    }
    position_.pos = values.FillPos;
    position_.rowRestart = 9 * (position_.pos / 9);
    position_.gauge = std::clamp(gauge, 0, FillProgress::kMaximum);
}

GridFill::Code GridFill::codeOf(const std::string& text) {
    if (text.empty()) return 0;
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') return Code(text[0] - '0');
    auto found = std::find(others_.begin(), others_.end(), text);
    if (found == others_.end()) found = others_.insert(others_.end(), text);
    return static_cast<Code>(kFirstOther + (found - others_.begin()));
}

std::string_view GridFill::textOf(Code code) const {
    if (code == 0) return {};
    if (code < kFirstOther) return kDigits.substr(code, 1);
    return others_[code - kFirstOther];
}

// The hot loop of a new puzzle: a fill makes some 660,000 of these, so each step is a table look
// or a bit test rather than a walk over strings, and nothing here allocates.
inline FillOutcome GridFill::attempt(Grid& t, Position& n, platform::Random& random,
                                     platform::Cursor& cursor, FillProgress& progress) {
    ++n.stats.attempts;
    cursor.set(CursorShape::Busy);
    if (n.bag == 0) n.bag = kFullBag;
    ++n.pos;
    // The gauge's range ends at 81, so FillPos 82 shows as 81 and is no rise.
    if (n.pos > n.gauge && n.gauge < FillProgress::kMaximum) {
        n.gauge = std::min(n.pos, FillProgress::kMaximum);
        progress.raise(n.gauge);
    }
    if (n.pos > kCellCount) return FillOutcome::Complete;

    const auto digit = static_cast<Code>(random.draw(9) + 1);
    const unsigned bit = 1u << digit;
    if ((n.bag & bit) == 0) {
        --n.pos;
        return FillOutcome::DrawnAlready;
    }
    t.cells[n.pos] = digit;
    n.bag &= ~bit;

    if (t.columnAbove[n.pos] & bit) {
        n.bag = kFullBag;
        n.pos = n.rowRestart;
        return FillOutcome::ColumnClash;
    }

    n.peers = 0;
    if (kCellTables.boxTested[n.pos]) {
        const auto& peer = kCellTables.peers[n.pos];
        const auto entry = [&t, &peer](int e) { return std::uint64_t{t.cells[peer[e - 1]]}; };
        n.peers = entry(1) | entry(2) << 8 | entry(3) << 16 | entry(4) << 24 | entry(5) << 32 |
                  entry(6) << 40 | entry(7) << 48 | entry(8) << 56;
        cursor.set(CursorShape::Default);
        // A clash counts only before the first empty entry, where the test stops.
        const std::uint64_t empty = zeroBytes(n.peers);
        const std::uint64_t equal = zeroBytes(n.peers ^ kEveryByte * digit);
        if (equal & ((empty & (0 - empty)) - 1)) {
            n.bag = kFullBag;
            n.pos = n.rowRestart;
            return FillOutcome::BoxClash;
        }
    }
    t.columnAbove[n.pos + 9] = t.columnAbove[n.pos] | bit;
    if (n.pos == n.rowRestart + 9) n.rowRestart = n.pos;

    // Rows 1 to 5 are settled now and stay so while row 6 restarts, so the dead end is looked for
    // once here. Refilling rows 4 and 5 keeps rows 1 to 3, which never cause it alone, and costs
    // a few dozen attempts where starting the grid again would cost some hundreds of thousands.
    if (n.pos == cellAt(5, 9) && sixthRowBlocked(t)) {
        ++n.stats.deadEnds;
        n.bag = kFullBag;
        n.pos = cellAt(3, 9);
        n.rowRestart = n.pos;
        return FillOutcome::SixthRowBlocked;
    }
    return FillOutcome::Placed;
}

FillOutcome GridFill::attempt() {
    return attempt(grid_, position_, random_, cursor_, progress_);
}

// Row 6 must take, in each box of the middle band, the three digits that rows 4 and 5 left out
// of that box. When all three stand in one column of the box in rows 1 to 3, that column can take
// none of them, and no order of row 6 passes the tests.
bool GridFill::sixthRowBlocked(const Grid& t) {
    for (int left = 1; left <= 7; left += 3) {
        unsigned band = 0;
        for (int row = 4; row <= 5; ++row) {
            for (int column = left; column < left + 3; ++column) {
                band |= kBitOf[t.cells[cellAt(row, column)]];
            }
        }
        const unsigned wanted = kFullBag & ~band;
        for (int column = left; column < left + 3; ++column) {
            if ((t.columnAbove[cellAt(4, column)] & wanted) == wanted) return true;
        }
    }
    return false;
}

FillStats GridFill::run() {
    // The attempts work on local copies, which the compiler can keep in registers; the generator
    // is handed back with the seed the same draws leave.
    Grid grid = grid_;
    Position position = position_;
    platform::Random random = random_;
    platform::Cursor& cursor = cursor_;
    FillProgress& progress = progress_;
    while (attempt(grid, position, random, cursor, progress) != FillOutcome::Complete) {
    }
    grid_ = grid;
    position_ = position;
    random_ = random;
    store();
    return position_.stats;
}

void GridFill::store() {
    const Grid& t = grid_;
    for (int i = 1; i <= kCellCount; ++i) values_.PuzzleCells[i] = textOf(t.cells[i]);
    for (int e = 1; e <= 8; ++e) {
        values_.BoxPeers[e] = textOf(static_cast<Code>(position_.peers >> 8 * (e - 1)));
    }
    for (int k = 1; k <= 9; ++k) {
        values_.DigitBag[k] = position_.bag & kBitOf[k] ? kDigits.substr(k, 1) : "";
    }
    values_.FillPos = static_cast<std::uint8_t>(position_.pos);
}

FillStats fillGrid(GameValues& values, platform::Random& random, platform::Cursor& cursor,
                   FillProgress& progress, int gauge) {
    return GridFill(values, random, cursor, progress, gauge).run();
}

}  // namespace core
