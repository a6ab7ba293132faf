// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>

#include "game/commands.h"
#include "saves/saved_puzzle.h"
#include "ui/builtin_pictures.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"
#include "ui/gauge.h"
#include "ui/help_windows.h"
#include "ui/look.h"
#include "ui/picture_box.h"

namespace ui {

namespace {

// Where each cell sits in the client area (left, top), cells 1 to 81; a few stand a pixel off
// their row or column, as the board picture wants them.
constexpr std::array<QPoint, core::kCellCount> kCellPositions = {{
    {86, 46},   {121, 46},  {155, 46},  {195, 46},  {229, 46},  {263, 46},  {302, 46},  {337, 46},
    {371, 46},  {86, 80},   {121, 80},  {155, 80},  {195, 80},  {229, 80},  {263, 80},  {302, 80},
    {337, 80},  {372, 80},  {86, 115},  {121, 115}, {155, 115}, {195, 115}, {230, 115}, {263, 115},
    {303, 115}, {337, 115}, {372, 115}, {87, 155},  {122, 155}, {155, 155}, {194, 154}, {229, 155},
    {263, 154}, {303, 154}, {337, 154}, {371, 154}, {87, 189},  {122, 189}, {155, 189}, {194, 188},
    {229, 189}, {263, 188}, {303, 188}, {337, 188}, {371, 188}, {87, 223},  {122, 223}, {155, 223},
    {194, 223}, {229, 223}, {263, 223}, {303, 223}, {337, 223}, {371, 223}, {86, 262},  {121, 262},
    {155, 262}, {195, 262}, {229, 262}, {263, 262}, {302, 262}, {337, 262}, {372, 262}, {86, 297},
    {121, 297}, {155, 297}, {195, 297}, {229, 297}, {263, 297}, {302, 297}, {337, 297}, {372, 297},
    {86, 332},  {121, 332}, {155, 332}, {195, 332}, {229, 332}, {263, 332}, {302, 332}, {337, 332},
    {372, 332},
}};

const char* const kVersionText = "[v.1.00]";
const char* const kCreditText = "Судоку — свободная программа (GNU GPL 3 или новее)";

}  // namespace

TMain::TMain(platform::Interaction& interaction, const platform::Clock& clock, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      game_(interaction, clock) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QString::fromUtf8(saves::kPlainCaption));
    setFont(defaultFont());
    buildControls();
    buildMenus();
    game_.board.setObserver(this);

    FormCreate();

    adjustSize();
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

TMain::~TMain() {
    game_.board.setObserver(nullptr);
}

void TMain::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client_);

    // Created bottom to top: later widgets are drawn over earlier ones.
    BackGround = new PictureBox(QStringLiteral("BackGround"), client_);
    BackGround->setGeometry(0, 0, 489, 383);

    Board = new PictureBox(QStringLiteral("Board"), client_);
    Board->setGeometry(83, 42, 322, 323);
    Board->setTransparent(true);
    Board->setPicture(boardGridPicture(), /*bitmap=*/true);

    Clear = new QToolButton(client_);
    Clear->setObjectName(QStringLiteral("Clear"));
    Clear->setText(QStringLiteral("Очистить"));
    Clear->setAutoRaise(true);
    Clear->setFont(withPixelSize(defaultFont(), 13, /*bold=*/true));
    Clear->setGeometry(84, 13, 321, 25);
    Clear->setAccessibleDescription(QStringLiteral("Стереть совпадающие цифры"));
    Clear->setEnabled(false);
    connect(Clear, &QToolButton::clicked, this, [this] { guarded([this] { ClearClick(); }); });

    Gauge_ = new Gauge(client_);
    Gauge_->setGeometry(1, 366, 487, 14);
    // The busy cursor of a long fill shows as soon as the gauge first moves.
    Gauge_->setAfterRepaint([this] { game_.cursor.apply(); });

    SB = new QStatusBar(client_);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    SB->setGeometry(0, 381, 490, 19);
    SB->setAutoFillBackground(true);  // opaque over the background picture, to its top row
    auto* version = new QLabel(QString::fromUtf8(kVersionText), SB);
    version->setObjectName(QStringLiteral("SBPanel1"));
    version->setFixedWidth(50);
    version->setFrameShape(QFrame::Panel);
    version->setFrameShadow(QFrame::Sunken);
    auto* credit = new QLabel(QString::fromUtf8(kCreditText), SB);
    credit->setObjectName(QStringLiteral("SBPanel2"));
    credit->setFrameShape(QFrame::Panel);
    credit->setFrameShadow(QFrame::Sunken);
    SB->addWidget(version);
    SB->addWidget(credit, 1);

    for (int i = 1; i <= core::kCellCount; ++i) {
        auto* cell = new CellPanel(i, client_);
        cell->move(kCellPositions[static_cast<std::size_t>(i - 1)]);
        cells_[static_cast<std::size_t>(i - 1)] = cell;
        cell->setMarkReader([this, i] { return cellMark(i); });
        connect(cell, &CellPanel::clicked, this,
                [this](int n) { guarded([this, n] { aClick(n); }); });
    }

    Panel = new DigitPicker(client_);
    Panel->move(264, 400);
    Panel->hide();
    connect(Panel, &DigitPicker::picked, this,
            [this](int digit) { guarded([this, digit] { LClick(digit); }); });

    buildOptionsPanel();

    // The window is played with the mouse alone: no control of it takes the keyboard focus, so
    // no key can press a button, least of all one whose panel has closed since.
    for (QWidget* control : client_->findChildren<QWidget*>()) {
        control->setFocusPolicy(Qt::NoFocus);
    }
}

QAction* TMain::addCommand(QMenu* menu, const char* name, const QString& caption,
                           void (TMain::*handler)(), bool checkable, bool checked) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    action->setChecked(checked);
    connect(action, &QAction::triggered, this, [this, action, handler](bool nowChecked) {
        // A check mark changes only when the command itself sets it.
        if (action->isCheckable()) action->setChecked(!nowChecked);
        if (handler) guarded([this, handler] { (this->*handler)(); });
    });
    return action;
}

void TMain::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    QMenu* game = bar->addMenu(QStringLiteral("Игра"));
    game->setObjectName(QStringLiteral("Game"));
    NewGame = addCommand(game, "NewGame", QStringLiteral("&Новая"), &TMain::NewGameClick);
    N1 = addCommand(game, "N1", QStringLiteral("Открыть..."), &TMain::N1Click);
    game->addSeparator()->setObjectName(QStringLiteral("N7"));
    SaveGame = addCommand(game, "SaveGame", QStringLiteral("Сохранить"), &TMain::SaveGameClick);
    SaveAsGame =
        addCommand(game, "SaveAsGame", QStringLiteral("Сохранить как..."), &TMain::SaveAsGameClick);
    game->addSeparator()->setObjectName(QStringLiteral("N5"));
    CloseGame = addCommand(game, "CloseGame", QStringLiteral("Выход"), &TMain::CloseGameClick);

    QMenu* edit = bar->addMenu(QStringLiteral("Настройки"));
    edit->setObjectName(QStringLiteral("EditGame"));
    QMenu* level = edit->addMenu(QStringLiteral("Уровень сложности"));
    level->setObjectName(QStringLiteral("Level"));
    Easy = addCommand(level, "Easy", QStringLiteral("Лёгкий"), &TMain::EasyClick, true, true);
    Middle = addCommand(level, "Middle", QStringLiteral("Средний"), &TMain::MiddleClick, true);
    Hard = addCommand(level, "Hard", QStringLiteral("Сложный"), &TMain::HardClick, true);
    QMenu* background = edit->addMenu(QStringLiteral("Задний Фон"));
    background->setObjectName(QStringLiteral("Bg"));
    BgNone = addCommand(background, "BgNone", QStringLiteral("Без фона"), &TMain::BgNoneClick, true,
                        true);
    BgRnd = addCommand(background, "BgRnd", QStringLiteral("Случайно"), &TMain::BgRndClick, true);
    BgLoad =
        addCommand(background, "BgLoad", QStringLiteral("Выбрать..."), &TMain::BgLoadClick, true);
    QMenu* boardMenu = edit->addMenu(QStringLiteral("Доска"));
    boardMenu->setObjectName(QStringLiteral("ImgBoard"));
    ImgRnd = addCommand(boardMenu, "ImgRnd", QStringLiteral("Случайно"), &TMain::ImgRndClick, true,
                        true);
    ImgLoad =
        addCommand(boardMenu, "ImgLoad", QStringLiteral("Выбрать..."), &TMain::ImgLoadClick, true);
    Options = addCommand(edit, "Options", QStringLiteral("Опции цвета"), &TMain::OptionsClick);

    QMenu* helper = bar->addMenu(QStringLiteral("Справка"));
    helper->setObjectName(QStringLiteral("Helper"));
    Help = addCommand(helper, "Help", QStringLiteral("Помощь"), &TMain::HelpClick);
    About = addCommand(helper, "About", QStringLiteral("О программе..."), &TMain::AboutClick);
}

void TMain::reportFailure(const platform::Error& error) {
    game_.cursor.set(platform::CursorShape::Default);
    game_.cursor.apply();
    game_.screen.reportError(error);
}

void TMain::FormCreate() {
    guarded([this] { game::startUp(game_, *this); });
}

void TMain::CloseGameClick() {
    // The player asked to leave and the window has no close box: a failed write is reported,
    // the file stays as it was, and the window closes all the same.
    guarded([this] { game::saveSettings(game_); });
    close();
}

// The help and about windows are made the first time they are asked for, not with the window.
void TMain::HelpClick() {
    if (!FHlp) FHlp = new TFHlp(this);
    game_.screen.showModal(*FHlp);
}

void TMain::AboutClick() {
    if (!Inform) Inform = new TInform(this);
    game_.screen.showModal(*Inform);
}

void TMain::cellChanged(int index, core::CellField) {
    cells_[static_cast<std::size_t>(index - 1)]->showCell(game_.board.cell(index));
}

core::CellMark TMain::cellMark(int index) {
    // Asked by a screen reader at any moment: a colour setting that cannot be read marks
    // nothing, and the command that needs it reports it.
    try {
        return core::cellMark(game_.board.cell(index), game_.palette);
    } catch (const std::exception&) {
        return core::CellMark::None;
    }
}

void TMain::setCaption(const std::string& utf8) {
    setWindowTitle(fromUtf8(utf8));
}

void TMain::setGaugeProgress(int value) {
    Gauge_->setProgress(value);
}

}  // namespace ui
