// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/user_folder.h"

#include <gtest/gtest.h>

#include <QAction>

#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/command_line.h"

namespace {

using namespace testing_support;

namespace fs = std::filesystem;

// An installed game: the template beside bin/, and a data home that is still empty.
struct Installation {
    // Gives the template its Saves folder and a Config.ini of the standard lines, and leaves the
    // data home empty, so enterUserFolder has to seed the player's folder from the template.
    Installation() {
        fs::create_directories(templateRoot / "Saves");
        writeBytes((templateRoot / "Config.ini").string(), configBytes(standardConfigLines()));
    }
    // Declared first because members are built in order of declaration, and the paths below all
    // start from dir.path().
    TempDir dir;
    // By the rule shown in the first UserFolder test, this is dir/usr/share/games/rusudoku.
    fs::path templateRoot = ui::installedTemplateFolder(dir.path() / "usr" / "games");
    fs::path dataHome = dir.path() / "home" / ".local" / "share";
    // The place enterUserFolder is expected to create and make the current directory.
    fs::path folder = dataHome / "rusudoku";
};

// With a prefix of /opt/game/games the template sits at /opt/game/share/games/rusudoku, so the
// installed games folder's sibling share/games holds it.
TEST(UserFolder, TheTemplateLiesInTheSharedDataOfTheSamePrefix) {
    EXPECT_EQ(ui::installedTemplateFolder("/opt/game/games"),
              fs::path("/opt/game/share/games/rusudoku"));
}

// The first block plays one game from a freshly seeded folder; the second starts again after the
// template has gained a file and checks that the player's own files survive.
TEST(UserFolder, FirstStartSeedsAndPlaysThereAndLaterStartsKeepThePlayersFiles) {
    Installation installed;
    FixedClock clock;
    {
        ScriptedInteraction screen;
        ASSERT_TRUE(ui::enterUserFolder(screen, installed.templateRoot, installed.dataHome));
        // Besides seeding, entering the folder makes it the process's current directory, which the
        // relative paths further on rely on.
        EXPECT_EQ(fs::current_path(), installed.folder);
        EXPECT_TRUE(fs::is_directory(installed.folder / "Saves"));
        ui::TMain main(screen, clock);
        EXPECT_EQ(main.game().ConfigPath, (installed.folder / "Config.ini").string());
        // Choosing Hard and starting a game must leave exactly one message, the one that invites
        // the player to begin.
        main.HardClick();
        main.NewGameClick();
        ASSERT_EQ(screen.messages.size(), 1u);
        EXPECT_EQ(screen.messages[0], information("Можете начинать игру!", "!!!"));
        main.CloseGameClick();
        // A relative path, so it lands in the player's Saves only because the current directory is
        // the player's folder.
        writeBytes("Saves/mine.Ssg", "5\r\n");
    }
    // The player's Config.ini must now differ from the template's, which shows the game wrote to
    // the copy and left the template untouched.
    const std::string changed = readBytes((installed.folder / "Config.ini").string());
    ASSERT_NE(changed, readBytes((installed.templateRoot / "Config.ini").string()));

    // A reinstall brings a new file; the second start adds it and keeps the rest.
    fs::current_path(installed.dir.path());
    writeBytes((installed.templateRoot / "Saves" / "example.Ssg").string(), "1\r\n");
    ScriptedInteraction screen;
    ASSERT_TRUE(ui::enterUserFolder(screen, installed.templateRoot, installed.dataHome));
    // The changed config and the player's save are kept as they were, while only the template's
    // new example.Ssg is copied in.
    EXPECT_EQ(readBytes("Config.ini"), changed);
    EXPECT_EQ(readBytes("Saves/mine.Ssg"), "5\r\n");
    EXPECT_EQ(readBytes("Saves/example.Ssg"), "1\r\n");
    ui::TMain main(screen, clock);
    // Hard stays checked because the game reads the player's Config.ini, not the template's.
    EXPECT_TRUE(action(main, "Hard")->isChecked());
    EXPECT_TRUE(screen.messages.empty());
}

// Each case breaks one fresh installation in its own way, then expects a failure, a single error
// message whose text starts with the given words, an unchanged current directory and no player
// folder.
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
             // The parent must exist for the file write below to succeed; a file standing at the
             // data home then stops any folder being made under it.
             fs::create_directories(i.dataHome.parent_path());
             writeBytes(i.dataHome.string(), "");
         },
         "Не удалось подготовить папку игры\n"},
        {"no data home", [](Installation& i) { i.dataHome.clear(); },
         "Не найдена папка для данных игры"},
    };
    // A new Installation with its own temporary directory for each case, so one case's breakage
    // never carries into the next.
    for (const auto& c : cases) {
        Installation installed;
        c.breakIt(installed);
        const fs::path before = fs::current_path();
        ScriptedInteraction screen;
        EXPECT_FALSE(ui::enterUserFolder(screen, installed.templateRoot, installed.dataHome))
            << c.what;
        ASSERT_EQ(screen.messages.size(), 1u) << c.what;
        // rfind with a start position of 0 can only match at the very beginning, so this checks
        // that the text starts with textStart.
        EXPECT_EQ(screen.messages[0].text.rfind(c.textStart, 0), 0u) << screen.messages[0].text;
        EXPECT_EQ(screen.messages[0].caption, "Ошибка");
        EXPECT_EQ(screen.messages[0].icon, platform::MessageIcon::Error);
        EXPECT_EQ(fs::current_path(), before) << c.what;
        EXPECT_FALSE(fs::exists(installed.folder)) << c.what;
    }
}

// A folder of the player's that will not take new files: a regular file stands where the skins'
// folder should be, which refuses every user, root included.
TEST(UserFolder, WhatAFolderCannotTakeIsToldOnceAndTheGameStarts) {
    Installation installed;
    fs::create_directories(installed.templateRoot / "Data base" / "Skins" / "Board");
    writeBytes((installed.templateRoot / "Data base" / "Skins" / "Board" / "1.bmp").string(), "BM");
    // The player's folder already exists with its own config, so this start only tops it up from
    // the template.
    ASSERT_TRUE(fs::create_directories(installed.folder / "Saves"));
    writeBytes((installed.folder / "Config.ini").string(), configBytes(standardConfigLines()));
    writeBytes((installed.folder / "Data base").string(), "not a folder");
    const fs::path before = fs::current_path();

    ScriptedInteraction screen;
    // A file that cannot be copied is not fatal: the call still succeeds and enters the folder.
    ASSERT_TRUE(ui::enterUserFolder(screen, installed.templateRoot, installed.dataHome));
    EXPECT_EQ(fs::current_path(), installed.folder);
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(screen.messages[0].caption, "Папка игры");
    EXPECT_EQ(screen.messages[0].icon, platform::MessageIcon::Information);
    const std::string& text = screen.messages[0].text;
    // The one message names the blocked path in the player's folder, says it is closed for writing
    // and lists the file relative to the template, never the template's own root.
    EXPECT_NE(text.find((installed.folder / "Data base").string()), std::string::npos) << text;
    EXPECT_NE(text.find("закрыта для записи"), std::string::npos) << text;
    EXPECT_NE(text.find("Data base/Skins/Board/1.bmp"), std::string::npos) << text;
    EXPECT_EQ(text.find(installed.templateRoot.string()), std::string::npos) << text;
    // Goes back to where the test began, since entering the folder changed the process's current
    // directory.
    fs::current_path(before);
}

TEST(CommandLine, TakesItsOwnOptionsPassesQtsOnAndRefusesTheRest) {
    using ui::GameFolder;
    // unknown and missingValue hold the refused argument, with an empty string for none; help,
    // version and folder are the expected parse results.
    const struct {
        std::vector<const char*> args;
        GameFolder defaultFolder;
        bool help, version;
        GameFolder folder;
        const char* unknown;
        const char* missingValue;
    } cases[] = {
        {{"rusudoku"}, GameFolder::Current, false, false, GameFolder::Current, "", ""},
        {{"rusudoku"}, GameFolder::User, false, false, GameFolder::User, "", ""},
        {{"rusudoku", "--user-folder"},
         GameFolder::Current,
         false,
         false,
         GameFolder::User,
         "",
         ""},
        {{"rusudoku", "--current-folder"},
         GameFolder::User,
         false,
         false,
         GameFolder::Current,
         "",
         ""},
        {{"rusudoku", "--current-folder", "--user-folder"},
         GameFolder::Current,
         false,
         false,
         GameFolder::User,
         "",
         ""},
        {{"rusudoku", "--help"}, GameFolder::User, true, false, GameFolder::User, "", ""},
        {{"rusudoku", "-h"}, GameFolder::User, true, false, GameFolder::User, "", ""},
        {{"rusudoku", "--version"}, GameFolder::User, false, true, GameFolder::User, "", ""},
        {{"rusudoku", "-platform", "offscreen", "--user-folder"},
         GameFolder::Current,
         false,
         false,
         GameFolder::User,
         "",
         ""},
        {{"rusudoku", "--style", "Fusion", "-reverse", "-style=Fusion", "-display", ":1"},
         GameFolder::User,
         false,
         false,
         GameFolder::User,
         "",
         ""},
        // A Qt option's value is never taken for an option of ours.
        {{"rusudoku", "-qwindowtitle", "--current-folder"},
         GameFolder::User,
         false,
         false,
         GameFolder::User,
         "",
         ""},
        {{"rusudoku", "--usr-folder"},
         GameFolder::User,
         false,
         false,
         GameFolder::User,
         "--usr-folder",
         ""},
        {{"rusudoku", "--user-folders", "user-folder", "-version"},
         GameFolder::User,
         false,
         false,
         GameFolder::User,
         "--user-folders",
         ""},
        {{"rusudoku", "Config.ini"},
         GameFolder::Current,
         false,
         false,
         GameFolder::Current,
         "Config.ini",
         ""},
        {{"rusudoku", "--help", "--bogus"},
         GameFolder::User,
         true,
         false,
         GameFolder::User,
         "--bogus",
         ""},
        {{"rusudoku", "-"}, GameFolder::User, false, false, GameFolder::User, "-", ""},
        {{"rusudoku", "-platform"},
         GameFolder::User,
         false,
         false,
         GameFolder::User,
         "",
         "-platform"},
    };
    // The cases show that the later of two folder options wins, that Qt options and their values
    // are skipped, that only the first unknown argument is kept, and that a Qt option with no
    // value is reported as missing one.
    for (const auto& c : cases) {
        // The arguments joined by spaces, used only to name the failing case in a message.
        const std::string line = [&] {
            std::string all;
            for (const char* arg : c.args) all += std::string(arg) + " ";
            return all;
        }();
        const ui::CommandLine options =
            ui::parseCommandLine(static_cast<int>(c.args.size()), c.args.data(), c.defaultFolder);
        EXPECT_EQ(options.help, c.help) << line;
        EXPECT_EQ(options.version, c.version) << line;
        EXPECT_EQ(options.folder, c.folder) << line;
        EXPECT_EQ(options.unknown, c.unknown) << line;
        EXPECT_EQ(options.missingValue, c.missingValue) << line;
        // refused() must be true exactly when either expected string is non-empty; dereferencing
        // each tests its first character.
        EXPECT_EQ(options.refused(), *c.unknown || *c.missingValue) << line;
    }
}

TEST(CommandLine, TheTextsNameTheCommandAndItsOptions) {
    EXPECT_EQ(ui::programName(), "rusudoku");
    EXPECT_EQ(ui::versionText().rfind("rusudoku ", 0), 0u);
    // Whichever folder is the default, the help names every option, the environment variable and
    // the default data path.
    for (const auto folder : {ui::GameFolder::Current, ui::GameFolder::User}) {
        const std::string help = ui::helpText(folder);
        for (const char* option : {"--user-folder", "--current-folder", "--help", "--version",
                                   "XDG_DATA_HOME", "~/.local/share/rusudoku"}) {
            EXPECT_NE(help.find(option), std::string::npos) << option;
        }
    }
    // Only the wording of the no-option behaviour changes with the default folder.
    EXPECT_NE(ui::helpText(ui::GameFolder::User).find("Без параметров игра идёт в вашей папке"),
              std::string::npos);
    EXPECT_NE(ui::helpText(ui::GameFolder::Current).find("из текущей папки"), std::string::npos);

    // A default CommandLine with just unknown set is enough to call usageError.
    ui::CommandLine unknown;
    unknown.unknown = "--bogus";
    // The unknown-option error is compared whole: the complaint, the usage line and a pointer to
    // --help.
    EXPECT_EQ(ui::usageError(unknown),
              "rusudoku: неизвестный параметр «--bogus»\n"
              "Использование: rusudoku [--user-folder | --current-folder] [--help] [--version]\n"
              "Подробнее: rusudoku --help\n");
    ui::CommandLine noValue;
    noValue.missingValue = "-platform";
    // For a missing value only the first line is pinned down.
    EXPECT_EQ(
        ui::usageError(noValue).rfind("rusudoku: параметру «-platform» не хватает значения\n", 0),
        0u);
}

}  // namespace
