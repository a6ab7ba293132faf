// The game's text is single-byte Windows-1251, as in its settings file and saved puzzles; the
// screen and the file system speak UTF-8. These two conversions are the only bridge.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string cp1251ToUtf8(std::string_view bytes);

// Characters without a Windows-1251 byte become "?".
std::string utf8ToCp1251(std::string_view utf8);

}  // namespace platform
