#pragma once

#include "platform/path_map.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A path resolved once by the file layer and kept, so that a check comparing
// it with many others (same_file, lies_in_folder) maps it to the host, follows
// its links and asks the host about it once, not once per comparison.
//
// It tells the path as the host had it when it was resolved: a file written,
// renamed or removed after that is not seen. A resolver, and what it
// resolved, serve one check made before anything is written; a later check
// takes a new resolver.

// One host file or folder as resolved.
struct HostIdentity {
    bool exists = false;
    bool is_folder = false;
    // Device and inode of an existing file: one file however it is reached.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // The host path with its links resolved, cp1252: what tells apart files
    // that do not exist, compared as Windows compares names.
    std::string path;
};

struct ResolvedPath {
    // False for an empty path or one on a drive the prefix lacks: no file,
    // the same as no other.
    bool mapped = false;
    HostIdentity file;
    // The folders above it, the nearest first, up to the host's root.
    std::vector<HostIdentity> folders;
};

// Resolves Windows paths as the file layer does (map_to_host), their links
// followed as far as they exist, for one check: each host folder is asked
// of the host once, however many of the paths lie in it.
class PathResolver {
public:
    ResolvedPath resolve(std::string_view windows_path);

private:
    const std::string& resolved(const std::string& host);
    const HostIdentity& identity(const std::string& resolved);

    FolderListings listings_;                           // folders listed to find a name in any case
    std::map<std::string, std::string> resolved_;       // host path -> its links resolved
    std::map<std::string, HostIdentity> identities_;    // resolved host path -> what the host tells
};

// True when two resolved paths name one file: two that exist are one when
// they are one host file (hard links too); two of which neither exists are
// one when their names, compared as Windows compares them, lie in one folder
// (one host folder when both folders exist).
bool same_file(const ResolvedPath& path, const ResolvedPath& other);

// True when `path` lies in the folder `folder` or below it: an existing folder
// is found among the path's folders as the host's own, a missing one by its
// names compared as Windows compares them.
bool lies_in_folder(const ResolvedPath& path, const ResolvedPath& folder);
