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

bool same_host_file(const HostIdentity& a, const HostIdentity& b) {
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

// The folder of a host path ("/" for the root's entries and the root).
std::string folder_of(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string_view::npos ? std::string("/") : std::string(path.substr(0, slash));
}

// The identity of the resolved host path, of what the host told of it
// (nullptr: nothing is there).
HostIdentity identity_of(const std::string& resolved, const struct stat* info) {
    HostIdentity identity;
    identity.path = utf8_to_cp1252(resolved);
    if (info != nullptr) {
        identity.exists = true;
        identity.is_folder = S_ISDIR(info->st_mode);
        identity.device = static_cast<std::uint64_t>(info->st_dev);
        identity.inode = static_cast<std::uint64_t>(info->st_ino);
    }
    return identity;
}

// The last name of a resolved host path.
std::string_view last_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// A host path with its links resolved as far as it exists, "." and ".."
// taken as the host takes them (".." after a link leads above the link's
// target), built from its folder's, so that a folder is resolved once.
const std::string& PathResolver::resolved(const std::string& host) {
    if (const auto known = resolved_.find(host); known != resolved_.end()) {
        return known->second;
    }
    std::string result;
    const std::size_t slash = host.rfind('/');
    if (slash == std::string::npos || host.find_first_not_of('/') == std::string::npos) {
        result = host;  // the root
    } else {
        const std::string folder = slash == 0 ? std::string("/") : resolved(host.substr(0, slash));
        const std::string_view name = std::string_view(host).substr(slash + 1);
        if (name.empty() || name == ".") {
            result = folder;
        } else if (name == "..") {
            result = folder_of(folder);
        } else {
            result = folder == "/" ? folder + std::string(name) : folder + "/" + std::string(name);
            struct stat info {};
            const bool there = lstat(result.c_str(), &info) == 0;
            if (there && S_ISLNK(info.st_mode)) {
                std::error_code ec;
                const fs::path target = fs::canonical(result, ec);
                if (!ec) {
                    result = target.string();
                }
            } else {
                // No link: what the host told is the identity too.
                identities_.emplace(result, identity_of(result, there ? &info : nullptr));
            }
        }
    }
    return resolved_.emplace(host, std::move(result)).first->second;
}

const HostIdentity& PathResolver::identity(const std::string& resolved) {
    if (const auto known = identities_.find(resolved); known != identities_.end()) {
        return known->second;
    }
    struct stat info {};
    const bool there = stat(resolved.c_str(), &info) == 0;
    return identities_.emplace(resolved, identity_of(resolved, there ? &info : nullptr)).first->second;
}

ResolvedPath PathResolver::resolve(std::string_view windows_path) {
    ResolvedPath path;
    const std::optional<std::string> host = map_to_host(windows_path, &listings_);
    if (!host) {
        return path;
    }
    path.mapped = true;
    std::string up = resolved(*host);
    path.file = identity(up);
    while (up != "/" && up.find('/') != std::string::npos) {
        up = folder_of(up);
        path.folders.push_back(identity(up));
    }
    return path;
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
