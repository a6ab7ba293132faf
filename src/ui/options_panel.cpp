// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options_panel.h"

#include <QLabel>
#include <QPushButton>

#include "ui/look.h"

namespace ui {

// The frame fills its own background, so the colour set through the palette's Window role shows
// across its 17 x 17 pixels, under the raised one-pixel border.
SwatchPanel::SwatchPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    resize(kSize, kSize);
}

// Only the Window role of a palette copy changes; colour() reads that same role back.
void SwatchPanel::setColour(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
}

QColor SwatchPanel::colour() const {
    return palette().color(QPalette::Window);
}

// A press alone emits nothing: clicked goes out on release, and only when the click tracker's
// release check returns true for this widget.
void SwatchPanel::mousePressEvent(QMouseEvent* event) {
    clicks_.press(event);
}

void SwatchPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (clicks_.release(this, event)) emit clicked();
}

namespace {

struct Row {
    const char* label;
    const char* swatchName;
    QPoint labelAt;
    QPoint swatchAt;
};

// One row per swatch, in the order of settings::Swatch; positions inside the group box.
constexpr Row kRows[6] = {
    {"Цвет полей:", "Color1", {16, 32}, {88, 32}},
    {"Цвет цифр:", "Color2", {16, 56}, {88, 56}},
    {"Цвет полей проверки:", "Color3", {16, 80}, {136, 80}},
    {"Цвет цифр проверки:", "Color4", {16, 104}, {136, 104}},
    {"Цвет полей при победе:", "PWin", {16, 128}, {144, 128}},
    {"Цвет цифр при победе:", "CHWin", {16, 152}, {144, 152}},
};

QPushButton* makeButton(const char* name, const char* caption, const QRect& geometry,
                        QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

}  // namespace

OptionsPanel::OptionsPanel(QWidget* parent) : QGroupBox(QStringLiteral("Опции:"), parent) {
    setObjectName(QStringLiteral("GB"));
    setAutoFillBackground(true);  // the cells beneath do not show through

    // The frame first, so the rows are drawn over it.
    Bevel = new QFrame(this);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFrameShape(QFrame::Box);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(8, 24, 161, 153);

    // Row i of kRows, labels[i] and swatches_[i] belong together, so swatch(which) finds a panel
    // by the Swatch's numeric value; all three hold six entries, so settings::kSwatches must not
    // be longer.
    for (std::size_t i = 0; i < settings::kSwatches.size(); ++i) {
        const Row& row = kRows[i];
        auto* label = new QLabel(QString::fromUtf8(row.label), this);
        // Named Label1 to Label6 from i + 1; adjustSize fits each label to its text, since only
        // its top-left corner is set.
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->move(row.labelAt);
        label->adjustSize();
        labels[i] = label;

        auto* swatch = new SwatchPanel(this);
        swatch->setObjectName(QString::fromLatin1(row.swatchName));
        swatch->move(row.swatchAt);
        swatches_[i] = swatch;
    }

    // Only made here: what the buttons do is connected by the main window.
    Button1 = makeButton("Button1", "Применить", {9, 184, 75, 25}, this);
    Button2 = makeButton("Button2", "Отмена", {93, 184, 75, 25}, this);
}

// For example, Swatch::PWin, the fifth row, colours the swatch at (144, 128).
void OptionsPanel::setSwatchColour(settings::Swatch which, platform::Colour colour) {
    swatch(which)->setColour(toQColor(colour));
}

}  // namespace ui
