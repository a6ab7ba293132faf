// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/digit_picker.h"

#include "ui/accessible.h"
#include "ui/look.h"

namespace ui {

// A left press is only recorded here; the click is decided on release.
void ClickLabel::mousePressEvent(QMouseEvent* event) {
    clicks_.press(event);
}

// Emits only when a left press ends with a left release inside this label.
void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (clicks_.release(this, event)) emit clicked();
}

namespace {
// Where each label sits inside the picker: "0" centred on top, 1 to 9 as a keypad.
constexpr QPoint kLabelPositions[10] = {{21, 3},  {5, 16},  {21, 16}, {37, 16}, {5, 32},
                                        {21, 32}, {37, 32}, {5, 48},  {21, 48}, {37, 48}};
}  // namespace

// The picker's look is set here: a black filled background with white text from the palette, and
// ten labels made as Qt children of the picker.
DigitPicker::DigitPicker(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel"));
    installAccessibleWidgets();
    setAccessibleName(QStringLiteral("Выбор цифры"));
    resize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    // Each label is stored at its own digit, so label(d), kLabelPositions[d] and the emitted digit
    // all agree.
    for (int digit = 0; digit <= 9; ++digit) {
        auto* label = new ClickLabel(QString::number(digit), this);
        label->setObjectName(digit == 0 ? QStringLiteral("Space")
                                        : QStringLiteral("L%1").arg(digit));
        label->setFont(withPixelSize(defaultFont(), 11, /*bold=*/true));
        label->setAccessibleName(pickerAccessibleName(digit));
        // Each label is 8 x 13. Columns start at x 5, 21 and 37, so "0" at (21, 3) sits above the
        // middle column.
        label->setGeometry(QRect(kLabelPositions[digit], QSize(8, 13)));
        // The digit is captured by value, so each label emits its own digit rather than the loop's
        // last one.
        connect(label, &ClickLabel::clicked, this, [this, digit] { emit picked(digit); });
        labels_[static_cast<std::size_t>(digit)] = label;
    }
}

}  // namespace ui
