// SPDX-License-Identifier: GPL-3.0-or-later
// The settings as the game holds them while it runs: the lines of Config.ini, addressed by
// line number alone. A line's key is its text before the first "=", its value the text after it
// (the whole line when it has no "="). Lines are single-byte text kept exactly as read. The file
// is read at start-up and by "Отмена", and written only by "Выход" and "Применить".
#pragma once

#include <cstdint>
#include <optional>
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
    // A file that exists at the path but that the lines did not come from (start-up could not
    // read it, and no load or save since has matched the list to it) is left alone and nothing
    // is written: a list that is empty only because the file was unreadable must not wipe it.
    // A missing file is created.
    void SaveConfig(const std::string& path);

    // The value of line n (1-based). An empty list gives "" for any n; beyond the end of a
    // non-empty list raises "List index out of bounds (n - 1)".
    std::string ReadConfigLine(int n) const;
    // Stores the value into line n, keeping its key. An empty list gets "=" + value as its only
    // line, whatever n is; beyond the end of a non-empty list raises the list-index error.
    // A value holding CR, LF or NUL raises the error of checkStorable and changes nothing.
    void WriteConfigLine(int n, std::string_view value);
    // Raises "Cannot store '%s' in the settings: ..." when the value (UTF-8) holds CR, LF or
    // NUL, which would split or end its line in the file. For callers that take a value from
    // the player, to refuse it before anything else happens.
    static void checkStorable(std::string_view value);

    // A file path (UTF-8) in line n, stored so that any path comes back unchanged; see
    // platform::pathToSetting. Writing checks the path as checkStorable does.
    std::string ReadConfigPath(int n) const;
    void WriteConfigPath(int n, std::string_view utf8Path);

    // Line n's value converted by the integer rules; raises the conversion error.
    std::int32_t ReadConfigInt(int n) const;

    const platform::Lines& lines() const { return lines_; }
    // Lines that come from no file (tests).
    void setLines(platform::Lines lines) {
        lines_ = std::move(lines);
        source_.reset();
    }

private:
    std::size_t slot(int n) const;

    platform::Lines lines_;
    // The full path of the file the lines were last read from or written to.
    std::optional<std::string> source_;
};

}  // namespace settings
