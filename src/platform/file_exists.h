// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a file is there to be loaded: something other than a folder at that path, as the
// pictures' "Файл не найден!" test wants it. A folder named like a picture does not count.
#pragma once

#include <string>

namespace platform {

bool fileExists(const std::string& path);

}  // namespace platform
