// SPDX-License-Identifier: GPL-3.0-or-later
// The picture loader: turns a file the player chose (or a numbered skin) into pixels for the
// background and board areas. The file's extension alone chooses the decoder, compared without
// regard to case: bmp, jpg/jpeg, ico, emf/wmf. Any other extension is refused before the file is
// read, and a file that does not hold what its extension says is refused with that kind's error.
// The game, the picture_probe tool and the fuzz target all load through loadPicture.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pictures {

enum class Kind { Bitmap, Jpeg, Icon, Metafile };

struct Picture {
    QImage image;  // RGB32 for bitmaps and JPEG pictures, ARGB32 for icons and metafiles
    Kind kind = Kind::Bitmap;
    bool twoColour = false;  // a bitmap of one bit a pixel
    // The colour a bitmap drawn transparent leaves out: white for one of two colours, else the
    // colour of its bottom-left pixel at its own size (the decoded picture may be smaller).
    QRgb key = 0;
};

// No picture may decode to more than this many bytes of pixels (4 bytes a pixel); a header that
// claims more is refused with the kind's error before anything is allocated.
inline constexpr std::int64_t kMaxDecodedBytes = std::int64_t{256} << 20;

// What decoding one picture may cost; past either limit the file is refused with its kind's
// error. The game uses the defaults; the fuzz target and the tests lower them to stay quick.
struct Limits {
    // Bytes of pixels, at most kMaxDecodedBytes.
    std::int64_t maxBytes = kMaxDecodedBytes;
    // A metafile's drawing work, counted in pixels of roughly a nanosecond each: this many for
    // every pixel of the picture, and `drawingExtra` more (a quarter of a second for a small one).
    double drawingPerPixel = 1024;
    double drawingExtra = double(1 << 28);
};

// The extension of a path as written, without the dot ("" when there is none).
std::string extensionOf(std::string_view path);
// The kind for a path's extension; raises "Unknown picture file extension (.%s)".
Kind kindOf(std::string_view path);

// Loads the file at `path`. `area` is the size the picture will be stretched to: a bitmap or an
// icon is then decoded straight to that size, sampled pixel for pixel as an area stretches it, so a
// large one never exists at its own size; a JPEG is decoded at the smallest DCT scale that still
// covers it (the caller stretches the rest of the way), and a metafile is drawn at exactly that
// size, transparent where it paints nothing. An empty `area` decodes every picture at its own size.
// Running out of memory while decoding is the kind's error too. Raises the unknown-extension error,
// "Cannot open file %s" for a file that cannot be read, or the decoder's error ("Bitmap image is
// not valid", "JPEG error #%d", "Icon image is not valid", "Metafile is not valid").
Picture loadPicture(const std::string& path, QSize area = {});

// The same for bytes already in memory, with the kind taken from `fileName`'s extension.
Picture decodePicture(std::string_view fileName, std::span<const std::uint8_t> bytes,
                      QSize area = {}, const Limits& limits = {});

}  // namespace pictures
