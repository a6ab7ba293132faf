// SPDX-License-Identifier: GPL-3.0-or-later
// The horizontal progress gauge under the board: range 0 to 81, a one-pixel black frame, the
// done part in the bar colour and the rest in the back colour, and the percentage done ("%d%%")
// centred on it, drawn by inverting the pixels beneath. A change of value is drawn at once,
// without waiting for the event loop, so the generator's progress shows while it runs. A screen
// reader hears it as a progress bar at that percentage.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace ui {

class Gauge : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaximum = 81;

    explicit Gauge(QWidget* parent);

    int progress() const { return progress_; }
    // Clamps to 0..81; repaints at once when the value changes.
    void setProgress(int value);
    int percentDone() const { return 100 * progress_ / kMaximum; }

    QColor barColour() const { return bar_; }
    QColor backColour() const { return back_; }
    void setColours(const QColor& bar, const QColor& back);

    // Called after each immediate repaint, e.g. to bring the cursor along.
    void setAfterRepaint(std::function<void()> hook) { afterRepaint_ = std::move(hook); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int progress_ = 0;
    QColor bar_ = Qt::white;
    QColor back_ = Qt::black;
    std::function<void()> afterRepaint_;
};

}  // namespace ui
