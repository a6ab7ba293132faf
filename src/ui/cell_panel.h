// SPDX-License-Identifier: GPL-3.0-or-later
// One cell of the board on screen: a 30 x 30 raised panel with its text centred. It draws the
// cell's six fields as the board holds them and always in the cell's own colours, enabled or
// not (bold tells the givens). A click on an enabled cell is reported; a disabled one gets none.
// A screen reader hears its row and column, its digit, whether it is a given and what its
// colours show (accessible.h); it is told when that changes.
#pragma once

#include <QWidget>
#include <functional>

#include "core/board.h"
#include "core/board_check.h"
#include "ui/click_tracker.h"

namespace ui {

class CellPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 30;

    CellPanel(int index, QWidget* parent);
    int index() const { return index_; }

    // Takes the cell's fields; repaints when something that shows has changed.
    void showCell(const core::Cell& cell);

    QString displayText() const { return text_; }
    QColor fieldColour() const { return field_; }
    QColor digitColour() const { return digit_; }
    // A given of the puzzle: drawn bold.
    bool isGiven() const { return given_; }

    // Where the cell learns what its colours mean (a clash, a won board), which it cannot tell
    // from the colours alone.
    void setMarkReader(std::function<core::CellMark()> reader) { markReader_ = std::move(reader); }
    // Everything a screen reader says of the cell.
    QString spokenName() const;

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Tells a running screen reader once the command that changed the cell is done, so it
    // hears the cell as it ends up rather than each step on the way.
    void announceLater();
    void announce();

    int index_;
    QString text_;
    QColor field_;
    QColor digit_;
    bool given_ = false;
    ClickTracker clicks_;
    std::function<core::CellMark()> markReader_;
    QString spoken_;  // the name a reader was last told
    bool announcing_ = false;
};

}  // namespace ui
