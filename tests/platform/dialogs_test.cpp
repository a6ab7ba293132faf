// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "support/scripted_interaction.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScriptedInteraction;
using testing_support::TempDir;

// Each confirmed answer is stored in fileName, gets the default extension only if it has none, and
// moves the current directory to the file's folder. The next request starts from the remembered
// name.
TEST(FileDialog, ConfirmedFileBecomesTheRememberedNameAndMovesTheCurrentDirectory) {
    TempDir dir;
    fs::create_directory(dir.path() / "Saves");
    ScriptedInteraction ui;
    platform::FileDialog SD(platform::FileDialog::Kind::Save);
    SD.defaultExt = "Ssg";
    SD.initialDir = "Saves";
    ui.fileAnswers = {dir.file("Saves/first")};

    ASSERT_TRUE(SD.Execute(ui));
    EXPECT_EQ(SD.fileName, dir.file("Saves/first.Ssg"));  // the default extension is added
    EXPECT_EQ(fs::current_path(), dir.path() / "Saves");

    // The std::nullopt is kept for the third Execute below, where it stands for the player
    // cancelling.
    ui.fileAnswers = {dir.file("Saves/second.txt"), std::nullopt};
    ASSERT_TRUE(SD.Execute(ui));
    EXPECT_EQ(SD.fileName, dir.file("Saves/second.txt"));  // an extension of its own stays
    ASSERT_EQ(ui.fileRequests.size(), 2u);
    // The second request was offered the name confirmed by the first, with the extension already
    // added.
    EXPECT_EQ(ui.fileRequests[1].fileName, dir.file("Saves/first.Ssg"));

    // Cancelling changes nothing.
    fs::current_path(dir.path());
    EXPECT_FALSE(SD.Execute(ui));
    EXPECT_EQ(SD.fileName, dir.file("Saves/second.txt"));
    EXPECT_EQ(fs::current_path(), dir.path());
}

// The relative answer resolves against the current directory, which here is the test folder. It is
// turned into a full path before the directory moves to Saves.
TEST(FileDialog, ARelativeAnswerIsRememberedAsAFullPathBeforeTheDirectoryMoves) {
    TempDir dir;
    fs::create_directories(dir.path() / "Saves" / "Saves");
    ScriptedInteraction ui;
    platform::FileDialog SD(platform::FileDialog::Kind::Save);
    SD.defaultExt = "Ssg";
    ui.fileAnswers = {"Saves/typed", "Saves/again.Ssg"};
    ASSERT_TRUE(SD.Execute(ui));
    EXPECT_EQ(SD.fileName, dir.file("Saves/typed.Ssg"));
    // The next relative answer resolves against the folder the first one moved to.
    ASSERT_TRUE(SD.Execute(ui));
    EXPECT_EQ(SD.fileName, dir.file("Saves/Saves/again.Ssg"));
    EXPECT_EQ(fs::current_path(), dir.path() / "Saves" / "Saves");
}

// Each request starts from the stored colour, which is 0 at first and changes only on a confirmed
// answer, so the three requests begin at 0, 0 and 255.
TEST(ColorDialog, StartsBlackAndRemembersTheLastConfirmedColour) {
    ScriptedInteraction ui;
    platform::ColorDialog CD;
    ui.colourAnswers = {std::nullopt, 255, std::nullopt};
    EXPECT_FALSE(CD.Execute(ui));
    EXPECT_EQ(CD.color, 0);
    EXPECT_TRUE(CD.Execute(ui));
    EXPECT_EQ(CD.color, 255);
    EXPECT_FALSE(CD.Execute(ui));
    EXPECT_EQ(CD.color, 255);
    EXPECT_EQ(ui.colourRequests, (std::vector<platform::Colour>{0, 0, 255}));
}

// set only records the shape. apply sends it to the screen only when it differs from the last
// shape applied: 3000 sets send nothing, the first apply sends Busy, the second sends nothing, and
// Default sent after a set is the second change.
TEST(Cursor, ReachesTheScreenOnlyWhenAppliedAndChanged) {
    ScriptedInteraction ui;
    platform::Cursor cursor(ui);
    for (int i = 0; i < 1000; ++i) {
        cursor.set(platform::CursorShape::Busy);
        cursor.set(platform::CursorShape::Default);
        cursor.set(platform::CursorShape::Busy);
    }
    EXPECT_TRUE(ui.cursorChanges.empty());
    cursor.apply();
    cursor.apply();
    cursor.set(platform::CursorShape::Default);
    cursor.apply();
    EXPECT_EQ(ui.cursorChanges,
              (std::vector{platform::CursorShape::Busy, platform::CursorShape::Default}));
}

}  // namespace
