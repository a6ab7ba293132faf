// Byte builders for the enhanced and Windows metafiles the tests make by hand.
#pragma once

#include <string>
#include <vector>

#include "bytes.h"

namespace metafile_bytes {

using picture_bytes::u16;
using picture_bytes::u32;

inline std::string i32(std::int32_t value) {
    return u32(static_cast<std::uint32_t>(value));
}
inline std::string i16(std::int32_t value) {
    return u16(static_cast<std::uint32_t>(value) & 0xFFFF);
}

// An EMF record: type, size (8 + the parameters unless given), parameters.
inline std::string emfRecord(std::uint32_t type, const std::string& params,
                             std::int64_t size = -1) {
    return u32(type) + u32(static_cast<std::uint32_t>(size < 0 ? 8 + params.size() : size)) +
           params;
}

struct EmfFrame {
    std::int32_t left = 0, top = 0, right = 2540, bottom = 2540;  // 0.01 mm: 96 pixels a side
};

// Header (a device of 960 pixels in 254 mm, 96 dots an inch, so that logical units are pixels
// of the picture at its own size), the records, the end record.
inline std::string emfFile(const std::vector<std::string>& records, EmfFrame frame = {},
                           std::uint16_t handles = 8) {
    std::string body;
    for (const std::string& record : records) body += record;
    body += emfRecord(14, u32(0) + u32(0) + u32(20));
    const std::size_t total = 88 + body.size();
    const std::string header =
        u32(1) + u32(88) + i32(0) + i32(0) + i32(0) + i32(0) + i32(frame.left) + i32(frame.top) +
        i32(frame.right) + i32(frame.bottom) + u32(0x464D4520) + u32(0x10000) +
        u32(static_cast<std::uint32_t>(total)) +
        u32(static_cast<std::uint32_t>(records.size() + 2)) + u16(handles) + u16(0) + u32(0) +
        u32(0) + u32(0) + i32(960) + i32(960) + i32(254) + i32(254);
    return header + body;
}

// A WMF record: size in 16-bit words, function, parameters.
inline std::string wmfRecord(std::uint16_t function, const std::string& params) {
    return u32(static_cast<std::uint32_t>((6 + params.size()) / 2)) + u16(function) + params;
}

struct WmfBox {
    std::int16_t left = 0, top = 0, right = 96, bottom = 96;
    std::uint16_t unitsPerInch = 96;
};

// The placeable header with its checksum (unless one is given), the header, the records, the end.
inline std::string wmfFile(const std::vector<std::string>& records, WmfBox box = {},
                           std::uint16_t objects = 8, int checksum = -1) {
    std::string placeable = u32(0x9AC6CDD7) + u16(0) + i16(box.left) + i16(box.top) +
                            i16(box.right) + i16(box.bottom) + u16(box.unitsPerInch) + u32(0);
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < placeable.size(); i += 2) {
        sum ^= static_cast<std::uint16_t>(static_cast<std::uint8_t>(placeable[i]) |
                                          static_cast<std::uint8_t>(placeable[i + 1]) << 8);
    }
    placeable += u16(checksum < 0 ? sum : static_cast<std::uint32_t>(checksum));
    std::string body;
    for (const std::string& record : records) body += record;
    body += wmfRecord(0, "");
    const auto words = static_cast<std::uint32_t>((18 + body.size()) / 2);
    return placeable + u16(1) + u16(9) + u16(0x300) + u32(words) + u16(objects) + u32(0) + u16(0) +
           body;
}

}  // namespace metafile_bytes
