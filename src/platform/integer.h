// SPDX-License-Identifier: GPL-3.0-or-later
// Integer conversion of setting values: leading blanks, an optional sign, then decimal digits,
// or hexadecimal digits after "$" or "0x". Anything else, an empty text and trailing blanks
// included, raises "'%s' is not a valid integer value".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The value, or nothing when the text is not an integer. Decimal values must lie in the signed
// 32-bit range; hexadecimal ones may use all 32 bits ("$FFFFFFFF" is -1).
std::optional<std::int32_t> tryStrToInt(std::string_view text) noexcept;

// As tryStrToInt, raising the conversion error. The text is single-byte (Windows-1251) as the
// settings file holds it; the error shows it decoded.
std::int32_t StrToInt(std::string_view text);

}  // namespace platform
