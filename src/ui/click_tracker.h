// SPDX-License-Identifier: GPL-3.0-or-later
// A left click as a push button takes it: pressed, then released over the same widget. Cells
// and the picker's digits, which are plain panels and labels, count their clicks with it.
#pragma once

#include <QMouseEvent>
#include <QWidget>

namespace ui {

class ClickTracker {
public:
    void press(const QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }
    // Whether this release completes a click on `widget`.
    bool release(const QWidget* widget, const QMouseEvent* event) {
        const bool click = pressed_ && event->button() == Qt::LeftButton &&
                           widget->rect().contains(event->position().toPoint());
        pressed_ = false;
        return click;
    }

private:
    bool pressed_ = false;
};

}  // namespace ui
