// SPDX-License-Identifier: GPL-3.0-or-later
// Stretching pixel for pixel: which source row or column each row or column of a stretched
// picture shows. The decoders that write a picture straight at its area's size pick their
// pixels by it, so what they give is what the area would have made of the whole picture.
#pragma once

#include <vector>

namespace pictures::detail {

// For each of `target` pixels along one side, the index of the `source` pixel it shows, as
// QImage::scaled picks it with Qt::FastTransformation; never decreasing.
std::vector<int> nearestSamples(int source, int target);

}  // namespace pictures::detail
