/*
 * Maps paths between Windows form and the host file system the way a Wine prefix lays out its
 * drives. wine_prefix and wine_drives find the prefix and turn its dosdevices entries into drive
 * letters, kept in drive_cache under a mutex until forget_wine_drives runs or the prefix changes.
 * map_to_host splits a Windows path and starts from a drive root or the current folder. It then
 * matches each component to an existing entry regardless of case until one is missing.
 * map_from_host picks the drive whose root is the longest leading part of a host path, falling
 * back to Z:, and the argument and setting helpers choose a direction by the path's form.
 */
#include "platform/path_map.h"

#include "platform/case_fold.h"
#include "platform/encoding.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// HOME when set and non-empty, else the password entry's home folder, else "/".
std::string home_folder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    const passwd* pw = getpwuid(getuid());
    if (pw != nullptr && pw->pw_dir != nullptr) {
        return pw->pw_dir;
    }
    return "/";
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Only a letter and a colon are checked, so "c:foo" is split as if it were "C:\foo".
bool is_drive_prefix(std::string_view path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) != 0 && path[1] == ':';
}

// A Windows path taken apart: an optional drive, whether it starts at a root, and
// its components with "." and ".." resolved as text.
struct WindowsPathParts {
    char drive = '\0';
    bool absolute = false;
    std::vector<std::string> components;
};

// Example: "c:\a\.\b\..\c" gives drive 'C', absolute, components {"a","c"}; "\..\x" gives {"x"}
// because ".." at a root is dropped, while "..\..\x" keeps {"..","..","x"}.
WindowsPathParts split_windows_path(std::string_view path) {
    WindowsPathParts parts;
    std::size_t pos = 0;
    if (is_drive_prefix(path)) {
        parts.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        parts.absolute = true;
        pos = 2;
    } else if (!path.empty() && is_separator(path[0])) {
        parts.absolute = true;
    }
    while (pos < path.size()) {
        while (pos < path.size() && is_separator(path[pos])) {
            ++pos;
        }
        std::size_t end = pos;
        while (end < path.size() && !is_separator(path[end])) {
            ++end;
        }
        const std::string_view component = path.substr(pos, end - pos);
        pos = end;
        if (component.empty() || component == ".") {
            continue;
        }
        if (component == "..") {
            // The back() test keeps a leading ".." of a relative path from being cancelled by the
            // next "..".
            if (!parts.components.empty() && parts.components.back() != "..") {
                parts.components.pop_back();
            } else if (!parts.absolute) {
                parts.components.emplace_back("..");
            }
            continue;
        }
        parts.components.emplace_back(component);
    }
    return parts;
}

// The letter is upper case here (see split_windows_path), matching the upper-case letters that
// list_wine_drives stores.
std::optional<fs::path> drive_root(char letter) {
    for (const WineDrive& drive : wine_drives()) {
        if (drive.letter == letter) {
            return fs::path(drive.root);
        }
    }
    return std::nullopt;
}

// The names of the entries of `folder` (UTF-8); none when it cannot be listed.
std::vector<std::string> entry_names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (!ec) {
        for (const fs::directory_entry& entry : it) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// The entry of `folder` whose name equals `name` without regard to case (cp1252
// comparison of the host's UTF-8 names); the first in name order when several
// do. The folder is listed, or its listing taken from `listings`.
std::optional<std::string> find_ignoring_case(const fs::path& folder, const std::string& name_cp1252,
                                              FolderListings* listings) {
    std::vector<std::string> listed;
    const std::vector<std::string>* names = &listed;
    if (listings != nullptr) {
        // Keyed by the folder's text, so each folder is listed at most once per FolderListings; a
        // folder that cannot be listed keeps its empty list too.
        auto [kept, added] = listings->entries.try_emplace(folder.string());
        if (added) {
            kept->second = entry_names(folder);
        }
        names = &kept->second;
    } else {
        listed = entry_names(folder);
    }
    std::optional<std::string> found;
    for (const std::string& host_name : *names) {
        // Keeping the smallest byte-wise host name makes the choice independent of directory
        // order: "README" and "Readme" both match "readme", and "README" wins because 'E' sorts
        // before 'e'.
        if (equal_ignoring_case_cp1252(utf8_to_cp1252(host_name), name_cp1252) && (!found || host_name < *found)) {
            found = host_name;
        }
    }
    return found;
}

std::vector<std::string> components_of(const fs::path& path) {
    std::vector<std::string> out;
    // Iterating an absolute fs::path yields the root "/" as its first part, so "/home/u" gives
    // {"/","home","u"}; the empty part that a trailing slash produces is dropped.
    for (const fs::path& part : path) {
        const std::string text = part.string();
        if (!text.empty()) {
            out.push_back(text);
        }
    }
    return out;
}

// Number of leading components `path` shares with `prefix` when `prefix` is a
// leading part of it, else 0.
std::size_t prefix_length(const std::vector<std::string>& path, const std::vector<std::string>& prefix) {
    // Components are compared exactly, letter case included.
    if (prefix.empty() || prefix.size() > path.size()) {
        return 0;
    }
    return std::equal(prefix.begin(), prefix.end(), path.begin()) ? prefix.size() : 0;
}

struct DriveMatch {
    char letter = '\0';
    std::size_t length = 0;
};

// The drive whose root (as written, or with its links resolved) is the longest
// leading part of `path`; C: wins a tie, then the lower letter.
DriveMatch best_drive(const std::vector<std::string>& path, const std::vector<WineDrive>& drives) {
    DriveMatch best;
    for (const WineDrive& drive : drives) {
        const fs::path root = fs::path(drive.root).lexically_normal();
        std::error_code ec;
        // The root is tried both as written and resolved, so a drive linked to a folder still
        // matches paths that were already resolved through the link.
        const fs::path resolved = fs::weakly_canonical(root, ec);
        std::size_t length = prefix_length(path, components_of(root));
        if (!ec) {
            length = std::max(length, prefix_length(path, components_of(resolved)));
        }
        if (length == 0) {
            continue;
        }
        // A longer match wins. At equal length C: beats any other drive; otherwise the first drive
        // seen keeps the place, and since drives come sorted by letter, that is the lower letter.
        const bool better = length > best.length ||
                            (length == best.length && drive.letter == 'C' && best.letter != 'C');
        if (better) {
            best = {drive.letter, length};
        }
    }
    return best;
}

std::string join_windows(char letter, const std::vector<std::string>& components, std::size_t from) {
    std::string out{letter, ':'};
    if (from >= components.size()) {
        return out + '\\';
    }
    for (std::size_t i = from; i < components.size(); ++i) {
        out += '\\';
        out += utf8_to_cp1252(components[i]);
    }
    return out;
}

}  // namespace

// WINEPREFIX when set and non-empty, else ".wine" in the home folder.
std::string wine_prefix() {
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix != nullptr && prefix[0] != '\0') {
        return prefix;
    }
    return (fs::path(home_folder()) / ".wine").string();
}

namespace {

// The drives of the last prefix listed: the program maps every absolute path
// through them, and a prefix's drives do not change during a run.
struct DriveCache {
    std::mutex mutex;
    bool valid = false;
    std::string prefix;
    std::vector<WineDrive> drives;
};

// Shared by wine_drives and forget_wine_drives; every read and write goes through its mutex.
DriveCache drive_cache;

std::vector<WineDrive> list_wine_drives(const fs::path& prefix) {
    const fs::path devices = prefix / "dosdevices";
    std::vector<WineDrive> drives;
    std::error_code ec;
    fs::directory_iterator it(devices, ec);
    if (!ec) {
        for (const fs::directory_entry& entry : it) {
            const std::string name = entry.path().filename().string();
            // Only entries named by a lower-case letter and a colon, such as "c:", become drives.
            if (name.size() != 2 || name[1] != ':' || std::islower(static_cast<unsigned char>(name[0])) == 0) {
                continue;
            }
            std::error_code link_ec;
            // An entry that is not a link is taken as its own root; a relative link target is read
            // against dosdevices, so "../drive_c" becomes the prefix's drive_c after normalising.
            fs::path target = fs::read_symlink(entry.path(), link_ec);
            if (link_ec) {
                target = entry.path();
            } else if (target.is_relative()) {
                target = devices / target;
            }
            drives.push_back({static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))),
                              target.lexically_normal().string()});
        }
    }
    const auto has = [&drives](char letter) {
        return std::any_of(drives.begin(), drives.end(), [letter](const WineDrive& d) { return d.letter == letter; });
    };
    // C: and Z: are added only when the listing lacks them.
    if (!has('C')) {
        drives.push_back({'C', (prefix / "drive_c").lexically_normal().string()});
    }
    if (!has('Z')) {
        drives.push_back({'Z', "/"});
    }
    // The sort by letter is what lets best_drive break ties towards the lower letter.
    std::sort(drives.begin(), drives.end(), [](const WineDrive& a, const WineDrive& b) { return a.letter < b.letter; });
    return drives;
}

}  // namespace

std::vector<WineDrive> wine_drives() {
    std::error_code absolute_ec;
    // The absolute form is the cache key, so "x" and its absolute spelling count as the same
    // prefix; the raw text is used if that conversion fails.
    fs::path prefix = fs::absolute(fs::path(wine_prefix()), absolute_ec);
    if (absolute_ec) {
        prefix = wine_prefix();
    }
    DriveCache& cache = drive_cache;
    const std::lock_guard<std::mutex> lock(cache.mutex);
    // The list is rebuilt when it has been forgotten or the prefix text differs, and a copy is
    // returned so that callers use it outside the lock.
    if (!cache.valid || cache.prefix != prefix.string()) {
        cache.drives = list_wine_drives(prefix);
        cache.prefix = prefix.string();
        cache.valid = true;
    }
    return cache.drives;
}

void forget_wine_drives() {
    DriveCache& cache = drive_cache;
    const std::lock_guard<std::mutex> lock(cache.mutex);
    cache.valid = false;
}

std::optional<std::string> map_to_host(std::string_view windows_path) { return map_to_host(windows_path, nullptr); }

std::optional<std::string> map_to_host(std::string_view windows_path, FolderListings* listings) {
    // Trailing spaces are stripped, so a path of spaces alone maps to nothing.
    while (!windows_path.empty() && windows_path.back() == ' ') {
        windows_path.remove_suffix(1);
    }
    if (windows_path.empty()) {
        return std::nullopt;
    }
    WindowsPathParts parts = split_windows_path(windows_path);
    fs::path base;
    if (parts.absolute) {
        char letter = parts.drive;
        if (letter == '\0') {
            // A rooted path without a drive takes the drive of the current folder, whose Windows
            // form always begins with its letter.
            letter = current_folder_windows()[0];
        }
        const std::optional<fs::path> root = drive_root(letter);
        if (!root) {
            return std::nullopt;
        }
        base = *root;
    } else {
        std::error_code ec;
        base = fs::current_path(ec);
        if (ec) {
            return std::nullopt;
        }
    }
    // Once a component is found neither exactly nor ignoring case, the rest are appended as
    // written, because nothing below a missing folder can be found. A ".." is always appended as
    // it stands.
    bool searching = true;
    for (const std::string& component : parts.components) {
        const std::string host_name = cp1252_to_utf8(component);
        if (searching && component != "..") {
            std::error_code ec;
            // symlink_status counts a dangling link's name as present, so it is not replaced by a
            // case-insensitive match.
            const bool exact = fs::exists(fs::symlink_status(base / host_name, ec));
            if (!exact) {
                const std::optional<std::string> match = find_ignoring_case(base, component, listings);
                if (match) {
                    base /= *match;
                    continue;
                }
                searching = false;
            }
        }
        base /= host_name;
    }
    return base.string();
}

std::string map_from_host(std::string_view host_path) {
    fs::path path{std::string(host_path)};
    if (path.is_relative()) {
        std::error_code ec;
        path = fs::current_path(ec) / path;
    }
    path = path.lexically_normal();
    const std::vector<WineDrive> drives = wine_drives();
    std::vector<std::string> components = components_of(path);
    // A trailing "." left after normalising is dropped, so that it is not written as a final name.
    if (!components.empty() && components.back() == ".") {
        components.pop_back();
    }
    DriveMatch match = best_drive(components, drives);
    // A length of 1 is the "/" component alone.
    if (match.length <= 1) {
        // Held by no drive other than the whole file system: try the path with its
        // links resolved (a prefix reached through a linked folder, say).
        std::error_code ec;
        const fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec) {
            const std::vector<std::string> resolved_components = components_of(resolved);
            const DriveMatch resolved_match = best_drive(resolved_components, drives);
            if (resolved_match.length > match.length) {
                match = resolved_match;
                components = resolved_components;
            }
        }
    }
    // No drive root matched at all: the path is written under Z: with its "/" skipped.
    if (match.length == 0) {
        return join_windows('Z', components, 1);
    }
    return join_windows(match.letter, components, match.length);
}

std::string current_folder_windows() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (ec) {
        // When the current folder cannot be read, the result falls back to the root of Z:.
        return "Z:\\";
    }
    return map_from_host(cwd.string());
}

namespace {

// A path the user wrote that is a host path: "/" and no "\", no drive.
bool is_host_path(std::string_view path) {
    // Examples: "/home/u/f" and "a/b" are host paths; "C:/x" (it has a drive) and "a\b/c" (it has
    // a backslash) are not.
    return !is_drive_prefix(path) && path.find('/') != std::string_view::npos &&
           path.find('\\') == std::string_view::npos;
}

// A Windows path written with "/" as well as "\", with "\" only.
std::string with_backslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace

std::string windows_path_from_argument(std::string_view argument) {
    if (is_host_path(argument)) {
        return map_from_host(argument);
    }
    // A Windows path keeps its text, converted to cp1252, with every "/" turned into "\".
    return with_backslashes(utf8_to_cp1252(argument));
}

std::string windows_path_from_setting(std::string_view value) {
    // The setting's cp1252 text is turned into UTF-8 first, so that the argument rules and
    // conversions apply to it unchanged.
    return windows_path_from_argument(cp1252_to_utf8(value));
}
