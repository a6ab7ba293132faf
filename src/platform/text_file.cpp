// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/error.h"
#include "platform/regular_file.h"
#include "platform/unique_fd.h"

namespace platform {

namespace {
// Calls `line` with each line of the text, by the reading rules of the header.
template <typename LineSink>
void eachLine(std::string_view text, LineSink&& line) {
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        line(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) line(text.substr(start));
}
}  // namespace

Lines splitLines(std::string_view text) {
    Lines lines;
    eachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string joinLines(const Lines& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) text.append(line).append("\r\n");
    return text;
}

namespace {
namespace fs = std::filesystem;

using Fd = UniqueFd;

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Past the file-size limit the kernel would end the game with SIGXFSZ; ignored, the write
// fails with EFBIG like any other.
void ignoreFileSizeSignal() {
    static const bool ignored = [] {
        struct sigaction action {};
        action.sa_handler = SIG_IGN;
        ::sigemptyset(&action.sa_mask);
        return ::sigaction(SIGXFSZ, &action, nullptr) == 0;
    }();
    (void)ignored;
}

std::function<std::string()>& temporaryNameOverride() {
    static std::function<std::string()> name;
    return name;
}

// ".sudoku-", six random letters or digits, "." and the writer's process id: at most 26 bytes
// whatever the file's own name. The id tells a later write whether the writer still runs.
std::string temporaryName() {
    if (const auto& name = temporaryNameOverride()) return name();
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<unsigned> counter{0};
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        unsigned long mix = static_cast<unsigned long>(::time(nullptr)) * 2654435761u ^
                            static_cast<unsigned long>(::getpid()) << 16 ^ counter++;
        for (auto& b : bytes) b = static_cast<unsigned char>(mix >>= 5);
    }
    std::string name = ".sudoku-";
    for (const auto b : bytes) name += kAlphabet[b % (sizeof kAlphabet - 1)];
    return name + "." + std::to_string(::getpid());
}

// A temporary file of this writer, left by a game that was killed between making it and renaming
// it: the name as temporaryName makes it (or without the id, as earlier versions did), a regular
// file of this user, and either its writer no longer runs or it is over a minute old (no write
// takes that long; an id may have been given to another process since).
bool isLeftover(const std::string& name, const struct stat& info) {
    constexpr std::string_view kPrefix = ".sudoku-";
    if (!name.starts_with(kPrefix) || name.size() < kPrefix.size() + 6) return false;
    for (std::size_t i = kPrefix.size(); i < kPrefix.size() + 6; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    const std::string_view rest = std::string_view(name).substr(kPrefix.size() + 6);
    long id = 0;
    if (!rest.empty()) {
        if (rest[0] != '.' || rest.size() < 2 || rest.size() > 11) return false;
        for (const char c : rest.substr(1)) {
            if (c < '0' || c > '9') return false;
            id = id * 10 + (c - '0');
        }
    }
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) return false;
    const bool old = ::time(nullptr) - info.st_mtime > 60;
    const bool writerGone =
        id > 0 && id != ::getpid() && ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
    return old || writerGone;
}

// Removes the leftovers (see isLeftover) in the folder a file is about to be written in. Best
// effort: a folder that cannot be read or a file that cannot be removed is left as it is.
void removeLeftovers(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(".sudoku-")) continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) == 0 && isLeftover(name, info)) {
            ::unlink(it->path().c_str());
        }
    }
}

// The file a chain of symbolic links ends at, which need not exist; nothing for a loop.
std::optional<fs::path> followLinks(const std::string& path) {
    fs::path current(path);
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1,
                           '\0');
        for (;;) {
            const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
            if (n < 0) return std::nullopt;
            if (static_cast<std::size_t>(n) < target.size()) {
                target.resize(static_cast<std::size_t>(n));
                break;
            }
            target.resize(target.size() * 2);
        }
        const fs::path next(target);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return std::nullopt;
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

void flushFolder(const fs::path& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());  // best effort: the rename itself has been done
}

// The names of the extended attributes (ACLs among them) of a file, or of an open one.
std::optional<std::vector<std::string>> attributeNames(const fs::path* file, int fd) {
    for (;;) {
        const ssize_t size =
            file ? ::llistxattr(file->c_str(), nullptr, 0) : ::flistxattr(fd, nullptr, 0);
        if (size < 0 && (errno == ENOTSUP || errno == ENOSYS)) return std::vector<std::string>{};
        if (size < 0) return std::nullopt;
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t got = file ? ::llistxattr(file->c_str(), list.data(), list.size())
                                 : ::flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;  // grew meanwhile
        if (got < 0) return std::nullopt;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < static_cast<std::size_t>(got);) {
            const std::size_t end = list.find('\0', i);
            if (end == std::string::npos) break;
            names.push_back(list.substr(i, end - i));
            i = end + 1;
        }
        return names;
    }
}

// Gives the open temporary file exactly the extended attributes the old file has.
bool copyAttributes(const fs::path& from, int to) {
    const auto wanted = attributeNames(&from, -1);
    const auto present = attributeNames(nullptr, to);
    if (!wanted || !present) return false;
    for (const auto& name : *present) {
        if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
            ::fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    for (const auto& name : *wanted) {
        const ssize_t size = ::lgetxattr(from.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) return false;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::lgetxattr(from.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0) return false;
        value.resize(static_cast<std::size_t>(got));
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    return true;
}

// Owner and group first (a change of owner clears the set-id bits), then the attributes, then
// the mode; true only when the temporary file ends up with all of them.
bool keepOwnerAndMode(int fd, const fs::path& target, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        return false;
    }
    if (!copyAttributes(target, fd) || ::fchmod(fd, old.st_mode & 07777) != 0) return false;
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

enum class Outcome { Written, RewriteInPlace, Failed };

Outcome writeThroughTemporary(const fs::path& target, const struct stat* old,
                              std::string_view text) {
    const fs::path folder = folderOf(target);
    fs::path temporary;
    int raw = -1;
    // A new file is made with 0666 so that the umask (or the folder's default ACL) applies
    // exactly as to any new file; over an old file the temporary stays private until it has
    // the old file's mode.
    for (int attempt = 0; attempt < 8 && raw < 0; ++attempt) {
        temporary = folder / temporaryName();
        raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     old ? 0600 : 0666);
        if (raw < 0 && errno != EEXIST) break;
    }
    if (raw < 0) return Outcome::RewriteInPlace;
    Fd fd(raw);
    const auto giveUp = [&](Outcome outcome) {
        ::unlink(temporary.c_str());
        return outcome;
    };
    if (old && !keepOwnerAndMode(fd.get(), target, *old)) return giveUp(Outcome::RewriteInPlace);
    if (!writeAll(fd.get(), text) || ::fsync(fd.get()) != 0 || !fd.close()) {
        // Without room for a second copy the old file's own blocks still take the text.
        const bool full = errno == ENOSPC || errno == EDQUOT;
        return giveUp(full && old ? Outcome::RewriteInPlace : Outcome::Failed);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) return giveUp(Outcome::RewriteInPlace);
    flushFolder(folder);
    return Outcome::Written;
}

// What a plain truncating write does, done so that the old blocks are written over before the
// file is cut to length. Room for a longer text is taken first, so a full disk fails before any
// old byte is touched. A shorter text is written followed by NULs up to the old length, in the
// same write, before the file is cut: a game killed before the cut leaves the new text and NULs,
// which the reader ends at the first NUL, never the new text followed by the old one's tail.
bool rewriteInPlace(const fs::path& target, std::string_view text) {
    // O_NONBLOCK: should a FIFO have taken the file's place, the open fails instead of waiting.
    Fd fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const auto length = static_cast<off_t>(text.size());
    if (length > info.st_size && ::posix_fallocate(fd.get(), 0, length) != 0) {
        // Cut off whatever was added; the old bytes are whole either way, and the write has
        // failed already, so a failure here changes nothing for the caller.
        if (::ftruncate(fd.get(), info.st_size) != 0) return false;
        return false;
    }
    std::string padded;
    if (length < info.st_size) {
        padded.reserve(static_cast<std::size_t>(info.st_size));
        padded.append(text);
        padded.resize(static_cast<std::size_t>(info.st_size), '\0');
        text = padded;
    }
    return writeAll(fd.get(), text) && ::ftruncate(fd.get(), length) == 0 &&
           ::fsync(fd.get()) == 0 && fd.close();
}
}  // namespace

Lines readTextFile(const std::string& path) {
    // One byte past the bound tells a text that is too long; a NUL ends the text before it.
    std::string text = readFileStart(path, kMaxTextFileBytes + 1);
    if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    if (text.size() > kMaxTextFileBytes) throw TextTooLarge(cannotOpenFile(path).what());
    std::size_t count = 0;
    eachLine(text, [&](std::string_view) { ++count; });
    if (count > kMaxTextFileLines) throw TextTooLarge(cannotOpenFile(path).what());
    Lines lines;
    lines.reserve(count);
    eachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void writeTextFile(const std::string& path, const Lines& lines) {
    ignoreFileSizeSignal();
    // Never write what the reader would refuse: the next start would lose every setting.
    if (lines.size() > kMaxTextFileLines) throw cannotCreateFile(path);
    const std::string text = joinLines(lines);
    if (text.size() > kMaxTextFileBytes) throw cannotCreateFile(path);

    const auto target = followLinks(path);
    if (!target) throw cannotCreateFile(path);
    struct stat old {};
    const bool exists = ::lstat(target->c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0 ||
                   ::access(target->c_str(), W_OK) != 0)) {
        throw cannotCreateFile(path);
    }
    removeLeftovers(folderOf(*target));
    const Outcome outcome = exists && old.st_nlink > 1
                                ? Outcome::RewriteInPlace
                                : writeThroughTemporary(*target, exists ? &old : nullptr, text);
    if (outcome == Outcome::Written) return;
    if (outcome == Outcome::Failed || !rewriteInPlace(*target, text)) throw cannotCreateFile(path);
}

void setTemporaryNameForTesting(std::function<std::string()> name) {
    temporaryNameOverride() = std::move(name);
}

}  // namespace platform
