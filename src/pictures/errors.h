// SPDX-License-Identifier: GPL-3.0-or-later
// The errors the picture loader raises besides the platform's "Cannot open file %s". The texts
// are fixed: players and tests see exactly these words.
#pragma once

#include <string_view>

#include "platform/error.h"

namespace pictures {

// The extension as written, without its dot.
platform::Error unknownPictureExtension(std::string_view extension);
// A file that does not hold a picture of the kind its extension names.
platform::Error invalidBitmap();
platform::Error jpegError(int messageCode);  // libjpeg's message number
platform::Error invalidIcon();
platform::Error invalidMetafile();

}  // namespace pictures
