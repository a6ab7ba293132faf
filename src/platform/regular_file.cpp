// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/error.h"
#include "platform/unique_fd.h"

namespace platform {

namespace {

// At most `maxBytes` bytes of the file; nothing when it holds more and `keepStart` is false.
// The buffer is sized once, from the file's size and the bound, and filled in place: nothing is
// copied or grown, so reading a file near the bound takes the bound's memory and no more. One
// byte more is asked for after it is full, to tell a file that grew past the bound.
std::optional<std::string> read(const std::string& path, std::size_t maxBytes, bool keepStart) {
    // O_NONBLOCK keeps the open of a FIFO without a writer from waiting; it is refused below.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw cannotOpenFile(path);
    }
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
    if (size > maxBytes && !keepStart) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(size, maxBytes)), '\0');
    std::size_t filled = 0;
    auto readInto = [&](char* to, std::size_t count) {
        for (;;) {
            const ssize_t n = ::read(fd.get(), to, count);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw cannotOpenFile(path);
            return static_cast<std::size_t>(n);
        }
    };
    while (filled < bytes.size()) {
        const std::size_t n = readInto(bytes.data() + filled, bytes.size() - filled);
        if (n == 0) break;  // shorter than it was: what there is
        filled += n;
    }
    bytes.resize(filled);
    if (filled < maxBytes) {
        // The file may have grown since its size was taken: what follows is read in small
        // pieces up to the bound, the string growing as strings do (a rare case).
        char piece[64 * 1024];
        for (;;) {
            const std::size_t n = readInto(piece, sizeof piece);
            if (n == 0) return bytes;
            const std::size_t room = maxBytes - bytes.size();
            if (n > room) {
                if (!keepStart) return std::nullopt;
                bytes.append(piece, room);
                return bytes;
            }
            bytes.append(piece, n);
        }
    }
    if (keepStart) return bytes;
    char extra = 0;
    if (readInto(&extra, 1) != 0) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
    return read(path, maxBytes, false);
}

std::string readFileStart(const std::string& path, std::size_t maxBytes) {
    return *read(path, maxBytes, true);
}

}  // namespace platform
