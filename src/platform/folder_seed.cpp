// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_seed.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

// The message is the path, followed by ": reason" only when a reason is given.
FolderSeedError::FolderSeedError(Kind kind, fs::path path, std::string reason)
    : std::runtime_error(path.string() + (reason.empty() ? "" : ": " + reason)),
      kind_(kind),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

fs::path dataHome(const char* xdgDataHome, const char* home) {
    // A relative or empty XDG_DATA_HOME is passed over in favour of HOME.
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return xdgDataHome;
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share";
    return {};
}

namespace {

using Kind = FolderSeedError::Kind;

struct Entry {
    fs::path relative;
    bool folder;
};

// A filesystem_error may carry no path; the caller's path is named then.
FolderSeedError cannotCreate(const fs::filesystem_error& e, const fs::path& fallback) {
    return FolderSeedError(Kind::CannotCreate, e.path1().empty() ? fallback : e.path1(),
                           e.code().message());
}

// The template's files and folders relative to it, each folder before what it holds.
std::vector<Entry> templateEntries(const fs::path& templateFolder) {
    const fs::path config = templateFolder / "Config.ini";
    std::error_code ec;
    // This check comes first, so a template without Config.ini is reported before anything is
    // listed or created.
    if (!fs::is_regular_file(config, ec)) throw FolderSeedError(Kind::TemplateMissing, config, "");
    std::vector<Entry> entries;
    fs::recursive_directory_iterator it(templateFolder,
                                        fs::directory_options::follow_directory_symlink, ec);
    // increment(ec) ends the loop at the first listing error instead of throwing.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // When the type cannot be read, is_directory gives false and the entry is treated as a
        // file.
        std::error_code typeError;
        entries.push_back(
            {it->path().lexically_relative(templateFolder), it->is_directory(typeError)});
    }
    if (ec) throw FolderSeedError(Kind::TemplateMissing, templateFolder, ec.message());
    // A parent path compares less than every path below it, so this sort puts each folder before
    // its contents; creation relies on that order.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.relative < b.relative; });
    return entries;
}

// The player edits Config.ini and adds saves, whatever modes the installed files have.
void writableCopy(const fs::path& from, const fs::path& to) {
    // overwrite_existing keeps a leftover file under the temporary name from making the copy fail.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    // Adds owner read and write to the copied modes and leaves the other bits as they are.
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
}

void buildNewFolder(const fs::path& templateFolder, const fs::path& folder,
                    const std::vector<Entry>& entries) {
    const fs::path parent = folder.parent_path();
    try {
        // The parent, for example ~/.local/share, may not exist yet.
        fs::create_directories(parent);
    } catch (const fs::filesystem_error& e) {
        throw cannotCreate(e, parent);
    }
    // A hidden name beside the folder, on the same file system, so the rename is atomic.
    std::string pattern = (parent / ("." + folder.filename().string() + ".new-XXXXXX")).string();
    // mkdtemp replaces the six X in place with a unique suffix and creates the folder with mode
    // 0700.
    if (!::mkdtemp(pattern.data())) {
        throw FolderSeedError(Kind::CannotCreate, parent, std::generic_category().message(errno));
    }
    const fs::path staging = pattern;
    try {
        // Because of the sorted order, each folder exists before anything is placed in it.
        for (const Entry& entry : entries) {
            if (entry.folder) {
                fs::create_directory(staging / entry.relative);
            } else {
                writableCopy(templateFolder / entry.relative, staging / entry.relative);
            }
        }
        // fs::rename fails if a non-empty folder has appeared at the target in the meantime; the
        // catch then discards the staging copy.
        fs::rename(staging, folder);
    } catch (const fs::filesystem_error& e) {
        std::error_code ignored;
        // Cleanup errors are ignored, so the original failure is the one raised.
        fs::remove_all(staging, ignored);
        throw cannotCreate(e, folder);
    }
}

// Whether `dir` takes new entries from this process; otherwise the system's reason.
std::optional<std::string> refusesNewEntries(const fs::path& dir) {
    std::error_code ec;
    // A missing parent or one that is a file is refused with "not a directory".
    if (!fs::is_directory(dir, ec)) {
        return std::make_error_code(std::errc::not_a_directory).message();
    }
    // access checks write and search permission for the real user ID; when it refuses, errno gives
    // the reason.
    if (::access(dir.c_str(), W_OK | X_OK) == 0) return std::nullopt;
    return std::generic_category().message(errno);
}

// True when a listed folder matches the start of relative element by element. Example: "Saves"
// covers "Saves" and "Saves/a.sav".
bool inside(const fs::path& relative, const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        const auto [f, r] =
            std::mismatch(folder.begin(), folder.end(), relative.begin(), relative.end());
        if (f == folder.end()) return true;
    }
    return false;
}

SeedShortfall fillExistingFolder(const fs::path& templateFolder, const fs::path& folder,
                                 const std::vector<Entry>& entries) {
    SeedShortfall shortfall;
    std::vector<fs::path> leftOutFolders;  // what they hold is left out with them
    for (const Entry& entry : entries) {
        const fs::path target = folder / entry.relative;
        std::error_code ec;
        // symlink_status makes a dangling link of the player's count as present, so it is not
        // replaced.
        if (fs::exists(fs::symlink_status(target, ec))) continue;  // the player's, kept as is
        // Entries below a folder already left out are listed as missing without asking the system
        // again.
        if (inside(entry.relative, leftOutFolders)) {
            shortfall.missing.push_back(entry.relative);
            if (entry.folder) leftOutFolders.push_back(entry.relative);
            continue;
        }
        // Only the parent is checked; the sorted order means it already existed or was just
        // created.
        if (const auto reason = refusesNewEntries(target.parent_path())) {
            if (entry.relative == "Config.ini") {
                throw FolderSeedError(Kind::CannotCreate, target.parent_path(), *reason);
            }
            // Only the first refusal's folder and reason are recorded.
            if (shortfall.empty()) {
                shortfall.refusingFolder = target.parent_path();
                shortfall.reason = *reason;
            }
            shortfall.missing.push_back(entry.relative);
            if (entry.folder) leftOutFolders.push_back(entry.relative);
            continue;
        }
        // Copying under a hidden name and then renaming means the real name appears only once the
        // copy is complete.
        const fs::path partial =
            target.parent_path() / ("." + target.filename().string() + ".seeding");
        try {
            if (entry.folder) {
                fs::create_directory(target);
            } else {
                writableCopy(templateFolder / entry.relative, partial);
                fs::rename(partial, target);
            }
        } catch (const fs::filesystem_error& e) {
            // Removal errors are ignored, including when the partial file was never made.
            fs::remove(partial, ec);
            throw cannotCreate(e, target);
        }
    }
    return shortfall;
}

}  // namespace

// The template is listed first, so a missing template fails before anything is touched.
SeedShortfall seedFolder(const fs::path& templateFolder, const fs::path& folder) {
    const std::vector<Entry> entries = templateEntries(templateFolder);
    std::error_code ec;
    // A dangling link at the folder path counts as present; status then fails and it ends in the
    // not-a-directory error.
    if (!fs::exists(fs::symlink_status(folder, ec))) {
        buildNewFolder(templateFolder, folder, entries);
        return {};
    }
    // status follows links, so a link to a folder is filled through the link.
    if (fs::is_directory(fs::status(folder, ec))) {
        return fillExistingFolder(templateFolder, folder, entries);
    }
    throw FolderSeedError(Kind::CannotCreate, folder,
                          std::make_error_code(std::errc::not_a_directory).message());
}

}  // namespace platform
