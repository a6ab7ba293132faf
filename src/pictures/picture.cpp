#include "pictures/picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "pictures/decoders.h"
#include "pictures/errors.h"
#include "platform/unique_fd.h"

namespace pictures {

namespace {

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// No decoder needs more bytes than this: a bitmap that fills the pixel budget, with its headers.
constexpr std::int64_t kMaxFileBytes = kMaxDecodedBytes + (1 << 20);

using Fd = platform::UniqueFd;

// The whole file, or "Cannot open file %s". Only regular files are read, so a FIFO or a device
// named like a picture cannot hang the game.
std::vector<std::uint8_t> readFile(const std::string& path, Kind kind) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw platform::cannotOpenFile(path);
    }
    if (info.st_size > kMaxFileBytes) {
        switch (kind) {
            case Kind::Bitmap:
                throw invalidBitmap();
            case Kind::Icon:
                throw invalidIcon();
            case Kind::Metafile:
                throw invalidMetafile();
            default:
                break;  // a JPEG this large still decodes; the decoder judges
        }
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<std::int64_t>(info.st_size, kMaxFileBytes)));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw platform::cannotOpenFile(path);
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (static_cast<std::int64_t>(bytes.size()) > kMaxFileBytes) break;
    }
    return bytes;
}

Picture decode(std::string_view name, Kind kind, std::span<const std::uint8_t> bytes, QSize area,
               std::int64_t maxBytes = kMaxDecodedBytes) {
    maxBytes = std::min(maxBytes, kMaxDecodedBytes);
    switch (kind) {
        case Kind::Bitmap: {
            Picture bitmap{detail::decodeBitmap(bytes, maxBytes), kind};
            // The header has just been read whole by the decoder.
            bitmap.twoColour = detail::readDibHeader(bytes, 14).bitCount == 1;
            return bitmap;
        }
        case Kind::Jpeg:
            return {detail::decodeJpeg(bytes, area, maxBytes), kind};
        case Kind::Icon:
            return {detail::decodeIcon(bytes, maxBytes), kind};
        case Kind::Metafile:
            break;
    }
    if (lowerAscii(extensionOf(name)) == "wmf")
        return {detail::decodeWmf(bytes, area, maxBytes), kind};
    return {detail::decodeEmf(bytes, area, maxBytes), kind};
}

}  // namespace

std::string extensionOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

Kind kindOf(std::string_view path) {
    const std::string extension = extensionOf(path);
    const std::string lower = lowerAscii(extension);
    if (lower == "bmp") return Kind::Bitmap;
    if (lower == "jpg" || lower == "jpeg") return Kind::Jpeg;
    if (lower == "ico") return Kind::Icon;
    if (lower == "emf" || lower == "wmf") return Kind::Metafile;
    throw unknownPictureExtension(extension);
}

Picture loadPicture(const std::string& path, QSize area) {
    const Kind kind = kindOf(path);
    const std::vector<std::uint8_t> bytes = readFile(path, kind);
    return decode(path, kind, bytes, area);
}

Picture decodePicture(std::string_view fileName, std::span<const std::uint8_t> bytes, QSize area,
                      std::int64_t maxBytes) {
    return decode(fileName, kindOf(fileName), bytes, area, maxBytes);
}

}  // namespace pictures
