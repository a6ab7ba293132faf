// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/user_folder.h"

#include <iostream>
#include <string>
#include <system_error>

#include "platform/folder_seed.h"
#include "ui/build_info.h"
#include "ui/command_line.h"

namespace ui {

namespace fs = std::filesystem;

namespace {

// Caption of the error box that fail shows; the partial-seeding report further down uses its own
// caption and an information icon instead, since the game still starts.
const char* const kCaption = "Ошибка";
const char* const kShortfallCaption = "Папка игры";
// How many of the entries left out a report names.
constexpr std::size_t kNamedEntries = 5;

// A missing template gets its own text, naming the template's path and the --current-folder
// switch; any other seeding error names the player's folder, then the path that failed and the
// error's reason.
std::string failureText(const platform::FolderSeedError& e, const fs::path& folder) {
    if (e.kind() == platform::FolderSeedError::Kind::TemplateMissing) {
        return "Не найден шаблон папки игры:\n" + e.path().string() +
               "\nПереустановите игру или запустите её с --current-folder.";
    }
    return "Не удалось подготовить папку игры\n" + folder.string() + "\n" + e.path().string() +
           ": " + e.reason();
}

// Reports on standard error, prefixed with the program name, and in an error box; always returns
// false so a caller can write return fail(...).
bool fail(platform::Interaction& ui, const std::string& text) {
    std::cerr << programName() << ": " << text << '\n';
    ui.messageBox(text, kCaption, platform::MessageIcon::Error);
    return false;
}

// Names at most kNamedEntries of the missing entries and counts the rest: with 8 missing, five
// paths are listed followed by a count of 3.
std::string shortfallText(const platform::SeedShortfall& shortfall) {
    std::string text = "Папка\n" + shortfall.refusingFolder.string() + "\nзакрыта для записи (" +
                       shortfall.reason + "), и в неё не добавлено из установленного шаблона:\n";
    for (std::size_t i = 0; i < shortfall.missing.size() && i < kNamedEntries; ++i) {
        text += shortfall.missing[i].string() + "\n";
    }
    if (shortfall.missing.size() > kNamedEntries) {
        text += "и ещё " + std::to_string(shortfall.missing.size() - kNamedEntries) + "\n";
    }
    return text + "Игра начнётся без этого.";
}

}  // namespace

// lexically_normal folds any "." and ".." components by text alone, without consulting the
// filesystem.
fs::path installedTemplateFolder(const fs::path& programFolder) {
    return (programFolder / build::kTemplateFromCommand).lexically_normal();
}

bool enterUserFolder(platform::Interaction& ui, const fs::path& templateFolder,
                     const fs::path& dataHome) {
    // Checked before anything is created, so no folder is made relative to the working directory.
    if (dataHome.empty()) {
        return fail(ui, "Не найдена папка для данных игры: не заданы ни XDG_DATA_HOME, ни HOME.");
    }
    const fs::path folder = dataHome / programName();
    platform::SeedShortfall shortfall;
    // The current directory is changed only after seeding succeeds, so every failure returned
    // above or here leaves it untouched.
    try {
        shortfall = platform::seedFolder(templateFolder, folder);
    } catch (const platform::FolderSeedError& e) {
        return fail(ui, failureText(e, folder));
    }

    // The error_code overload turns a failed change into a message for the player instead of an
    // exception.
    std::error_code ec;
    fs::current_path(folder, ec);
    if (ec) {
        return fail(ui,
                    "Не удалось перейти в папку игры\n" + folder.string() + ": " + ec.message());
    }
    // A shortfall is told only after the folder has been entered, and still ends in true: the game
    // runs without the missing entries.
    if (!shortfall.empty()) {
        const std::string text = shortfallText(shortfall);
        std::cerr << programName() << ": " << text << '\n';
        ui.messageBox(text, kShortfallCaption, platform::MessageIcon::Information);
    }
    return true;
}

}  // namespace ui
