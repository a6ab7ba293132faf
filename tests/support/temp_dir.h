// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder per test, made the current directory for the test's length and removed after.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Whole-file helpers with bytes exactly as given.
void writeBytes(const std::string& path, std::string_view bytes);
std::string readBytes(const std::string& path);

}  // namespace testing_support
