// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_compare.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace picture_compare {

namespace {

// Painting onto an opaque white RGB32 canvas drops the alpha, so a transparent pixel and a white
// one compare alike. It also gives inkOf and blurred the 32-bit layout they read each scanline as
// QRgb from, whatever format came in.
QImage overWhite(const QImage& image) {
    QImage result(image.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(0, 0, image);
    return result;
}

using Mask = std::vector<unsigned char>;

// A pixel is ink when its darkest channel is more than kInkThreshold below 255. For example,
// (255,255,200) gives 55 and is ink, while (240,240,240) gives 15 and is not.
Mask inkOf(const QImage& image) {
    Mask mask(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int far = 255 - std::min({qRed(row[x]), qGreen(row[x]), qBlue(row[x])});
            mask[static_cast<std::size_t>(y) * image.width() + x] = far > kInkThreshold;
        }
    }
    return mask;
}

// Every pixel within `reach` (a square) of a set pixel is set.
Mask dilated(const Mask& mask, int width, int height, int reach) {
    // The square is made in two passes: each row's horizontal OR into `across`, then each column's
    // vertical OR of `across`. Together these equal a (2*reach+1)-sided square, and each inner
    // loop stops at the first set pixel.
    Mask across(mask.size()), result(mask.size());
    const auto at = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool any = false;
            for (int d = std::max(0, x - reach); d <= std::min(width - 1, x + reach) && !any; ++d)
                any = mask[at(d, y)];
            across[at(x, y)] = any;
        }
    }
    // This pass reads only `across`, so it can write `result` without disturbing its own input.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool any = false;
            for (int d = std::max(0, y - reach); d <= std::min(height - 1, y + reach) && !any; ++d)
                any = across[at(x, d)];
            result[at(x, y)] = any;
        }
    }
    return result;
}

// A box blur of each channel, as three planes of floats.
std::vector<float> blurred(const QImage& image, int radius) {
    // Separable box blur. Each average divides by the samples actually inside the picture, so
    // edges use fewer samples. For example, at x=0 with radius 3 only x=0..3 count, giving n=4.
    const int w = image.width(), h = image.height();
    std::vector<float> planes(static_cast<std::size_t>(w) * h * 3), across(planes.size());
    const auto at = [w](int x, int y, int c) {
        return (static_cast<std::size_t>(y) * w + x) * 3 + c;
    };
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            planes[at(x, y, 0)] = float(qRed(row[x]));
            planes[at(x, y, 1)] = float(qGreen(row[x]));
            planes[at(x, y, 2)] = float(qBlue(row[x]));
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                float sum = 0;
                int n = 0;
                for (int d = std::max(0, x - radius); d <= std::min(w - 1, x + radius); ++d, ++n)
                    sum += planes[at(d, y, c)];
                across[at(x, y, c)] = sum / float(n);
            }
        }
    }
    // The vertical pass overwrites `planes` in place, which is fine because it reads only
    // `across`.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                float sum = 0;
                int n = 0;
                for (int d = std::max(0, y - radius); d <= std::min(h - 1, y + radius); ++d, ++n)
                    sum += across[at(x, d, c)];
                planes[at(x, y, c)] = sum / float(n);
            }
        }
    }
    return planes;
}

}  // namespace

Comparison compare(const QImage& oursIn, const QImage& referenceIn) {
    const QImage ours = overWhite(oursIn), reference = overWhite(referenceIn);
    const int w = ours.width(), h = ours.height();
    // The divisor is at least 1% of the pixels and at least 1. For a 100x100 picture with 20
    // painted pixels and 10 unmatched, the mismatch is 10/100 = 0.1 rather than 0.5.
    const double floor = std::max(1.0, 0.01 * w * h);
    const Mask ourInk = inkOf(ours), referenceInk = inkOf(reference);
    const Mask nearOurs = dilated(ourInk, w, h, kReach);
    const Mask nearReference = dilated(referenceInk, w, h, kReach);
    double unmatched = 0, painted = 0;
    for (std::size_t i = 0; i < ourInk.size(); ++i) {
        // Missing and extra ink both count. A pixel that is ink in both pictures lies near both,
        // so each pixel adds at most 1 and inkMismatch stays within 0..1.
        unmatched += (ourInk[i] && !nearReference[i]) + (referenceInk[i] && !nearOurs[i]);
        painted += ourInk[i] || referenceInk[i];
    }
    Comparison result;
    result.inkMismatch = unmatched / std::max(painted, floor);

    // Colour is compared only near ink of either picture, widened by the blur radius, so large
    // white areas do not dilute the mean.
    const std::vector<float> a = blurred(ours, kBlurRadius), b = blurred(reference, kBlurRadius);
    Mask either(ourInk.size());
    for (std::size_t i = 0; i < either.size(); ++i) either[i] = ourInk[i] || referenceInk[i];
    const Mask region = dilated(either, w, h, kBlurRadius);
    double sum = 0, counted = 0;
    for (std::size_t i = 0; i < region.size(); ++i) {
        if (!region[i]) continue;
        // Each pixel adds the mean of its three channel differences. For example, blurred
        // (200,100,0) against (190,100,30) adds (10+0+30)/3, about 13.3.
        for (int c = 0; c < 3; ++c) sum += std::abs(a[i * 3 + c] - b[i * 3 + c]) / 3;
        ++counted;
    }
    result.colourDifference = sum / std::max(counted, floor);
    return result;
}

Verdict verdictOf(const Comparison& c) {
    // Both measures must be within a tier's limits, and the stricter tier is tried first.
    if (c.inkMismatch <= kLikeInk && c.colourDifference <= kLikeColour) return Verdict::Like;
    if (c.inkMismatch <= kMinorInk && c.colourDifference <= kMinorColour) return Verdict::Minor;
    return Verdict::Wrong;
}

const char* verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Like:
            return "like";
        case Verdict::Minor:
            return "minor";
        case Verdict::Wrong:
            return "wrong";
    }
    return "?";
}

// For example, 1000x500 becomes 256x128. For 5000x2, scaling gives 256x0, and expandedTo keeps it
// at 256x1.
QSize keptSize(QSize own, int box) {
    if (own.width() <= box && own.height() <= box) return own;
    return own.scaled(box, box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

namespace {
// Text key holding the drawn size. kept sets it, the PNG written by shrink stores it, and
// drawnSize reads it back.
const QString kDrawnAt = QStringLiteral("DrawnAt");
}  // namespace

// Smoothing in premultiplied form keeps the colour of transparent pixels from bleeding into their
// neighbours. The original size is recorded as "WxH", for example "640x480".
QImage kept(const QImage& drawn) {
    QImage result =
        drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(keptSize(drawn.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    result.setText(kDrawnAt, QStringLiteral("%1x%2").arg(drawn.width()).arg(drawn.height()));
    return result;
}

// If the text is missing, not two parts, or not positive, the kept size itself is used, as for a
// reference saved without it.
QSize drawnSize(const QImage& keptReference) {
    const QStringList sides = keptReference.text(kDrawnAt).split(QLatin1Char('x'));
    if (sides.size() == 2 && sides[0].toInt() > 0 && sides[1].toInt() > 0)
        return QSize(sides[0].toInt(), sides[1].toInt());
    return keptReference.size();
}

// The picture is scaled to exactly the reference's size, ignoring aspect, so compare always gets
// equal sizes even when rounding differs.
QImage keptLike(const QImage& ours, const QImage& keptReference) {
    if (ours.size() == keptReference.size()) return ours;
    return ours.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(keptReference.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// White goes only behind each picture. The grey remains in the gap and below the shorter one.
QImage sideBySide(const QImage& ours, const QImage& reference) {
    constexpr int kGap = 8;
    QImage result(ours.width() + kGap + reference.width(),
                  std::max(ours.height(), reference.height()), QImage::Format_RGB32);
    result.fill(QColor(128, 128, 128));
    QPainter painter(&result);
    painter.fillRect(QRect(QPoint(0, 0), ours.size()), Qt::white);
    painter.drawImage(0, 0, ours);
    const QPoint right(ours.width() + kGap, 0);
    painter.fillRect(QRect(right, reference.size()), Qt::white);
    painter.drawImage(right, reference);
    return result;
}

// Blank and '#' lines are skipped, and fields are padded to eight so short lines yield empty
// strings; run skips the expectation check when `expected` is empty. `kept` is true only for
// exactly "yes", fields past the eighth are ignored, and a file that cannot be opened gives an
// empty list.
std::vector<CorpusEntry> readManifest(const std::string& path) {
    std::vector<CorpusEntry> entries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t')) fields.push_back(field);
        fields.resize(std::max<std::size_t>(fields.size(), 8));
        entries.push_back({fields[0], fields[1], fields[2] == "yes", fields[3], fields[4],
                           fields[5], fields[6], fields[7]});
    }
    return entries;
}

}  // namespace picture_compare
