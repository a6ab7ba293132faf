// SPDX-License-Identifier: GPL-3.0-or-later
// The bounded reader of files the player names: only regular files, never past the bound.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/regular_file.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace {

using testing_support::errorOf;
using testing_support::TempDir;
using testing_support::writeBytes;

TEST(RegularFile, AnythingButARegularFileCannotBeOpenedByEitherReader) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder");
    // Missing, a folder, a FIFO without a writer (must not hang), an endless device.
    for (const std::string& path :
         {dir.file("missing"), dir.file("folder"), dir.file("fifo"), std::string("/dev/zero")}) {
        EXPECT_EQ(errorOf([&] { platform::readWholeFile(path, 16); }), "Cannot open file " + path);
        EXPECT_EQ(errorOf([&] { platform::readFileStart(path, 16); }), "Cannot open file " + path);
    }
}

// Sizes about the bound, and past the reader's 64 KiB pieces so a read that crosses the bound
// in the middle of a piece is met too.
TEST(RegularFile, TheWholeFileUpToTheBoundAndOnlyTheStartPastIt) {
    TempDir dir;
    constexpr std::size_t kBound = 100'000;
    for (const std::size_t size : {std::size_t{0}, kBound - 1, kBound, kBound + 1, 3 * kBound}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
        writeBytes(dir.file("f"), bytes);
        const auto whole = platform::readWholeFile(dir.file("f"), kBound);
        if (size <= kBound) {
            EXPECT_EQ(whole, bytes) << size;
        } else {
            EXPECT_EQ(whole, std::nullopt) << size;
        }
        EXPECT_EQ(platform::readFileStart(dir.file("f"), kBound), bytes.substr(0, kBound)) << size;
    }
}

}  // namespace
