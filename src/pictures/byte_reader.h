// SPDX-License-Identifier: GPL-3.0-or-later
// Little-endian fields of a file or of one record in it, as every Windows picture format stores
// them. Each read is checked against the end of the bytes: a field that does not fit raises
// Malformed, which the loader turns into the error of the kind of picture it was reading.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pictures::detail {

using Bytes = std::span<const std::uint8_t>;

// Raised by the decoders and their helpers for bytes that are not what they should be.
struct Malformed {};

class ByteReader {
public:
    explicit ByteReader(Bytes bytes) : bytes_(bytes) {}
    std::size_t size() const { return bytes_.size(); }
    Bytes bytes() const { return bytes_; }
    bool has(std::uint64_t at, std::uint64_t count) const {
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }
    std::uint8_t u8(std::size_t at) const { return static_cast<std::uint8_t>(le(at, 1)); }
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(le(at, 2)); }
    std::int16_t i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const { return le(at, 4); }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    float f32(std::size_t at) const { return std::bit_cast<float>(u32(at)); }

private:
    std::uint32_t le(std::size_t at, std::size_t count) const {
        if (!has(at, count)) throw Malformed{};
        std::uint32_t value = 0;
        for (std::size_t i = count; i-- > 0;) value = value << 8 | bytes_[at + i];
        return value;
    }

    Bytes bytes_;
};

}  // namespace pictures::detail
