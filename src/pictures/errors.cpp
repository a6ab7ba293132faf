// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/errors.h"

#include <string>

namespace pictures {

// The extension goes between "(." and ")", so "bmpx" gives "Unknown picture file extension
// (.bmpx)"; an empty one leaves "(.)".
platform::Error unknownPictureExtension(std::string_view extension) {
    return platform::Error("Unknown picture file extension (." + std::string(extension) + ")");
}

platform::Error invalidBitmap() {
    return platform::Error("Bitmap image is not valid");
}

// The code is written in decimal after "#", so code 42 yields "JPEG error #42".
platform::Error jpegError(int messageCode) {
    return platform::Error("JPEG error #" + std::to_string(messageCode));
}

platform::Error invalidIcon() {
    return platform::Error("Icon image is not valid");
}

platform::Error invalidMetafile() {
    return platform::Error("Metafile is not valid");
}

}  // namespace pictures
