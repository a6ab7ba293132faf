// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_exists.h"

#include <filesystem>
#include <system_error>

namespace platform {

bool fileExists(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // status follows symbolic links: a link to a file counts, while a dangling link or any lookup
    // error gives false.
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace platform
