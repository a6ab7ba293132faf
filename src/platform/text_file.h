// SPDX-License-Identifier: GPL-3.0-or-later
// Whole text files as lists of single-byte lines: the settings file and the saved puzzles.
// Reading: CR LF, a lone CR and a lone LF each end a line; a break at the very end adds no empty
// line; a NUL byte ends the text. Bytes are kept as they are. Writing: every line, the last one
// included, is followed by CR LF. This is the one writer of every file the game writes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace platform {

using Lines = std::vector<std::string>;

Lines splitLines(std::string_view text);
std::string joinLines(const Lines& lines);

// Reading stops at the first NUL and never waits for data. Anything but a regular file (a
// folder, a FIFO, a device), a file over kMaxTextFileBytes and one of more than
// kMaxTextFileLines lines cannot be read: "Cannot open file %s" with the path as given. The two
// bounds keep the lines of any accepted file well under 64 MiB in memory; a text past either of
// them raises TextTooLarge, so a reader that expects a few lines can tell it from a file that
// cannot be read at all.
Lines readTextFile(const std::string& path);
class TextTooLarge : public Error {
public:
    using Error::Error;
};
inline constexpr std::size_t kMaxTextFileBytes = 16u << 20;
inline constexpr std::size_t kMaxTextFileLines = 1u << 18;

// Writes the lines as the file at `path`, so that the player's file is never lost or moved:
//  - a symbolic link (also a dangling one) is followed and the file it names is written; the
//    link stays;
//  - normally the text goes to a temporary file with a short name in the same folder, which is
//    flushed, given the old file's mode, owner, group and extended attributes, and renamed over
//    it; the folder is flushed after. A new file gets 0666 less the umask;
//  - where that would change the file (more than one hard link, an owner or attribute that
//    cannot be kept) or the temporary file cannot be made or filled (a read-only folder, no free
//    inodes, no room for a second copy), the file is rewritten where it stands;
//  - a file marked read-only (no write permission for anyone) is left alone, even by root, and
//    so is anything that is not a regular file, and text the reader would refuse (over either
//    bound above);
//  - a size limit (SIGXFSZ) is an ordinary failure, not the end of the game;
//  - temporary files this writer left in that folder when a game was killed mid-write (its
//    name pattern, this user's, their writer gone or over a minute old) are removed first;
//  - a rewrite in place that is cut short leaves either the old text, the new text followed by
//    NULs (which the reader ends at the first NUL), or, killed within the one write itself, the
//    start of the new text over the old.
// A failure leaves no temporary file and raises "Cannot create file %s" with the path as given.
void writeTextFile(const std::string& path, const Lines& lines);

// For tests only: replaces the generator of temporary names (the last path component) so that a
// test can occupy that name; an empty function restores the random one.
void setTemporaryNameForTesting(std::function<std::string()> name);

}  // namespace platform
