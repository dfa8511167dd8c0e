#include "platform/path_identity.h"

#include "platform/case_fold.h"
#include "platform/encoding.h"
#include "platform/path_map.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A host path with the links of its folders resolved.
fs::path resolved_host(const std::string& host) {
    std::error_code ec;
    fs::path path = fs::weakly_canonical(host, ec);
    if (ec) {
        path = fs::path(host).lexically_normal();
    }
    if (!path.has_filename() && path.has_relative_path()) {
        path = path.parent_path();  // "folder/" is the folder
    }
    return path;
}

// What the host tells of `path` (followed through links), named `resolved`.
HostIdentity identify(const fs::path& path, const fs::path& resolved) {
    HostIdentity identity;
    identity.path = utf8_to_cp1252(resolved.string());
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        identity.exists = true;
        identity.is_folder = S_ISDIR(info.st_mode);
        identity.device = static_cast<std::uint64_t>(info.st_dev);
        identity.inode = static_cast<std::uint64_t>(info.st_ino);
    }
    return identity;
}

bool same_host_file(const HostIdentity& a, const HostIdentity& b) {
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

// The last name of a resolved host path.
std::string_view last_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

ResolvedPath resolve_path(std::string_view windows_path) {
    ResolvedPath resolved;
    const std::optional<std::string> host = map_to_host(windows_path);
    if (!host) {
        return resolved;
    }
    resolved.mapped = true;
    fs::path up = resolved_host(*host);
    resolved.file = identify(*host, up);
    while (up.has_relative_path()) {
        up = up.parent_path();
        resolved.folders.push_back(identify(up, up));
    }
    return resolved;
}

bool same_file(const ResolvedPath& path, const ResolvedPath& other) {
    if (!path.mapped || !other.mapped) {
        return false;
    }
    if (path.file.exists || other.file.exists) {
        // The file layer finds an existing file in any letter case, so a
        // path that names it maps to it.
        return same_host_file(path.file, other.file);
    }
    if (!equal_ignoring_case_cp1252(last_name(path.file.path), last_name(other.file.path))) {
        return false;
    }
    if (path.folders.empty() || other.folders.empty()) {
        return equal_ignoring_case_cp1252(path.file.path, other.file.path);
    }
    const HostIdentity& folder = path.folders.front();
    const HostIdentity& other_folder = other.folders.front();
    if (folder.exists && other_folder.exists) {
        return same_host_file(folder, other_folder);
    }
    return equal_ignoring_case_cp1252(folder.path, other_folder.path);
}

bool lies_in_folder(const ResolvedPath& path, const ResolvedPath& folder) {
    if (!path.mapped || !folder.mapped) {
        return false;
    }
    const bool folder_there = folder.file.exists && folder.file.is_folder;
    for (const HostIdentity& up : path.folders) {
        if (folder_there ? same_host_file(up, folder.file) : equal_ignoring_case_cp1252(up.path, folder.file.path)) {
            return true;
        }
    }
    return false;
}
