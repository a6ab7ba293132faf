// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/sampling.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace pictures::detail {

namespace {

// Past this many source pixels the indices are computed rather than asked of Qt.
constexpr int kAskQtUpTo = 1 << 20;

}  // namespace

std::vector<int> nearestSamples(int source, int target) {
    std::vector<int> samples(static_cast<std::size_t>(std::max(target, 0)));
    if (source <= 0 || target <= 0) return samples;
    if (source == target) {
        for (int i = 0; i < target; ++i) samples[static_cast<std::size_t>(i)] = i;
        return samples;
    }
    if (source <= kAskQtUpTo) {
        // Qt's own choice, read back from a row of pixels that hold their own index: the
        // rounding of its fixed-point stepping is reproduced exactly, whatever the sizes.
        QImage row(source, 1, QImage::Format_RGB32);
        auto* in = reinterpret_cast<QRgb*>(row.scanLine(0));
        for (int i = 0; i < source; ++i) in[i] = 0xFF000000u | static_cast<QRgb>(i);
        const QImage stretched =
            row.scaled(target, 1, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (stretched.width() == target) {
            const auto* out = reinterpret_cast<const QRgb*>(stretched.constScanLine(0));
            for (int i = 0; i < target; ++i) {
                samples[static_cast<std::size_t>(i)] =
                    std::min(static_cast<int>(out[i] & 0xFFFFFFu), source - 1);
            }
            return samples;
        }
    }
    // The pixel whose span holds the target pixel's centre.
    for (int i = 0; i < target; ++i) {
        const double at = std::floor((i + 0.5) * double(source) / target);
        samples[static_cast<std::size_t>(i)] = std::clamp(static_cast<int>(at), 0, source - 1);
    }
    return samples;
}

}  // namespace pictures::detail
