// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file the player named, whatever it turns out to be: only a regular file is read (a
// FIFO or a device could keep the game waiting or reading for ever), and never past a bound, so
// a file that grows as it is read ends too. The text files and the picture loader read this way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// The whole file, or nothing when it holds more than `maxBytes` bytes: judged by its size before
// anything is read, and again before each piece read is kept.
std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes);

// The first `maxBytes` bytes of the file (all of a shorter one), for a reader that judges a file
// by its start.
std::string readFileStart(const std::string& path, std::size_t maxBytes);

// Both raise "Cannot open file %s" with the path as given for anything but a regular file and
// for a file that cannot be opened or read.

}  // namespace platform
