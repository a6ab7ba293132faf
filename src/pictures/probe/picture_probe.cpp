// SPDX-License-Identifier: GPL-3.0-or-later
// picture_probe [--area WxH] FILE [OUT.ppm]: loads FILE through the game's picture loader at the
// picture's own size, or with --area as a picture area of W by H device pixels shows it: loaded
// for that size, stretched to it and, for a bitmap, its key colour left out as the board drawn
// transparent does. Prints "WIDTHxHEIGHT #RRGGBB" (the bottom-left pixel, with " alpha N" for
// pictures that carry alpha) and exits 0, or prints the error text the game would show and
// exits 1. With OUT.ppm the pixels are written there as a binary PPM.
#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <string>

#include "pictures/area.h"
#include "pictures/picture.h"
#include "platform/error.h"

namespace {

bool writePpm(const QImage& image, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width() << ' ' << image.height() << "\n255\n";
    std::string row(static_cast<std::size_t>(image.width()) * 3, '\0');
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[3 * static_cast<std::size_t>(x)] = static_cast<char>(qRed(in[x]));
            row[3 * static_cast<std::size_t>(x) + 1] = static_cast<char>(qGreen(in[x]));
            row[3 * static_cast<std::size_t>(x) + 2] = static_cast<char>(qBlue(in[x]));
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    out.close();
    return static_cast<bool>(out);
}

// "WxH" with both sides from 1 to 2^15; an empty size for anything else.
QSize areaSize(const std::string& text) {
    int width = 0, height = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &end) != 2 || width < 1 ||
        height < 1 || width > 1 << 15 || height > 1 << 15) {
        return {};
    }
    return {width, height};
}

}  // namespace

int main(int argc, char** argv) {
    const char* const name = argv[0];
    QSize area;
    if (argc >= 3 && std::string(argv[1]) == "--area") {
        area = areaSize(argv[2]);
        if (area.isEmpty()) argc = 0;  // to the usage line
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s [--area WxH] FILE [OUT.ppm]\n", name);
        return 2;
    }
    // Metafile texts need the font database, so a GUI application, drawn off screen. Qt's own
    // notes on the way are dropped: the probe prints the game's line and nothing else.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    try {
        const QImage image = area.isEmpty() ? pictures::loadPicture(argv[1]).image
                                            : pictures::loadForArea(argv[1], area, true);
        const QRgb corner = image.pixel(0, image.height() - 1);
        std::printf("%dx%d #%02x%02x%02x", image.width(), image.height(), qRed(corner),
                    qGreen(corner), qBlue(corner));
        if (image.hasAlphaChannel()) std::printf(" alpha %d", qAlpha(corner));
        std::printf("\n");
        if (argc == 3 && !writePpm(image, argv[2])) {
            std::printf("%s\n",
                        platform::reportText(platform::cannotCreateFile(argv[2]).what()).c_str());
            return 1;
        }
        return 0;
    } catch (const platform::Error& error) {
        std::printf("%s\n", platform::reportText(error.what()).c_str());
        return 1;
    }
}
