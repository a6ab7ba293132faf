// SPDX-License-Identifier: GPL-3.0-or-later
// The picture loader on any bytes. The first byte picks the file name's extension (and so the
// decoder: the contents never choose it) and whether the picture is fitted to the background
// area, as the game loads it, or decoded at its own size, as picture_probe does. The rest is the
// file. Every outcome must be a picture within the pixel budget or one of the game's errors.
// The budget is 16 MiB here rather than the game's 256, so that headers claiming huge pictures
// stay quick; the checks that enforce it are the same. A metafile (emf, or wmf when the first
// byte's bit for 12 is set as well) is drawn with a GUI application off screen, as in the game,
// so that its texts are drawn too. SUDOKU_FUZZ_KIND=emf (or any extension) keeps a run on one
// decoder whatever the first byte says.
#include <QGuiApplication>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "pictures/picture.h"
#include "platform/error.h"

constexpr std::int64_t kBudget = std::int64_t{16} << 20;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const QGuiApplication* const app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_picture";
        static char* argv[] = {name, nullptr};
        // Qt's warnings about what a hostile file asks for are expected here, and only slow the
        // run.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        auto* app = new QGuiApplication(argc, argv);
        // Fonts are set up once, as the game's window has them before any picture is loaded;
        // what fontconfig keeps for good from then on is not a leak of one input.
        QImage warm(16, 16, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&warm);
        painter.drawText(0, 12, "Aa");
        return app;
    }();
    (void)app;
    static const char* const kNames[] = {"f.bmp", "f.jpg", "f.ico", "F.JPEG", "f.emf", "f.gif"};
    const std::size_t choice = data[0] % 6;
    static const std::string forced =
        std::getenv("SUDOKU_FUZZ_KIND") ? std::string("f.") + std::getenv("SUDOKU_FUZZ_KIND") : "";
    const char* const name = !forced.empty()                     ? forced.c_str()
                             : choice == 4 && (data[0] / 12) % 2 ? "f.wmf"
                                                                 : kNames[choice];
    const QSize area = (data[0] / 6) % 2 ? QSize(489, 383) : QSize();
    try {
        const pictures::Picture picture = pictures::decodePicture(
            name, std::span(data + 1, size - 1), area, {.maxBytes = kBudget});
        const QImage& image = picture.image;
        if (image.isNull() || std::int64_t{image.width()} * image.height() * 4 > kBudget) {
            std::abort();
        }
    } catch (const platform::Error&) {
        // refused with the game's error: fine
    }
    return 0;
}
