// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_seed.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderSeedError;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

// Every file and folder under `root`, relative to it, with each file's bytes.
std::set<std::pair<std::string, std::string>> treeOf(const fs::path& root) {
    // A sorted set makes two trees compare equal whatever order the iterator visits them in.
    // Marking folders "<folder>" keeps an empty folder distinct from an empty file.
    std::set<std::pair<std::string, std::string>> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root).string();
        tree.insert({relative, entry.is_directory() ? "<folder>" : readBytes(entry.path())});
    }
    return tree;
}

// A template as installed: Config.ini, an empty Saves folder and a skin, all read-only.
struct Template {
    // The files are made read-only so the tests can check that seeded copies become writable even
    // though their source is not.
    explicit Template(const fs::path& at) : root(at) {
        fs::create_directories(root / "Saves");
        fs::create_directories(root / "Data base" / "Skins" / "Board");
        writeBytes((root / "Config.ini").string(), "[Sudoku]\r\nLevelName=Easy\r\n");
        writeBytes((root / "Data base" / "Skins" / "Board" / "1.bmp").string(), "BM picture");
        for (const char* file : {"Config.ini", "Data base/Skins/Board/1.bmp"}) {
            fs::permissions(root / file,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
    }
    fs::path root;
};

// An absolute XDG_DATA_HOME wins. Otherwise an absolute HOME gives HOME/.local/share. Otherwise
// the result is an empty path, and an unset, empty or relative value counts as absent.
TEST(DataHome, FollowsXdgDataHomeAndFallsBackToHome) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/data", "/home/a", "/x/data"},
        {nullptr, "/home/a", "/home/a/.local/share"},
        {"", "/home/a", "/home/a/.local/share"},
        {"relative/data", "/home/a", "/home/a/.local/share"},  // only absolute paths count
        {"/x/data", nullptr, "/x/data"},
        {nullptr, nullptr, ""},
        {"", "", ""},
        {nullptr, "home/a", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::dataHome(c.xdg, c.home), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)") << " | " << (c.home ? c.home : "(unset)");
    }
}

// The data home does not exist yet, so seedFolder must create the parents too. Equal trees mean
// every file and folder arrived with the same bytes, and nothing extra was added.
TEST(SeedFolder, FirstTimeMakesTheWholeFolderWritableAndLeavesNothingElse) {
    TempDir dir;
    const Template source(dir.path() / "share" / "sudoku");
    const fs::path dataHome = dir.path() / "home" / ".local" / "share";  // not there yet
    const fs::path folder = dataHome / "sudoku";

    platform::seedFolder(source.root, folder);

    EXPECT_EQ(treeOf(folder), treeOf(source.root));
    EXPECT_TRUE(fs::is_empty(folder / "Saves"));
    for (const char* file : {"Config.ini", "Data base/Skins/Board/1.bmp"}) {
        EXPECT_NE(fs::status(folder / file).permissions() & fs::perms::owner_write, fs::perms::none)
            << file;
    }
    // No temporary folder is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataHome), fs::directory_iterator()), 1);
}

// Existing files keep their bytes and only missing ones are copied in, so a second run finds
// nothing to add.
TEST(SeedFolder, AnExistingFolderGainsWhatIsMissingAndKeepsThePlayersFiles) {
    TempDir dir;
    const Template source(dir.path() / "template");
    const fs::path folder = dir.path() / "sudoku";
    fs::create_directories(folder / "Saves");
    writeBytes((folder / "Config.ini").string(), "the player's settings");
    writeBytes((folder / "Saves" / "mine.Ssg").string(), "1\r\n");

    platform::seedFolder(source.root, folder);

    EXPECT_EQ(readBytes((folder / "Config.ini").string()), "the player's settings");
    EXPECT_EQ(readBytes((folder / "Saves" / "mine.Ssg").string()), "1\r\n");
    EXPECT_EQ(readBytes((folder / "Data base" / "Skins" / "Board" / "1.bmp").string()),
              "BM picture");
    // Seeding again changes nothing and leaves no temporary file anywhere.
    const auto before = treeOf(folder);
    platform::seedFolder(source.root, folder);
    EXPECT_EQ(treeOf(folder), before);
    // The 4 folders are Saves, Data base, Skins and Board.
    EXPECT_EQ(before.size(), 7u);  // 4 folders, Config.ini, the save, the skin
}

// Each case breaks the setup differently and expects a FolderSeedError of a given kind naming a
// given path. Where the data home survives as a folder, its tree must be unchanged afterwards.
TEST(SeedFolder, AFailedFirstTimeLeavesNoFolderAtAll) {
    const struct {
        const char* what;
        std::function<void(const fs::path& templateRoot, const fs::path& dataHome)> breakIt;
        FolderSeedError::Kind kind;
        const char* path;  // the path the error names, relative to the test folder
    } cases[] = {
        {"template without Config.ini",
         [](const fs::path& t, const fs::path&) { fs::remove(t / "Config.ini"); },
         FolderSeedError::Kind::TemplateMissing, "template/Config.ini"},
        {"no template at all", [](const fs::path& t, const fs::path&) { fs::remove_all(t); },
         FolderSeedError::Kind::TemplateMissing, "template/Config.ini"},
        {"a template file that cannot be read",
         [](const fs::path& t, const fs::path&) {
             // A dangling symlink makes a template entry that exists by name but cannot be read.
             // The error names the template path, yet its kind is CannotCreate.
             fs::create_symlink(t / "gone.jpg", t / "Data base" / "Skins" / "1.jpg");
         },
         FolderSeedError::Kind::CannotCreate, "template/Data base/Skins/1.jpg"},
        // A regular file where a folder must be: unwritable for any user, root included.
        {"data home is a file",
         [](const fs::path&, const fs::path& home) {
             fs::create_directories(home.parent_path());
             writeBytes(home.string(), "");
         },
         FolderSeedError::Kind::CannotCreate, "data"},
        {"the game folder is a file",
         [](const fs::path&, const fs::path& home) {
             fs::create_directories(home);
             writeBytes((home / "sudoku").string(), "");
         },
         FolderSeedError::Kind::CannotCreate, "data/sudoku"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const Template source(dir.path() / "template");
        const fs::path dataHome = dir.path() / "data";
        c.breakIt(source.root, dataHome);
        // The snapshot is empty when the data home is missing or is a file; in those cases the
        // comparison after the call is skipped.
        const auto homeBefore = fs::exists(dataHome) && fs::is_directory(dataHome)
                                    ? treeOf(dataHome)
                                    : decltype(treeOf(dataHome)){};
        try {
            platform::seedFolder(source.root, dataHome / "sudoku");
            // Reached only if seedFolder returns. Any exception other than FolderSeedError escapes
            // the loop and fails the test.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FolderSeedError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what;
            EXPECT_EQ(e.path(), dir.path() / c.path) << c.what;
        }
        if (fs::is_directory(dataHome)) {
            EXPECT_EQ(treeOf(dataHome), homeBefore) << c.what;
        }
    }
}

TEST(SeedFolder, AFailedCopyIntoAnExistingFolderLeavesNoPartialFile) {
    TempDir dir;
    const Template source(dir.path() / "template");
    // The dangling symlink makes one copy fail partway through seeding a folder that already
    // exists.
    fs::create_symlink(source.root / "gone.jpg", source.root / "Saves" / "broken.Ssg");
    const fs::path folder = dir.path() / "sudoku";
    fs::create_directories(folder);
    writeBytes((folder / "Config.ini").string(), "mine");

    EXPECT_THROW(platform::seedFolder(source.root, folder), FolderSeedError);
    EXPECT_EQ(readBytes((folder / "Config.ini").string()), "mine");
    // No entry whose name contains ".seeding" may remain anywhere under the folder after the
    // failure.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(".seeding"), std::string::npos)
            << entry.path();
    }
}

// Runs `body` in a child process as a player who is not the folder's owner and not root (as
// root, the user "nobody"), so read-only folders refuse as they do for a player; returns what
// the child wrote to its pipe.
std::string asPlayer(const std::function<std::string()>& body) {
    // The child runs body, writes its result to the pipe and ends with _exit, so the parent's test
    // teardown never runs in it. Exit code 3 means it could not become "nobody" and 4 means a
    // short write.
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            // The group is set first because once the user id has left root, the process can no
            // longer change its group.
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
                _exit(3);
            }
        }
        const std::string said = body();
        const ssize_t written = ::write(out[1], said.data(), said.size());
        _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 4);
    }
    ::close(out[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A crash or any non-zero exit prefixes the child's output with "child failed: ", so the
    // expectation fails and shows what was said.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + said;
    return said;
}

// Both skins are deleted after a first seeding, then only the Board folder is made unwritable. The
// player's run must copy the background, report the Board folder with its reason and relative
// missing file, and return a shortfall rather than throw.
TEST(SeedFolder, AReadOnlyFolderGetsWhatItCanTakeAndTellsWhatItCouldNot) {
    TempDir dir;
    const Template source(dir.path() / "template");
    fs::create_directories(source.root / "Data base" / "Skins" / "BackGround");
    writeBytes((source.root / "Data base" / "Skins" / "BackGround" / "1.jpg").string(), "JPEG");
    const fs::path folder = dir.path() / "rusudoku";
    platform::seedFolder(source.root, folder);
    fs::remove(folder / "Data base" / "Skins" / "Board" / "1.bmp");
    fs::remove(folder / "Data base" / "Skins" / "BackGround" / "1.jpg");
    // The player may still write into the backgrounds' folder, not into the boards'.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder / "Data base" / "Skins" / "Board",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder / "Data base" / "Skins" / "BackGround", fs::perms::all);

    const std::string said = asPlayer([&] {
        try {
            const platform::SeedShortfall shortfall = platform::seedFolder(source.root, folder);
            std::string text = shortfall.refusingFolder.string() + "|" + shortfall.reason;
            for (const fs::path& missing : shortfall.missing) text += "|" + missing.string();
            return text;
        } catch (const FolderSeedError& e) {
            return std::string("error: ") + e.what();
        }
    });

    EXPECT_EQ(said, (folder / "Data base" / "Skins" / "Board").string() +
                        "|Permission denied|Data base/Skins/Board/1.bmp");
    EXPECT_EQ(readBytes((folder / "Data base" / "Skins" / "BackGround" / "1.jpg").string()),
              "JPEG");
    EXPECT_FALSE(fs::exists(folder / "Data base" / "Skins" / "Board" / "1.bmp"));
}

// The missing file is Config.ini and the folder itself cannot be written, so seedFolder throws
// instead of returning a shortfall. The error names the folder with the system's reason.
TEST(SeedFolder, AReadOnlyFolderWithoutConfigIniIsStillAnError) {
    TempDir dir;
    const Template source(dir.path() / "template");
    const fs::path folder = dir.path() / "rusudoku";
    platform::seedFolder(source.root, folder);
    fs::remove(folder / "Config.ini");
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);

    const std::string said = asPlayer([&] {
        try {
            platform::seedFolder(source.root, folder);
            return std::string("no error");
        } catch (const FolderSeedError& e) {
            return e.path().string() + "|" + e.reason();
        }
    });
    // Owner write is given back so the temporary folder, whose entries are still inside, can be
    // removed after the test.
    fs::permissions(folder, fs::perms::owner_all);

    EXPECT_EQ(said, folder.string() + "|Permission denied");
}

}  // namespace
