// SPDX-License-Identifier: GPL-3.0-or-later
// Metafile texts: the fonts the files name, found through the system's substitutions, and
// ExtTextOut with its options and the file's own character advances.
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <mutex>

#include "pictures/metafile_player.h"

namespace pictures::detail {

namespace {

// What a face name comes to on this system, and the em size of a cell one pixel high in it.
struct Face {
    QString family;
    double emPerCell = 1;
};

// Faces are looked up once each; past this many names (which only a made-up file reaches) the
// others draw in the default face, so that a file cannot make the system keep a font for each.
constexpr qsizetype kMaxFaces = 256;

Face lookUp(const QString& name) {
    QFont font(name);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(100);
    Face face{QFontInfo(font).family(), 1};
    font.setFamily(face.family);
    const QFontMetricsF metrics(font);
    const double cell = metrics.ascent() + metrics.descent();
    if (cell > 0) face.emPerCell = 100 / cell;
    return face;
}

Face face(const QString& name) {
    static std::mutex mutex;
    static QHash<QString, Face> faces;
    const std::lock_guard lock(mutex);
    const QString fallback = defaultFont().family();
    QString key = name.isEmpty() ? fallback : name;
    if (faces.size() >= kMaxFaces && !faces.contains(key)) key = fallback;
    if (const auto found = faces.constFind(key); found != faces.cend()) return *found;
    return *faces.insert(key, lookUp(key));
}

bool haveFonts() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Pixel sizes below this are drawn at it and scaled down, so that small logical units (a map
// mode of a thousand units an inch turned to pixels) keep the face's own shapes and widths.
constexpr int kSmallestDrawn = 64;

}  // namespace

QString resolvedFace(const QString& name) {
    return haveFonts() ? face(name).family : QString();
}

// The Symbol face's letters by code, from 0x20; zero where the code stands for itself or for
// nothing.
QChar symbolLetter(QChar code) {
    static constexpr std::array<char16_t, 224> kLetters = {
        // 0x20
        0, 0, 0x2200, 0, 0x2203, 0, 0, 0x220B, 0, 0, 0x2217, 0, 0, 0x2212, 0, 0,
        // 0x30
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        // 0x40
        0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1,
        0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
        // 0x50
        0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0,
        0x2234, 0, 0x22A5, 0,
        // 0x60
        0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5,
        0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
        // 0x70
        0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0,
        0, 0, 0x223C, 0,
        // 0x80, 0x90: nothing
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0,
        // 0xA0
        0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660,
        0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
        // 0xB0
        0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261,
        0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
        // 0xC0
        0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287,
        0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
        // 0xD0
        0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228,
        0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
        // 0xE0
        0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2,
        0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
        // 0xF0
        0, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6,
        0x23AB, 0x23AC, 0x23AD, 0};
    // Programs write the codes as they are or moved into the private area at 0xF000.
    const char16_t unit = code.unicode();
    const char16_t low = (unit & 0xFF00) == 0xF000 ? unit & 0xFF : unit;
    if (low < 0x20 || low > 0xFF) return code;
    const char16_t letter = kLetters[low - 0x20];
    return QChar(letter != 0 ? letter : low);
}

GdiObject gdiFont(const LogFont& logFont) {
    GdiObject object;
    object.type = GdiObject::Font;
    object.font = defaultFont();
    // Negative heights give the characters' em height, positive ones the cell's (ascent and
    // descent); zero a default. Past 100000 units no real picture goes.
    double size = logFont.height == 0 ? 12 : std::abs(double(logFont.height));
    size = std::min(size, 100000.0);
    if (haveFonts()) {
        const Face found = face(logFont.face);
        object.font.setFamily(found.family);
        if (logFont.height > 0) size *= found.emPerCell;
        // Symbol, or a name the system draws in Symbol's face (when it has one of its own:
        // another symbol set, as Wingdings, is not Symbol's letters).
        const QString symbolFamily = face(QStringLiteral("Symbol")).family;
        object.symbolCodes =
            logFont.charset == 2 &&
            (logFont.face.compare(u"Symbol", Qt::CaseInsensitive) == 0 ||
             (found.family == symbolFamily && symbolFamily != face(QString()).family));
    }
    const int pixels = std::max(kSmallestDrawn, static_cast<int>(std::lround(size)));
    object.font.setPixelSize(pixels);
    object.fontScale = size / pixels;
    if (logFont.weight > 0) {
        object.font.setWeight(static_cast<QFont::Weight>(std::min(logFont.weight, 1000)));
    }
    object.font.setItalic(logFont.italic);
    object.font.setUnderline(logFont.underline);
    object.font.setStrikeOut(logFont.strikeOut);
    // A width asks for characters that wide on average: the face is stretched to it.
    if (logFont.width != 0 && haveFonts()) {
        const double average = QFontMetricsF(object.font).averageCharWidth() * object.fontScale;
        if (average > 0) {
            object.widthScale = std::clamp(std::abs(double(logFont.width)) / average, 0.01, 100.0);
        }
    }
    object.escapement = logFont.escapement / 10.0;
    return object;
}

// The reference point is the text's left, centre or right (TA_RIGHT 2, TA_CENTER 6) and its
// top, bottom or baseline (TA_BOTTOM 8, TA_BASELINE 24); TA_UPDATECP (1) starts at the current
// position and moves it on.
void MetafilePlayer::text(const TextRun& run) {
    if (run.opaque && charge(run.box, 4)) painter_.fillRect(run.box.normalized(), dc_.bkColour);
    // Fonts come from the font database, which only a GUI application has: without one (a tool
    // that made none) texts are left out rather than ending the process.
    if (run.text.isEmpty() || !haveFonts()) return;
    spend(kGlyphCost * double(run.text.size()));
    // Each new font's first text builds its glyphs' outlines at its size.
    if (dc_.font != lastTextFont_) {
        spend(kNewFontTextCost);
        lastTextFont_ = dc_.font;
    }
    QString text = run.text;
    if (dc_.symbolCodes) {
        for (QChar& c : text) c = symbolLetter(c);
    }
    QPointF at = dc_.textAlign & 1 ? dc_.position : run.at;
    // The face is drawn at its pixel size; these scale it to the size the file asked for.
    const double sy = dc_.fontScale, sx = dc_.fontScale * dc_.widthScale;
    const QFontMetricsF metrics(dc_.font);
    const bool ownAdvances = run.advances.size() == static_cast<std::size_t>(text.size());
    double width = 0, farthest = 0;  // the farthest a character starts from the first
    if (ownAdvances) {
        for (const double advance : run.advances) {
            width += advance;
            farthest = std::max(farthest, std::abs(width));
        }
    } else {
        width = metrics.horizontalAdvance(text) * sx;
    }
    const double ascent = metrics.ascent() * sy, descent = metrics.descent() * sy;
    double dx = 0, dy = ascent;
    if ((dc_.textAlign & 6) == 6) {
        dx = -width / 2;
    } else if (dc_.textAlign & 2) {
        dx = -width;
    }
    if ((dc_.textAlign & 24) == 24) {
        dy = 0;
    } else if (dc_.textAlign & 8) {
        dy = -descent;
    }
    if (dc_.textAlign & 1) dc_.position = at + QPointF(width, 0);
    // However the text is turned, it stays within this square around its reference point.
    const double reach =
        std::abs(width) + farthest + metrics.height() * sy + metrics.maxWidth() * sx;
    if (!inReach(painter_.transform().mapRect(
            QRectF(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach)))) {
        return;
    }
    painter_.save();
    if (run.clipped) painter_.setClipRect(run.box.normalized(), Qt::IntersectClip);
    painter_.translate(at);
    // A map mode may turn an axis round (y up in the metric modes, a negative extent); the text
    // itself still reads upright and left to right on the picture, so such an axis is turned
    // back around the reference point.
    const QTransform& axes = painter_.transform();
    if (axes.m12() == 0 && axes.m21() == 0) {
        painter_.scale(axes.m11() < 0 ? -1 : 1, axes.m22() < 0 ? -1 : 1);
    }
    // Escapement turns counter-clockwise on a y-up device; in logical y-down units that is
    // a negative angle.
    if (dc_.escapement != 0) painter_.rotate(-dc_.escapement);
    const QRectF cell(std::min(dx, dx + width), dy - ascent, std::abs(width), ascent + descent);
    spendOn(painter_.transform().mapRect(cell));
    if (dc_.opaqueBackground) painter_.fillRect(cell, dc_.bkColour);
    // The text is filled as the outline of its glyphs. Qt's cached glyph images are made for a
    // transform judged by its area alone, and a file's map mode can stretch one axis a
    // thousandfold and turn it: the glyph renderer then reads memory it never got.
    QPainterPath outline;
    if (ownAdvances) {
        // Each character where the file puts it; a character that takes two units (a pair of
        // surrogates) is drawn at the first's place.
        double x = dx;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QPainterPath glyph;
            glyph.addText(0, 0, dc_.font, text.mid(i, length));
            outline.addPath(QTransform(sx, 0, 0, sy, x, dy).map(glyph));
            for (qsizetype k = 0; k < length; ++k)
                x += run.advances[static_cast<std::size_t>(i + k)];
            i += length - 1;
        }
    } else {
        QPainterPath line;
        line.addText(0, 0, dc_.font, text);
        outline = QTransform(sx, 0, 0, sy, dx, dy).map(line);
    }
    painter_.fillPath(outline, dc_.textColour);
    painter_.restore();
}

}  // namespace pictures::detail
