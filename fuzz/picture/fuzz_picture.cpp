// The picture loader on any bytes. The first byte picks the file name's extension (and so the
// decoder: the contents never choose it) and whether the picture is fitted to the background
// area, as the game loads it, or decoded at its own size, as picture_probe does. The rest is the
// file. Every outcome must be a picture within the pixel budget or one of the game's errors.
// The budget is 16 MiB here rather than the game's 256, so that headers claiming huge pictures
// stay quick; the checks that enforce it are the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "pictures/picture.h"
#include "platform/error.h"

constexpr std::int64_t kBudget = std::int64_t{16} << 20;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kNames[] = {"f.bmp", "f.jpg", "f.ico", "F.JPEG", "f.emf", "f.gif"};
    const std::size_t choice = data[0] % 6;
    const QSize area = (data[0] / 6) % 2 ? QSize(489, 383) : QSize();
    try {
        const pictures::Picture picture =
            pictures::decodePicture(kNames[choice], std::span(data + 1, size - 1), area, kBudget);
        const QImage& image = picture.image;
        if (image.isNull() || std::int64_t{image.width()} * image.height() * 4 > kBudget) {
            std::abort();
        }
    } catch (const platform::Error&) {
        // refused with the game's error: fine
    }
    return 0;
}
