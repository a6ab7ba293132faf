// Whole text files as lists of single-byte lines: the settings file and the saved puzzles.
// Reading: CR LF, a lone CR and a lone LF each end a line; a break at the very end adds no empty
// line; a NUL byte ends the text. Bytes are kept as they are. Writing: every line, the last one
// included, is followed by CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Lines = std::vector<std::string>;

Lines splitLines(std::string_view text);
std::string joinLines(const Lines& lines);

// Raises "Cannot open file %s" with the path as given. Reading stops at the first NUL and at
// kMaxTextFileBytes, and never waits for data, so a FIFO or a device cannot hang the game.
Lines readTextFile(const std::string& path);
inline constexpr std::size_t kMaxTextFileBytes = 16u << 20;

// Replaces the file atomically: the lines go to a temporary file beside it, which then takes
// the file's name. Any failure leaves the old file whole and raises "Cannot create file %s".
void writeTextFile(const std::string& path, const Lines& lines);

}  // namespace platform
