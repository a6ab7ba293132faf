// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/cell_panel.h"

#include <QAccessible>
#include <QPainter>
#include <QTimer>

#include "ui/accessible.h"
#include "ui/look.h"

namespace ui {

namespace {
// The one cell that asks for a fixed-pitch face, as the board was first laid out.
constexpr int kFixedPitchCell = 28;
// A cell shows a few characters at most. An opened file may put a line of megabytes into a
// cell; only its start is laid out, so drawing the board stays quick.
constexpr std::size_t kShownBytes = 64;
}  // namespace

CellPanel::CellPanel(int index, QWidget* parent) : QWidget(parent), index_(index) {
    installAccessibleWidgets();
    setObjectName(QString::fromStdString(core::cellName(index)));
    setFont(index == kFixedPitchCell ? fixedPitchFont() : defaultFont());
    resize(kSize, kSize);
    showCell(core::Cell{});
}

void CellPanel::showCell(const core::Cell& cell) {
    QFont f = font();
    f.setBold(cell.fontStyle.bold);
    f.setItalic(cell.fontStyle.italic);
    const QString text = fromGameText(std::string_view(cell.text).substr(0, kShownBytes));
    text_ = text;
    given_ = cell.fontStyle.bold;
    field_ = toQColor(cell.fieldColour);
    digit_ = toQColor(cell.digitColour);
    setFont(f);
    setEnabled(cell.enabled);
    setVisible(cell.visible);
    update();
    announceLater();
}

QString CellPanel::spokenName() const {
    return cellAccessibleName(index_, text_, given_,
                              markReader_ ? markReader_() : core::CellMark::None);
}

void CellPanel::announceLater() {
    if (!QAccessible::isActive()) {
        spoken_.clear();  // a reader that comes later hears the next change whatever it is
        return;
    }
    if (announcing_) return;
    announcing_ = true;
    QTimer::singleShot(0, this, &CellPanel::announce);
}

void CellPanel::announce() {
    announcing_ = false;
    const QString name = spokenName();
    if (name == spoken_) return;
    spoken_ = name;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void CellPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, field_);
    // One-pixel raised bevel: light on the top and left edges, shadow on the bottom and right.
    // Filled as rectangles, which cover whole pixels at any screen scale where lines may not.
    const QColor light(255, 255, 255), shadow(128, 128, 128);
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), light);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), light);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shadow);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), shadow);
    p.setPen(digit_);
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text_);
}

void CellPanel::mousePressEvent(QMouseEvent* event) {
    clicks_.press(event);
}

void CellPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (clicks_.release(this, event)) emit clicked(index_);
}

}  // namespace ui
