// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_windows.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "ui/builtin_pictures.h"
#include "ui/look.h"
#include "ui/picture_box.h"

namespace ui {

namespace {
// A child label that wraps and is aligned top-left, named so it can be found by its object name.
QLabel* makeLabel(QWidget* parent, const char* name, QRect geometry, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The frame geometry, title bar included, is centred on the primary screen's area left free of
// panels. With no primary screen the window stays where it is.
void centreOnDesktop(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

// The rules text is split across three stacked labels; the sentence that ends kHelpText2 runs on
// into kHelpText3.
const char* const kHelpText1 =
    "СУДОКУ - Это известная головоломка-паззл, ставшая культовой в Японии, Великобритании и "
    "Германии. По всему миру этот магический квадрат с числами находит всё больше поклонников. "
    "Теперь и у вас шанс научиться разгадывать эту интереснейшую головоломку.      ";
const char* const kHelpText2 =
    "Правила игры в судоку просты. Перед вами магический квадрат, он состоит из 81 клетки, 9 "
    "столбцов, 9 строк, и 9 малых квадратов. Часть цифр уже вписаны в игровое поле, ваша задача - "
    "заполнить остальные клетки  цифрами от 1 до 9,";
const char* const kHelpText3 =
    "используюя силу вашей логики и мощь вашего интеллекта. У этой головоломки только одно "
    "правило - необходимо заполнить свободные поля так, чтобы в каждой строке, в каждом столбце и "
    "в каждом малом квадрате каждое число от 1 до 9 встречалось только один раз.";

const char* const kAboutCredit = "Свободная программа под лицензией GNU GPL 3 или новее.";
}  // namespace

// Centres again before every exec(), so a window moved on one showing opens centred the next time.
void ModalDialog::execModal() {
    centreOnDesktop(this);
    exec();
}

// Escape is swallowed; every other key still reaches QDialog, so Enter still triggers a default
// button such as the about window's.
void ModalDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

// Frameless, so the window has no title bar or close button of its own. Without autoFillBackground
// the black Window colour would not be painted behind the labels.
TFHlp::TFHlp(QWidget* parent) : ModalDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FHlp"));
    setWindowTitle(QStringLiteral("Help"));
    setFixedSize(342, 232);
    setFont(defaultFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::ButtonText, Qt::white);
    colours.setColor(QPalette::Button, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    Label1 = makeLabel(this, "Label1", {8, 8, 329, 66}, QString::fromUtf8(kHelpText1));
    Label2 = makeLabel(this, "Label2", {8, 79, 329, 57}, QString::fromUtf8(kHelpText2));
    Label3 = makeLabel(this, "Label3", {8, 132, 329, 69}, QString::fromUtf8(kHelpText3));

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Закрыть"));
    SpeedButton1->setAutoRaise(true);
    // With no focus the button is never pressed from the keyboard; a click on it closes the
    // window.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setGeometry(1, 207, 340, 22);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFHlp::SpeedButton1Click);
}

// close() ends exec() and hides the dialog.
void TFHlp::SpeedButton1Click() {
    close();
}

// A title bar is shown, but with CustomizeWindowHint the window asks for no close, minimise or
// maximise buttons.
TInform::TInform(QWidget* parent)
    : ModalDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Inform"));
    setWindowTitle(QStringLiteral("О программе"));
    setFont(defaultFont());
    // 353 x 184 outside with a sizeable frame: the client area is what remains inside it.
    resize(345, 157);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 105, 105);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Drawn for the screen's density, so the pictures are as sharp as the text beside them.
    const qreal density = devicePixelRatioF();
    Image1->setPixmap(QPixmap::fromImage(aboutBoardPicture(density)));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(148, 8, 161, 41);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QImage title = withoutBottomLeftColour(aboutTitlePicture(density));
    // With the density set, the 158 x 38 title drawn at density 2 (316 x 76 pixels) still covers
    // 158 x 38 of the window.
    title.setDevicePixelRatio(density);
    Image2->setPixmap(QPixmap::fromImage(title));

    // Word-wrapped text: the version, a run of 40 spaces, then the credit.
    Label1 = makeLabel(this, "Label1", {120, 56, 217, 57},
                       QStringLiteral("Версия:   1.00") + QString(40, QLatin1Char(' ')) +
                           QString::fromUtf8(kAboutCredit));

    Button1 = new QPushButton(QStringLiteral("Хорошо"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(144, 120, 57, 25);
    Button1->setDefault(true);
    // Only Button1 can hold focus, so keyboard input goes to it.
    for (QWidget* other : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Image2),
                           static_cast<QWidget*>(Label1)}) {
        other->setFocusPolicy(Qt::NoFocus);
    }
    connect(Button1, &QPushButton::clicked, this, &TInform::Button1Click);
}

// Like the help window's button, this ends exec() and hides the dialog.
void TInform::Button1Click() {
    close();
}

}  // namespace ui
