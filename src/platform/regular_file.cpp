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
std::optional<std::string> read(const std::string& path, std::size_t maxBytes, bool keepStart) {
    // O_NONBLOCK keeps the open of a FIFO without a writer from waiting; it is refused below.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw cannotOpenFile(path);
    }
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
    if (size > maxBytes && !keepStart) return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, maxBytes)));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw cannotOpenFile(path);
        if (n == 0) return bytes;
        const std::size_t room = maxBytes - bytes.size();
        if (static_cast<std::size_t>(n) > room) {
            if (!keepStart) return std::nullopt;
            bytes.append(buffer, room);
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
    return read(path, maxBytes, false);
}

std::string readFileStart(const std::string& path, std::size_t maxBytes) {
    return *read(path, maxBytes, true);
}

}  // namespace platform
