// SPDX-License-Identifier: GPL-3.0-or-later
// The game's text is single-byte Windows-1251, as in its settings file and saved puzzles; the
// screen and the file system speak UTF-8. These two conversions are the only bridge.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string cp1251ToUtf8(std::string_view bytes);

// Strict: each broken UTF-8 sequence (a stray or missing continuation byte, an overlong form, a
// surrogate, a value past U+10FFFF) becomes one "?", and the byte that broke it starts the next
// character, so no byte is swallowed. Characters without a Windows-1251 byte become "?" too.
std::string utf8ToCp1251(std::string_view utf8);

// A file path as a setting holds it (the background and board files), and back. A path that
// Windows-1251 holds exactly is stored in Windows-1251, as the settings always stored it. Any
// other path (a folder named in Chinese, an emoji, bytes that are not UTF-8) is stored as the
// marker EF BB BF (the UTF-8 byte-order mark; "п»ї" in Windows-1251) followed by the path's own
// bytes unchanged. A path that itself begins with "п»ї" is stored marked as well, so a stored
// value always reads back as the path that was stored.
std::string pathToSetting(std::string_view utf8Path);
std::string pathFromSetting(std::string_view stored);
inline constexpr std::string_view kUtf8PathMarker = "\xEF\xBB\xBF";

}  // namespace platform
