// SPDX-License-Identifier: GPL-3.0-or-later
// A player's own game folder, seeded from the game-folder template that the installation
// brings (Config.ini, Saves, the skins). Seeding adds what is missing and never overwrites a
// file the player already has, and a folder made for the first time appears only when it is
// whole, so an interrupted or failed first start leaves nothing that looks like a game folder.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// The folder for per-user data: XDG_DATA_HOME when it is an absolute path, otherwise
// HOME/.local/share; empty when neither gives one. Either argument may be null (unset).
std::filesystem::path dataHome(const char* xdgDataHome, const char* home);

// Why seeding failed, with the path it concerns and the system's reason where there is one.
class FolderSeedError : public std::runtime_error {
public:
    enum class Kind {
        TemplateMissing,  // the template folder or its Config.ini is not there
        CannotCreate,     // the game folder (or a file in it) could not be made
    };
    FolderSeedError(Kind kind, std::filesystem::path path, std::string reason);
    Kind kind() const { return kind_; }
    const std::filesystem::path& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    Kind kind_;
    std::filesystem::path path_;
    std::string reason_;
};

// What seeding an existing folder left out because a folder of the player's would not take
// new files (read-only, or not theirs): the entries left out, relative to the game folder, and
// the first folder that refused with the system's reason. Empty when nothing was left out.
struct SeedShortfall {
    std::vector<std::filesystem::path> missing;
    std::filesystem::path refusingFolder;
    std::string reason;
    bool empty() const { return missing.empty(); }
};

// Makes `folder` hold every file and folder of `templateFolder`, which must hold Config.ini.
// A missing `folder` is built whole in a hidden temporary folder beside it and then renamed into
// place. In an existing `folder` each missing file is copied under a temporary name and then
// renamed; files already there are left exactly as they are. Copies are writable by their owner.
// In an existing folder, a missing entry whose folder will not take it is left out and told in
// the returned shortfall, all but Config.ini, without which there is no game. Raises
// FolderSeedError for everything else; a first-time folder is then not there at all.
SeedShortfall seedFolder(const std::filesystem::path& templateFolder,
                         const std::filesystem::path& folder);

}  // namespace platform
