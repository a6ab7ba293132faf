#include "settings/config_list.h"

#include "platform/error.h"
#include "platform/integer.h"

namespace settings {

void ConfigList::LoadConfig(const std::string& path) {
    lines_ = platform::readTextFile(path);
}

void ConfigList::SaveConfig(const std::string& path) const {
    platform::writeTextFile(path, lines_);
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

void ConfigList::WriteConfigLine(int n, std::string_view value) {
    if (lines_.empty()) {
        lines_.push_back("=" + std::string(value));
        return;
    }
    std::string& line = lines_[slot(n)];
    const auto equals = line.find('=');
    line = (equals == std::string::npos ? std::string() : line.substr(0, equals)) + "=" +
           std::string(value);
}

std::int32_t ConfigList::ReadConfigInt(int n) const {
    return platform::StrToInt(ReadConfigLine(n));
}

}  // namespace settings
