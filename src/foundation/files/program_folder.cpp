/*
 * Finds the program's folder from a test override or, failing that, from the executable's path.
 * locate_file resolves configuration file names against that folder and ends the run when the
 * result is too long.
 */
#include "foundation/files/program_folder.h"

#include "foundation/files/path_length.h"
#include "foundation/files/paths_files.h"
#include "foundation/messages/run_stop.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/files.h"

#include <cctype>
#include <string_view>

namespace {

constexpr int kExePathLength = 512;
constexpr std::string_view kInstMarker = "%INST%\\";

// A function-local static shared by set_program_folder and get_inst_path, living for the whole
// run.
std::string& folder_override() {
    static std::string folder;
    return folder;
}

}  // namespace

void set_program_folder(std::string_view folder) { folder_override() = std::string(folder); }

void get_inst_path(std::string& instpath) {
    if (!folder_override().empty()) {
        // The override is returned as it was set, with no check and no change to its case.
        instpath = folder_override();
        return;
    }
    std::string exe;
    // A result of 0 leaves the folder blank, so locate_file then resolves names against the
    // current folder.
    if (GetExePath(exe, kExePathLength) == 0) {
        instpath.clear();
        return;
    }
    std::string name;
    extract_path_name(exe, instpath, name);
    // Only a drive letter is raised: "c:\prog\" becomes "C:\prog\", while a path starting with
    // "\\" or ".\" is left as it is.
    if (instpath.size() >= 2 && instpath[1] == ':') {
        instpath[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(instpath[0])));
    }
}

void locate_file(std::string& fff, bool qcur) {
    std::string folder;
    get_inst_path(folder);
    const std::string name = trim_right(fff);
    console_line(" locate_file " + name + " " + folder);
    // "%INST%\maps.txt" becomes the program folder followed by "maps.txt".
    if (name.starts_with(kInstMarker)) {
        fff = fitting_path(join_path(folder, name.substr(kInstMarker.size())), kExitConfiguration);
    } else if (name.find('\\') != std::string::npos) {
        fff = name;
    } else if (!(qcur && file_exists(name))) {
        fff = fitting_path(join_path(folder, name), kExitConfiguration);
    } else {
        fff = name;
    }
}
