// The settings as the game holds them while it runs: the lines of Config.ini, addressed by
// line number alone. A line's key is its text before the first "=", its value the text after it
// (the whole line when it has no "="). Lines are single-byte text kept exactly as read. The file
// is read at start-up and by "Отмена", and written only by "Выход" and "Применить".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace settings {

class ConfigList {
public:
    // Replaces every line by the file's; if it cannot be read the list stays as it was and
    // "Cannot open file %s" is raised with the path as given.
    void LoadConfig(const std::string& path);
    // Writes every line followed by CR LF, replacing the file; "Cannot create file %s" on failure.
    void SaveConfig(const std::string& path) const;

    // The value of line n (1-based). An empty list gives "" for any n; beyond the end of a
    // non-empty list raises "List index out of bounds (n - 1)".
    std::string ReadConfigLine(int n) const;
    // Stores the value into line n, keeping its key. An empty list gets "=" + value as its only
    // line, whatever n is; beyond the end of a non-empty list raises the list-index error.
    void WriteConfigLine(int n, std::string_view value);

    // Line n's value converted by the integer rules; raises the conversion error.
    std::int32_t ReadConfigInt(int n) const;

    const platform::Lines& lines() const { return lines_; }
    void setLines(platform::Lines lines) { lines_ = std::move(lines); }

private:
    std::size_t slot(int n) const;

    platform::Lines lines_;
};

}  // namespace settings
