#include "ui/user_folder.h"

#include <iostream>
#include <string>
#include <system_error>

#include "platform/folder_seed.h"

#ifndef SUDOKU_TEMPLATE_FROM_BIN
#error "SUDOKU_TEMPLATE_FROM_BIN is set by the build (packaging/install.cmake)"
#endif

namespace ui {

namespace fs = std::filesystem;

namespace {

const char* const kCaption = "Ошибка";

std::string failureText(const platform::FolderSeedError& e, const fs::path& folder) {
    if (e.kind() == platform::FolderSeedError::Kind::TemplateMissing) {
        return "Не найден шаблон папки игры:\n" + e.path().string() +
               "\nПереустановите игру или запустите её без --user-folder.";
    }
    return "Не удалось подготовить папку игры\n" + folder.string() + "\n" + e.path().string() +
           ": " + e.reason();
}

bool fail(platform::Interaction& ui, const std::string& text) {
    std::cerr << "sudoku: " << text << '\n';
    ui.messageBox(text, kCaption, platform::MessageIcon::Error);
    return false;
}

}  // namespace

fs::path installedTemplateFolder(const fs::path& programFolder) {
    return (programFolder / SUDOKU_TEMPLATE_FROM_BIN).lexically_normal();
}

bool enterUserFolder(platform::Interaction& ui, const fs::path& templateFolder,
                     const fs::path& dataHome) {
    if (dataHome.empty()) {
        return fail(ui, "Не найдена папка для данных игры: не заданы ни XDG_DATA_HOME, ни HOME.");
    }
    const fs::path folder = dataHome / "sudoku";
    try {
        platform::seedFolder(templateFolder, folder);
    } catch (const platform::FolderSeedError& e) {
        return fail(ui, failureText(e, folder));
    }
    std::error_code ec;
    fs::current_path(folder, ec);
    if (ec) {
        return fail(ui,
                    "Не удалось перейти в папку игры\n" + folder.string() + ": " + ec.message());
    }
    return true;
}

}  // namespace ui
