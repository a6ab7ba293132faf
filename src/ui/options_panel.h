// SPDX-License-Identifier: GPL-3.0-or-later
// The colour options panel GB: a group box over the middle of the board with six labelled
// swatches and the buttons "Применить" and "Отмена". It is not modal; while it is shown it
// covers the cells beneath it and the rest of the window keeps working. It only draws and
// reports clicks; TMain's handlers decide what a click does.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <array>

#include "settings/colour_options.h"
#include "ui/click_tracker.h"

class QLabel;
class QPushButton;

namespace ui {

// A swatch: a small raised panel without text that shows one colour. Until it is given one it
// keeps the platform's default panel colour.
class SwatchPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kSize = 17;

    explicit SwatchPanel(QWidget* parent);
    void setColour(const QColor& colour);
    QColor colour() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ClickTracker clicks_;
};

class OptionsPanel : public QGroupBox, public settings::SwatchView {
    Q_OBJECT
public:
    explicit OptionsPanel(QWidget* parent);

    void setSwatchColour(settings::Swatch swatch, platform::Colour colour) override;

    SwatchPanel* swatch(settings::Swatch which) const {
        return swatches_[static_cast<std::size_t>(which)];
    }
    QFrame* Bevel;
    std::array<QLabel*, 6> labels{};  // Label1 ... Label6
    QPushButton* Button1;             // "Применить"
    QPushButton* Button2;             // "Отмена"

private:
    std::array<SwatchPanel*, 6> swatches_{};
};

}  // namespace ui
