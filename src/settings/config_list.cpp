// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/config_list.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/cp1251.h"
#include "platform/error.h"
#include "platform/integer.h"

namespace settings {

namespace {

// A value that would break its line in the file: UTF-8 holding a line break or a NUL.
platform::Error cannotStoreSetting(std::string_view value) {
    // The breaks are shown as C escapes: a box cannot show them, and a NUL would end the text.
    std::string shown;
    for (const char c : value) {
        shown += c == '\r'   ? std::string("\\r")
                 : c == '\n' ? std::string("\\n")
                 : c == '\0' ? std::string("\\0")
                             : std::string(1, c);
    }
    return platform::Error("Cannot store '" + shown +
                           "' in the settings: it holds a line break or NUL");
}

std::string fullPath(const std::string& path) {
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// Anything at the path, a file we cannot look at included; a dangling link is nothing.
bool somethingAt(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}
}  // namespace

void ConfigList::LoadConfig(const std::string& path) {
    lines_ = platform::readTextFile(path);
    source_ = fullPath(path);
}

void ConfigList::SaveConfig(const std::string& path) {
    const std::string full = fullPath(path);
    if (source_ != full && somethingAt(path)) return;
    platform::writeTextFile(path, lines_);
    source_ = full;
}

std::size_t ConfigList::slot(int n) const {
    if (n < 1 || static_cast<std::size_t>(n) > lines_.size()) {
        throw platform::listIndexOutOfBounds(static_cast<long long>(n) - 1);
    }
    return static_cast<std::size_t>(n - 1);
}

std::string ConfigList::ReadConfigLine(int n) const {
    if (lines_.empty()) return {};
    const std::string& line = lines_[slot(n)];
    const auto equals = line.find('=');
    return equals == std::string::npos ? line : line.substr(equals + 1);
}

void ConfigList::checkStorable(std::string_view value) {
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        throw cannotStoreSetting(value);
    }
}

void ConfigList::WriteConfigLine(int n, std::string_view value) {
    checkStorable(platform::cp1251ToUtf8(value));
    if (lines_.empty()) {
        lines_.push_back("=" + std::string(value));
        return;
    }
    std::string& line = lines_[slot(n)];
    const auto equals = line.find('=');
    line = (equals == std::string::npos ? std::string() : line.substr(0, equals)) + "=" +
           std::string(value);
}

std::string ConfigList::ReadConfigPath(int n) const {
    return platform::pathFromSetting(ReadConfigLine(n));
}

void ConfigList::WriteConfigPath(int n, std::string_view utf8Path) {
    checkStorable(utf8Path);
    WriteConfigLine(n, platform::pathToSetting(utf8Path));
}

std::int32_t ConfigList::ReadConfigInt(int n) const {
    return platform::StrToInt(ReadConfigLine(n));
}

}  // namespace settings
