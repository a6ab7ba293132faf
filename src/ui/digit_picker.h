// SPDX-License-Identifier: GPL-3.0-or-later
// The digit picker: a small black panel that opens beside the selected cell, with "0" on top
// (erase) and the digits 1 to 9 as a keypad below, white bold labels each with its own click.
// A screen reader hears the labels as buttons "Стереть" and "Цифра 1" ... "Цифра 9", and the
// panel by the cell it writes; the window moves the reader there when it opens.
#pragma once

#include <QFrame>
#include <QLabel>
#include <array>

#include "ui/click_tracker.h"

namespace ui {

// A label that reports a left click, as the picker's digits do.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ClickTracker clicks_;
};

class DigitPicker : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 50;
    static constexpr int kHeight = 65;
    // The picker opens this far right of the cell's left edge, top-aligned with it.
    static constexpr int kOffsetFromCell = 35;

    explicit DigitPicker(QWidget* parent);

    // Label `Space` ("0") for 0, `L1` ... `L9` for 1 to 9.
    ClickLabel* label(int digit) const { return labels_[static_cast<std::size_t>(digit)]; }

signals:
    // 0 erases, 1 to 9 write that digit.
    void picked(int digit);

private:
    std::array<ClickLabel*, 10> labels_{};
};

}  // namespace ui
