// SPDX-License-Identifier: GPL-3.0-or-later
// Little-endian byte builders for the picture files the tests and tools make by hand.
#pragma once

#include <QImage>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace picture_bytes {

inline std::string le(std::uint32_t value, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
}
inline std::string u16(std::uint32_t value) {
    return le(value, 2);
}
inline std::string u32(std::uint32_t value) {
    return le(value, 4);
}
inline std::string raw(std::initializer_list<int> values) {
    std::string bytes;
    for (const int v : values) bytes += static_cast<char>(v);
    return bytes;
}

// A 40-byte BITMAPINFOHEADER (or the first 40 bytes of a longer one, with `size` set).
inline std::string infoHeader(std::int32_t width, std::int32_t height, int bitCount,
                              std::uint32_t compression = 0, std::uint32_t coloursUsed = 0,
                              std::uint32_t size = 40, int planes = 1) {
    return u32(size) + u32(static_cast<std::uint32_t>(width)) +
           u32(static_cast<std::uint32_t>(height)) + u16(static_cast<std::uint32_t>(planes)) +
           u16(static_cast<std::uint32_t>(bitCount)) + u32(compression) + u32(0) + u32(2835) +
           u32(2835) + u32(coloursUsed) + u32(0);
}

// File header + `headers` (info header, masks, palette) + pixels; the data offset points just
// past the headers unless given.
inline std::string bitmapFile(const std::string& headers, const std::string& pixels,
                              std::int64_t dataOffset = -1) {
    const auto offset =
        static_cast<std::uint32_t>(dataOffset < 0 ? 14 + std::int64_t(headers.size()) : dataOffset);
    return "BM" + u32(static_cast<std::uint32_t>(14 + headers.size() + pixels.size())) + u32(0) +
           u32(offset) + headers + pixels;
}

inline std::span<const std::uint8_t> span(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// The picture's pixels, top row first, as 0xAARRGGBB values.
inline std::vector<QRgb> pixels(const QImage& image) {
    std::vector<QRgb> all;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) all.push_back(image.pixel(x, y));
    }
    return all;
}

}  // namespace picture_bytes
