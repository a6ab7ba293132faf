// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picture.h"

#include <algorithm>
#include <new>
#include <optional>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "pictures/decoders.h"
#include "pictures/errors.h"
#include "platform/regular_file.h"

namespace pictures {

namespace {

// Each extension the loader knows, the kind of picture it names, the decoder, and the error for
// a file that is not that kind of picture. A JPEG has no such error of its own: libjpeg's
// message numbers tell what is wrong with it.
struct Format {
    std::string_view extension;  // lower case
    Kind kind;
    detail::Decoder decode;
    platform::Error (*invalid)();
};

constexpr Format kFormats[] = {
    {"bmp", Kind::Bitmap, detail::decodeBitmap, invalidBitmap},
    {"jpg", Kind::Jpeg, detail::decodeJpeg, nullptr},
    {"jpeg", Kind::Jpeg, detail::decodeJpeg, nullptr},
    {"ico", Kind::Icon, detail::decodeIcon, invalidIcon},
    {"emf", Kind::Metafile, detail::decodeEmf, invalidMetafile},
    {"wmf", Kind::Metafile, detail::decodeWmf, invalidMetafile},
};

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The format for a path's extension; raises "Unknown picture file extension (.%s)".
const Format& formatOf(std::string_view path) {
    const std::string extension = extensionOf(path);
    const std::string lower = lowerAscii(extension);
    for (const Format& format : kFormats) {
        if (format.extension == lower) return format;
    }
    throw unknownPictureExtension(extension);
}

// No decoder needs more bytes than this: a bitmap that fills the pixel budget, with its headers.
// A JPEG that large would hold a picture of the whole budget at the best quality many times over.
constexpr std::size_t kMaxFileBytes = kMaxDecodedBytes + (1 << 20);

// The kind's error for a picture that cannot be decoded for its size: a file too large for any
// picture of its kind, or a decode that ran out of memory. libjpeg has no message for a file too
// large; its message for a picture too large says what is wrong.
platform::Error tooLarge(const Format& format, int jpegCode = JERR_IMAGE_TOO_BIG) {
    return format.invalid ? format.invalid() : jpegError(jpegCode);
}

// The whole file, or "Cannot open file %s". A file larger than any picture of its kind is
// refused with the kind's error, judged by its size before its bytes are read.
std::string readFile(const std::string& path, const Format& format) {
    std::optional<std::string> bytes = platform::readWholeFile(path, kMaxFileBytes);
    if (!bytes) throw tooLarge(format);
    return std::move(*bytes);
}

// A picture decoded at its own size (a PNG icon, a JPEG at its smallest scale) stretched to
// the area as the area would stretch it, so no more than the area's pixels are kept.
QImage fitted(QImage image, QSize area) {
    if (area.isEmpty() || image.size() == area || image.isNull()) return image;
    return image.scaled(area, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

Picture decode(const Format& format, std::span<const std::uint8_t> bytes, QSize area,
               Limits limits) {
    limits.maxBytes = std::min(limits.maxBytes, kMaxDecodedBytes);
    try {
        Picture picture{{}, format.kind};
        if (format.kind == Kind::Bitmap) {
            picture.image = detail::decodeBitmap(bytes, area, limits, &picture.key);
            // The header has just been read whole by the decoder.
            picture.twoColour = detail::readDibHeader(bytes, 14).bitCount == 1;
            if (picture.twoColour) picture.key = qRgb(255, 255, 255);
        } else {
            picture.image = format.decode(bytes, area, limits);
            if (format.kind == Kind::Icon) picture.image = fitted(std::move(picture.image), area);
            if (!picture.image.isNull()) {
                picture.key = picture.image.pixel(0, picture.image.height() - 1);
            }
        }
        return picture;
    } catch (const detail::Malformed&) {
        if (format.invalid) throw format.invalid();
        throw;  // the JPEG decoder raises its own errors
    } catch (const std::bad_alloc&) {
        // Out of memory is one more picture that cannot be decoded.
        throw tooLarge(format, JERR_OUT_OF_MEMORY);
    }
}

}  // namespace

std::string extensionOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

Kind kindOf(std::string_view path) {
    return formatOf(path).kind;
}

Picture loadPicture(const std::string& path, QSize area) {
    const Format& format = formatOf(path);
    const std::string bytes = readFile(path, format);
    return decode(format, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, area,
                  {});
}

Picture decodePicture(std::string_view fileName, std::span<const std::uint8_t> bytes, QSize area,
                      const Limits& limits) {
    return decode(formatOf(fileName), bytes, area, limits);
}

}  // namespace pictures
