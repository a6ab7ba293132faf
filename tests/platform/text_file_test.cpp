// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/error.h"
#include "platform/random.h"
#include "platform/text_file.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace {

using platform::Lines;
using testing_support::errorOf;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

struct SplitCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

class TextFileLines : public testing::TestWithParam<SplitCase> {};

TEST_P(TextFileLines, ReadsLinesAndWritesThemBackWithCrLf) {
    const SplitCase& c = GetParam();
    TempDir dir;
    writeBytes(dir.file("in.txt"), c.bytes);
    const Lines lines = platform::readTextFile(dir.file("in.txt"));
    EXPECT_EQ(lines, c.lines);

    platform::writeTextFile(dir.file("out.txt"), lines);
    std::string expected;
    for (const auto& line : c.lines) expected += line + "\r\n";
    EXPECT_EQ(readBytes(dir.file("out.txt")), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextFileLines,
    testing::Values(SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
                    SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
                    SplitCase{"Mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                    SplitCase{"NoFinalBreak", "a\r\nb", {"a", "b"}},
                    SplitCase{"FinalBreakAddsNoLine", "a\r\n", {"a"}},
                    SplitCase{"EmptyLinesKept", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
                    SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"NulEndsText", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
                    SplitCase{"NulFirst", std::string("\0abc", 4), {}}, SplitCase{"Empty", "", {}},
                    SplitCase{
                        "BytesKept", "  k = v \t\r\n\xea\xf0\r\n", {"  k = v \t", "\xea\xf0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFileRead, AnythingButARegularFileCannotBeOpened) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // Missing, a folder, a FIFO without a writer (must not hang), a device.
    for (const std::string& path : {std::string("Config.ini"), dir.path().string(),
                                    dir.file("fifo"), std::string("/dev/zero")}) {
        EXPECT_EQ(errorOf([&] { platform::readTextFile(path); }), "Cannot open file " + path);
    }
}

TEST(TextFileRead, FilesPastEitherBoundCannotBeOpened) {
    TempDir dir;
    // One byte too many, and one line too many (line breaks alone are the costliest lines).
    writeBytes(dir.file("big"), std::string(platform::kMaxTextFileBytes + 1, 'x'));
    writeBytes(dir.file("breaks"), std::string(platform::kMaxTextFileLines + 1, '\n'));
    writeBytes(dir.file("most"), std::string(platform::kMaxTextFileLines, '\n'));
    for (const char* name : {"big", "breaks"}) {
        EXPECT_EQ(errorOf([&] { platform::readTextFile(name); }),
                  std::string("Cannot open file ") + name);
    }
    EXPECT_EQ(platform::readTextFile("most").size(), platform::kMaxTextFileLines);
}

// The kinds of file the writer meets, each built in a fresh folder, where "Config.ini" is the
// name the player gave. Files and links are made as the player would make them.
struct WriterCase {
    const char* name;
    std::function<void(const TempDir&)> make;
    bool fails;
    std::string where;  // the file that must hold the new text (or keep the old one)
    bool inPlace;       // written where it stands: same inode afterwards
    bool link;          // "Config.ini" must still be a symbolic link
};

namespace fs = std::filesystem;
const std::string kOld = "old settings\r\n";
const std::string kNew = "new\r\n";

void oldFile(const std::string& path, mode_t mode = 0644) {
    writeBytes(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// A read-only folder holding `file`. Root may still create files there, so the temporary
// name is also taken by a folder: either way the temporary file cannot be made.
void readOnlyFolder(const std::string& folder, const std::string& file) {
    fs::create_directories(folder);
    oldFile(folder + "/" + file, 0666);
    fs::create_directory(folder + "/.sudoku-taken");
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
}

ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Every file the writer may have left in a folder: none of its temporary names.
std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".sudoku-") && name != ".sudoku-taken") found.push_back(name);
    }
    return found;
}

class TextFileWriter : public testing::TestWithParam<WriterCase> {
protected:
    void SetUp() override {
        platform::setTemporaryNameForTesting([] { return std::string(".sudoku-taken"); });
    }
    void TearDown() override { platform::setTemporaryNameForTesting({}); }
};

TEST_P(TextFileWriter, WritesTheNamedFileOrLeavesItWhole) {
    const WriterCase& c = GetParam();
    TempDir dir;
    c.make(dir);
    // The taken name only matters where the case made it; elsewhere random names are used.
    if (!fs::exists(dir.path() / "ro" / ".sudoku-taken")) platform::setTemporaryNameForTesting({});
    const ino_t before = inodeOf(c.where);

    const std::string error = errorOf([] { platform::writeTextFile("Config.ini", {"new"}); });

    EXPECT_EQ(error, c.fails ? "Cannot create file Config.ini" : "no error");
    std::error_code ec;
    if (fs::is_regular_file(c.where, ec)) {
        EXPECT_EQ(readBytes(c.where), c.fails ? kOld : kNew);
    }
    if (!c.fails && c.inPlace) {
        EXPECT_EQ(inodeOf(c.where), before);
    } else if (!c.fails && before != 0) {
        EXPECT_NE(inodeOf(c.where), before);
    }
    EXPECT_EQ(fs::is_symlink(dir.file("Config.ini")), c.link);
    ::chmod(dir.file("ro").c_str(), 0755);
    EXPECT_EQ(leftovers(dir.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextFileWriter,
    testing::Values(
        WriterCase{"Plain", [](const TempDir& d) { oldFile(d.file("Config.ini")); }, false,
                   "Config.ini", false, false},
        WriterCase{"Symlink",
                   [](const TempDir& d) {
                       fs::create_directory(d.file("real"));
                       oldFile(d.file("real/settings.ini"));
                       fs::create_symlink("real/settings.ini", d.file("Config.ini"));
                   },
                   false, "real/settings.ini", false, true},
        WriterCase{"LinkToALink",
                   [](const TempDir& d) {
                       oldFile(d.file("final.ini"));
                       fs::create_symlink(d.file("final.ini"), d.file("middle.ini"));
                       fs::create_symlink("middle.ini", d.file("Config.ini"));
                   },
                   false, "final.ini", false, true},
        WriterCase{"DanglingSymlink",
                   [](const TempDir& d) {
                       fs::create_directory(d.file("real"));
                       fs::create_symlink("real/settings.ini", d.file("Config.ini"));
                   },
                   false, "real/settings.ini", false, true},
        WriterCase{"SymlinkIntoAReadOnlyFolder",
                   [](const TempDir& d) {
                       readOnlyFolder(d.file("ro"), "settings.ini");
                       fs::create_symlink("ro/settings.ini", d.file("Config.ini"));
                   },
                   false, "ro/settings.ini", true, true},
        WriterCase{"HardLinked",
                   [](const TempDir& d) {
                       oldFile(d.file("Config.ini"));
                       fs::create_hard_link(d.file("Config.ini"), d.file("other.ini"));
                   },
                   false, "other.ini", true, false},
        WriterCase{"WritableFileInAReadOnlyFolder",
                   [](const TempDir& d) {
                       readOnlyFolder(d.file("ro"), "Config.ini");
                       fs::current_path(d.file("ro"));
                   },
                   false, "Config.ini", true, false},
        WriterCase{"ReadOnlyFile", [](const TempDir& d) { oldFile(d.file("Config.ini"), 0444); },
                   true, "Config.ini", false, false},
        WriterCase{"LinkToAReadOnlyFile",
                   [](const TempDir& d) {
                       oldFile(d.file("real.ini"), 0444);
                       fs::create_symlink("real.ini", d.file("Config.ini"));
                   },
                   true, "real.ini", false, true},
        WriterCase{"Folder", [](const TempDir& d) { fs::create_directory(d.file("Config.ini")); },
                   true, "Config.ini", false, false},
        WriterCase{
            "Fifo",
            [](const TempDir& d) { ASSERT_EQ(::mkfifo(d.file("Config.ini").c_str(), 0600), 0); },
            true, "Config.ini", false, false},
        WriterCase{"LinkLoop",
                   [](const TempDir& d) { fs::create_symlink("Config.ini", d.file("Config.ini")); },
                   true, "Config.ini", false, true},
        WriterCase{"MissingFolder",
                   [](const TempDir& d) { fs::create_symlink("none/x.ini", d.file("Config.ini")); },
                   true, "none/x.ini", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFileWriterKeeps, TheOwnerGroupModeAndAttributesOfTheOldFile) {
    TempDir dir;
    oldFile(dir.file("Config.ini"), 0640);
    // Root writes a player's file: it stays the player's. Anyone else writes their own.
    const uid_t owner = ::geteuid() == 0 ? 4242 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 4343 : ::getegid();
    ASSERT_EQ(::chown(dir.file("Config.ini").c_str(), owner, group), 0);
    const bool attribute =
        ::setxattr(dir.file("Config.ini").c_str(), "user.sudoku", "kept", 4, 0) == 0;
    const ino_t before = inodeOf(dir.file("Config.ini"));

    platform::writeTextFile("Config.ini", {"new"});

    struct stat info {};
    ASSERT_EQ(::stat("Config.ini", &info), 0);
    EXPECT_EQ(readBytes("Config.ini"), kNew);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_NE(info.st_ino, before);  // the atomic way was taken
    if (attribute) {
        char value[16] = {};
        EXPECT_EQ(::getxattr("Config.ini", "user.sudoku", value, sizeof value), 4);
        EXPECT_EQ(std::string(value), "kept");
    }
}

// An access control list is an extended attribute like any other: the player who was granted
// reading keeps it. The list is written in the kernel's form: version 2, then tag, permissions
// and id for the owner, one more user, the owning group, the mask and the others.
TEST(TextFileWriterKeeps, TheAccessControlListOfTheOldFile) {
    TempDir dir;
    oldFile(dir.file("Config.ini"), 0640);
    const auto entry = [](std::uint16_t tag, std::uint16_t permissions, std::uint32_t id) {
        std::string bytes(8, '\0');
        std::memcpy(bytes.data(), &tag, 2);
        std::memcpy(bytes.data() + 2, &permissions, 2);
        std::memcpy(bytes.data() + 4, &id, 4);
        return bytes;
    };
    constexpr std::uint32_t kVersion = 2, kAnyone = 0xFFFFFFFF;
    std::string acl(reinterpret_cast<const char*>(&kVersion), 4);
    acl += entry(0x01, 6, kAnyone) + entry(0x02, 4, 4242) + entry(0x04, 4, kAnyone) +
           entry(0x10, 4, kAnyone) + entry(0x20, 0, kAnyone);
    const char* const name = "system.posix_acl_access";
    if (::setxattr(dir.file("Config.ini").c_str(), name, acl.data(), acl.size(), 0) != 0) {
        GTEST_SKIP() << "this file system keeps no access control lists";
    }
    const ino_t before = inodeOf(dir.file("Config.ini"));

    platform::writeTextFile("Config.ini", {"new"});

    EXPECT_EQ(readBytes("Config.ini"), kNew);
    EXPECT_NE(inodeOf("Config.ini"), before);  // the atomic way was taken
    std::string kept(64, '\0');
    const ssize_t size = ::getxattr("Config.ini", name, kept.data(), kept.size());
    ASSERT_GT(size, 0);
    kept.resize(static_cast<std::size_t>(size));
    EXPECT_EQ(kept, acl);
}

// A player who may write root's file but cannot give a new file root's ownership: the file is
// rewritten in place and stays root's. Only root can make another user's file, so the test is
// made by root, and a child acting as the player writes.
TEST(TextFileWriterKeeps, AnOwnerItCannotGiveByRewritingInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file that another user owns";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    oldFile(dir.file("Config.ini"), 0666);
    const ino_t before = inodeOf(dir.file("Config.ini"));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 0;
        if (::setgid(4343) != 0 || ::setuid(4242) != 0) ::_exit(2);
        try {
            platform::writeTextFile("Config.ini", {"new"});
        } catch (...) {
            code = 1;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "1: the write failed, 2: could not become the player";

    struct stat info {};
    ASSERT_EQ(::stat("Config.ini", &info), 0);
    EXPECT_EQ(readBytes("Config.ini"), kNew);
    EXPECT_EQ(info.st_ino, before);
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(info.st_gid, 0u);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(leftovers(dir.path()), std::vector<std::string>{});
}

TEST(TextFileWriterKeeps, TheUmaskForANewFile) {
    TempDir dir;
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        const mode_t previous = ::umask(mask);
        platform::writeTextFile("new.ini", {"x"});
        ::umask(previous);
        struct stat info {};
        ASSERT_EQ(::stat("new.ini", &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask) << "umask " << mask;
        fs::remove("new.ini");
    }
}

TEST(TextFileWriterKeeps, ALongNameWhoseTemporaryNameWouldNotFit) {
    TempDir dir;
    const std::string name(255, 'c');
    oldFile(dir.file(name));
    platform::writeTextFile(name, {"new"});
    EXPECT_EQ(readBytes(name), kNew);
    EXPECT_EQ(leftovers(dir.path()), std::vector<std::string>{});
}

// The file-size limit cuts the write half-way, also for root. Without SIGXFSZ ignored the
// test program itself would end here.
TEST(TextFileErrors, FailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    oldFile(dir.file("Config.ini"));
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = errorOf(
        [] { platform::writeTextFile("Config.ini", {"a line much longer than eight bytes"}); });
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(error, "Cannot create file Config.ini");
    EXPECT_EQ(readBytes("Config.ini"), kOld);
    EXPECT_EQ(leftovers(dir.path()), std::vector<std::string>{});
}

// A small tmpfs mounted on a folder for the test's length (root only, where mounting is
// allowed); unmounted, with whatever it holds, on the way out.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& folder, const std::string& options) : folder_(folder) {
        fs::create_directory(folder_);
        mounted_ = ::mount("sudoku-test", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};

struct FullCase {
    const char* name;
    const char* options;   // of the tmpfs
    std::size_t oldBytes;  // 0: no old file
    std::size_t newBytes;  // of the one line written
    bool written;          // else "Cannot create file" and the old bytes stay
};

class TextFileOnAFullDisk : public testing::TestWithParam<FullCase> {};

// Without room for a second copy or an inode for the temporary file, an old file still takes
// the new text in its own blocks; a new file that does not fit is an error and leaves nothing.
TEST_P(TextFileOnAFullDisk, RewritesInPlaceOrFailsCleanly) {
    const FullCase& c = GetParam();
    TempDir dir;
    SmallFileSystem disk(dir.file("disk"), c.options);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string path = dir.file("disk/Config.ini");
    const std::string old = c.oldBytes ? std::string(c.oldBytes - 2, 'o') + "\r\n" : "";
    if (c.oldBytes) writeBytes(path, old);
    const std::string line(c.newBytes - 2, 'n');

    const std::string error = errorOf([&] { platform::writeTextFile(path, {line}); });

    if (c.written) {
        EXPECT_EQ(error, "no error");
        EXPECT_TRUE(readBytes(path) == line + "\r\n");  // not printed: tens of KiB
    } else {
        EXPECT_EQ(error, "Cannot create file " + path);
        EXPECT_EQ(fs::exists(path), c.oldBytes != 0);
        if (c.oldBytes) {
            EXPECT_TRUE(readBytes(path) == old);
        }
    }
    EXPECT_EQ(leftovers(dir.file("disk")), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileOnAFullDisk,
    testing::Values(
        // 64 KiB: a 40 KiB file leaves no room for a 30 KiB copy beside it.
        FullCase{"NoRoomForASecondCopy", "size=64k", 40 * 1024, 30 * 1024, true},
        FullCase{"LongerThanTheOldFileAndNoRoom", "size=64k", 40 * 1024, 80 * 1024, false},
        // The folder and the file take the only inodes: no temporary file can be made.
        FullCase{"NoInodeForTheTemporaryFile", "nr_inodes=2", 1024, 2048, true},
        FullCase{"NewFileWithoutRoom", "size=16k", 0, 64 * 1024, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFileErrors, TextTheReaderWouldRefuseIsNotWritten) {
    TempDir dir;
    oldFile(dir.file("Config.ini"));
    const Lines tooMany(platform::kMaxTextFileLines + 1);
    const Lines tooLong{std::string(platform::kMaxTextFileBytes - 1, 'x')};  // CR LF tips it over
    for (const Lines* lines : {&tooMany, &tooLong}) {
        EXPECT_EQ(errorOf([&] { platform::writeTextFile("Config.ini", *lines); }),
                  "Cannot create file Config.ini");
        EXPECT_EQ(readBytes("Config.ini"), kOld);
    }
}

TEST(TextFileErrors, UnwritableTargetsRaiseCannotCreate) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder"));
    // A folder in the file's place, and a file in a folder that does not exist.
    for (const std::string& target : {dir.file("folder"), dir.file("missing/Config.ini")}) {
        EXPECT_EQ(errorOf([&] { platform::writeTextFile(target, {"x"}); }),
                  "Cannot create file " + target);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
    // Nothing is left behind: no temporary files in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(TextFileWrite, ReplacesContentAndKeepsPermissions) {
    TempDir dir;
    writeBytes(dir.file("a.txt"), "a much longer old content\r\n");
    ::chmod(dir.file("a.txt").c_str(), 0640);
    platform::writeTextFile(dir.file("a.txt"), {"x"});
    EXPECT_EQ(readBytes(dir.file("a.txt")), "x\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("a.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(TextFileWrite, InPlaceRewriteCutsALongerOldFile) {
    TempDir dir;
    writeBytes(dir.file("a.txt"), "a much longer old content\r\n");
    fs::create_hard_link(dir.file("a.txt"), dir.file("b.txt"));
    platform::writeTextFile("a.txt", {"x"});
    EXPECT_EQ(readBytes("b.txt"), "x\r\n");
}

}  // namespace

namespace {

// Random bytes, line breaks and NULs made common, as a damaged or foreign file may hold them.
std::string randomBytes(platform::Random& random, std::size_t size) {
    static constexpr char kCommon[] = {'\r', '\n', '\0', '=', 'a', ' '};
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        b = random.draw(2) == 0 ? kCommon[random.draw(sizeof kCommon)]
                                : static_cast<char>(random.draw(256));
    }
    return bytes;
}

TEST(TextFileLinesProperties, AnyBytesGiveCleanLinesThatSurviveAWriteAndRead) {
    platform::Random random;
    random.setSeed(20261216);
    for (int round = 0; round < 2000; ++round) {
        const std::string bytes = randomBytes(random, random.draw(64));
        const Lines lines = platform::splitLines(bytes);
        for (const auto& line : lines) {
            ASSERT_EQ(line.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
        }
        // Everything before the first NUL is kept, apart from the breaks.
        std::string kept = bytes.substr(0, bytes.find('\0'));
        std::string joined;
        for (const auto& line : lines) joined += line;
        std::erase_if(kept, [](char c) { return c == '\r' || c == '\n'; });
        ASSERT_EQ(joined, kept);
        // Written with CR LF and read again, the lines come back the same.
        ASSERT_EQ(platform::splitLines(platform::joinLines(lines)), lines);
    }
}

}  // namespace

namespace {

// The id of a process that has ended and been reaped: no process runs with it (for now).
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A game killed between making its temporary file and renaming it leaves the file behind; the
// next write in that folder removes such files of this writer, and only those.
TEST(TextFileWriterLeftovers, AreRemovedWhenTheirWriterIsGoneOrTheyAreOld) {
    TempDir dir;
    const std::string gone = std::to_string(endedProcess());
    const std::string running = std::to_string(::getpid());
    const auto make = [&](const std::string& name, bool old) {
        writeBytes(dir.file(name), "a copy of the text\n");
        if (old) {
            const struct timespec times[2] = {{::time(nullptr) - 120, 0},
                                              {::time(nullptr) - 120, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, dir.file(name).c_str(), times, 0), 0);
        }
    };
    const struct {
        std::string name;
        bool old, removed;
    } cases[] = {
        {".sudoku-k3x9q2." + gone, false, true},      // its writer has ended
        {".sudoku-k3x9q3." + running, true, true},    // over a minute old
        {".sudoku-k3x9q4", true, true},               // an earlier version's name, old
        {".sudoku-k3x9q5." + running, false, false},  // a writer that may still be writing
        {".sudoku-k3x9q6", false, false},
        {".sudoku-notes.txt", true, false},  // not a name the writer makes
        {".sudoku-K3X9Q7", true, false},
        {"sudoku-k3x9q8", true, false},
    };
    for (const auto& c : cases) make(c.name, c.old);
    // A folder of that name, and (where the test may give a file away) another user's file.
    fs::create_directory(dir.path() / (".sudoku-k3x9q9." + gone));
    const bool root = ::geteuid() == 0;
    if (root) {
        make(".sudoku-k3x9qa." + gone, true);
        ASSERT_EQ(::chown(dir.file(".sudoku-k3x9qa." + gone).c_str(), 4242, 4242), 0);
    }

    platform::writeTextFile(dir.file("Config.ini"), {"new"});

    EXPECT_EQ(readBytes(dir.file("Config.ini")), "new\r\n");
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(dir.file(c.name)), !c.removed) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(dir.path() / (".sudoku-k3x9q9." + gone)));
    if (root) {
        EXPECT_TRUE(fs::exists(dir.file(".sudoku-k3x9qa." + gone)));
    }
}

}  // namespace
