#include "ui/user_folder.h"

#include <gtest/gtest.h>

#include <QAction>

#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/command_line.h"

namespace {

using namespace testing_support;

namespace fs = std::filesystem;
using testing_support::configBytes;
using testing_support::FixedClock;
using testing_support::information;
using testing_support::readBytes;
using testing_support::ScriptedInteraction;
using testing_support::standardConfigLines;
using testing_support::TempDir;
using testing_support::writeBytes;

// An installed game: the template beside bin/, and a data home that is still empty.
struct Installation {
    Installation() {
        fs::create_directories(templateRoot / "Saves");
        writeBytes((templateRoot / "Config.ini").string(), configBytes(standardConfigLines()));
    }
    TempDir dir;
    fs::path templateRoot = ui::installedTemplateFolder(dir.path() / "usr" / "bin");
    fs::path dataHome = dir.path() / "home" / ".local" / "share";
    fs::path folder = dataHome / "sudoku";
};

TEST(UserFolder, TheTemplateLiesInTheSharedDataOfTheSamePrefix) {
    EXPECT_EQ(ui::installedTemplateFolder("/opt/game/bin"), fs::path("/opt/game/share/sudoku"));
}

TEST(UserFolder, FirstStartSeedsAndPlaysThereAndLaterStartsKeepThePlayersFiles) {
    Installation installed;
    FixedClock clock;
    {
        ScriptedInteraction screen;
        ASSERT_TRUE(ui::enterUserFolder(screen, installed.templateRoot, installed.dataHome));
        EXPECT_EQ(fs::current_path(), installed.folder);
        EXPECT_TRUE(fs::is_directory(installed.folder / "Saves"));
        ui::TMain main(screen, clock);
        EXPECT_EQ(main.game().ConfigPath, (installed.folder / "Config.ini").string());
        main.HardClick();
        main.NewGameClick();
        ASSERT_EQ(screen.messages.size(), 1u);
        EXPECT_EQ(screen.messages[0], information("Можете начинать игру!", "!!!"));
        main.CloseGameClick();
        writeBytes("Saves/mine.Ssg", "5\r\n");
    }
    const std::string changed = readBytes((installed.folder / "Config.ini").string());
    ASSERT_NE(changed, readBytes((installed.templateRoot / "Config.ini").string()));

    // A reinstall brings a new file; the second start adds it and keeps the rest.
    fs::current_path(installed.dir.path());
    writeBytes((installed.templateRoot / "Saves" / "example.Ssg").string(), "1\r\n");
    ScriptedInteraction screen;
    ASSERT_TRUE(ui::enterUserFolder(screen, installed.templateRoot, installed.dataHome));
    EXPECT_EQ(readBytes("Config.ini"), changed);
    EXPECT_EQ(readBytes("Saves/mine.Ssg"), "5\r\n");
    EXPECT_EQ(readBytes("Saves/example.Ssg"), "1\r\n");
    ui::TMain main(screen, clock);
    EXPECT_TRUE(action(main, "Hard")->isChecked());
    EXPECT_TRUE(screen.messages.empty());
}

TEST(UserFolder, AFolderThatCannotBeMadeIsReportedAndNothingChanges) {
    const struct {
        const char* what;
        void (*breakIt)(Installation&);
        const char* textStart;
    } cases[] = {
        {"template without Config.ini",
         [](Installation& i) { fs::remove(i.templateRoot / "Config.ini"); },
         "Не найден шаблон папки игры:\n"},
        {"data home is a file",
         [](Installation& i) {
             fs::create_directories(i.dataHome.parent_path());
             writeBytes(i.dataHome.string(), "");
         },
         "Не удалось подготовить папку игры\n"},
        {"no data home", [](Installation& i) { i.dataHome.clear(); },
         "Не найдена папка для данных игры"},
    };
    for (const auto& c : cases) {
        Installation installed;
        c.breakIt(installed);
        const fs::path before = fs::current_path();
        ScriptedInteraction screen;
        EXPECT_FALSE(ui::enterUserFolder(screen, installed.templateRoot, installed.dataHome))
            << c.what;
        ASSERT_EQ(screen.messages.size(), 1u) << c.what;
        EXPECT_EQ(screen.messages[0].text.rfind(c.textStart, 0), 0u) << screen.messages[0].text;
        EXPECT_EQ(screen.messages[0].caption, "Ошибка");
        EXPECT_EQ(screen.messages[0].icon, platform::MessageIcon::Error);
        EXPECT_EQ(fs::current_path(), before) << c.what;
        EXPECT_FALSE(fs::exists(installed.folder)) << c.what;
    }
}

TEST(CommandLine, TakesItsOwnOptionsAndLeavesTheRestToQt) {
    const struct {
        std::vector<const char*> args;
        bool help, version, userFolder;
    } cases[] = {
        {{"sudoku"}, false, false, false},
        {{"sudoku", "--user-folder"}, false, false, true},
        {{"sudoku", "--help"}, true, false, false},
        {{"sudoku", "-h"}, true, false, false},
        {{"sudoku", "--version"}, false, true, false},
        {{"sudoku", "-platform", "offscreen", "--user-folder"}, false, false, true},
        {{"sudoku", "--user-folders", "user-folder", "-version"}, false, false, false},
    };
    for (const auto& c : cases) {
        const ui::CommandLine options =
            ui::parseCommandLine(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(options.help, c.help) << c.args.back();
        EXPECT_EQ(options.version, c.version) << c.args.back();
        EXPECT_EQ(options.userFolder, c.userFolder) << c.args.back();
    }
    EXPECT_EQ(ui::versionText().rfind("sudoku ", 0), 0u);
    for (const char* option : {"--user-folder", "--help", "--version", "XDG_DATA_HOME"}) {
        EXPECT_NE(ui::helpText().find(option), std::string::npos) << option;
    }
}

}  // namespace
