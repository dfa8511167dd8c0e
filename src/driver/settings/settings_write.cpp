/*
 * Writes the settings file from the current option records, first asking for any converted-task
 * destination folder still unset. create_ini fills each such folder through a folder dialog and
 * derives the nauto and ndeftsk codes from their switches. Then, holding the installation lock, it
 * backs up an existing non-empty file under the first free numbered name and writes the file line
 * by line from the settings table. A failed backup stops before the file is opened for writing. A
 * failed backup or write is told and its status returned; success is told and returns 0.
 */
#include "driver/settings/settings_file.h"

#include "driver/settings/installation_lock.h"
#include "driver/settings/settings_keys.h"
#include "foundation/condor/condor_install.h"
#include "foundation/files/file_backup.h"
#include "foundation/files/paths_files.h"
#include "foundation/files/unwritten_files.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "foundation/options/option_records.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/glue_dialogs.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Field widths for fit_field: the told messages, the folder dialog's title and the no-folder
// notice.
constexpr std::size_t kMessageLength = 256;
constexpr std::size_t kTitleLength = 80;
constexpr std::size_t kNoFolderMessageLength = 200;

// Tells that the settings file was not written (the old one stays), after
// the cause of `error` (0: told already).
void cannot_create(const std::string& inifile, int error) {
    const std::string shown = slashes_kept(inifile);
    report_unwritten_file(inifile, error,
                          fit_field("*** File " + shown + " : cannot be created ***", kMessageLength),
                          fit_field("*** Le fichier " + shown + " n'a pas pu \xEAtre cr\xE9\xE9 ***", kMessageLength));
}

// Keeps the existing settings file under the first free numbered name, from
// its bytes as read: 0 when it is kept (an empty file needs no backup), else
// the failure, told.
int back_up_settings(const std::string& inifile, bool qverb) {
    std::string bytes;
    // A read failure returns its status at once, with no backup attempted.
    if (const int status = read_file_to_keep(inifile, bytes); status != 0) {
        return status;
    }
    if (bytes.empty()) {
        console_line(" create_ini : empty file, no backup");
        return 0;
    }
    std::string folder;
    std::string name;
    // Only the folder is used: backups go beside the settings file and are named from "Tarvex",
    // not from the file's own name.
    extract_path_name(inifile, folder, name);
    // The search starts at number 0; an empty result means every candidate name already exists.
    const std::optional<std::string> backup = first_free_backup_name(join_path(folder, "Tarvex"), ".ini", 0, qverb);
    if (!backup) {
        report_unwritten_file(
            inifile, 0,
            fit_field("*** File " + inifile +
                          " : no free backup name, Tarvex_0000.ini to Tarvex_9999.ini all exist ***",
                      kMessageLength),
            fit_field("*** Fichier " + inifile +
                          " : plus de nom de sauvegarde libre, Tarvex_0000.ini \xE0 Tarvex_9999.ini existent tous ***",
                      kMessageLength));
        // EEXIST is the status create_ini returns as its own result.
        return EEXIST;
    }
    // The trace line shows the backup's bare name, then the write's status.
    const int status = write_backup(*backup, bytes);
    console_line(" " + extract_name(*backup) + " " + i2b(status));
    return status;
}

// The lines of the file: its head, then each setting written with its
// comment lines above it, an empty line before each.
std::vector<std::string> settings_lines(const SettingsFileSwitches& file) {
    std::vector<std::string> lines = {
        "# Tarvex.ini : settings file for Tarvex",
        "# This file is automatically created or updated at the first run",
        "# It can be edited to reflect your local configuration",
    };
    for (const Setting& setting : settings_table()) {
        // A setting with no comment is left out of the file entirely, key and value too.
        if (setting.comment.empty()) {
            continue;
        }
        // An empty string: the blank line that opens each setting's block.
        lines.emplace_back();
        std::string_view comment = setting.comment;
        // Each '\n' ends one line; once no newline is left, substr(0, npos) takes the rest and the
        // loop ends. For example "# a\n# b" gives "# a" then "# b", and a trailing '\n' gives a
        // last empty line.
        while (true) {
            const std::size_t end = comment.find('\n');
            lines.emplace_back(comment.substr(0, end));
            if (end == std::string_view::npos) {
                break;
            }
            comment.remove_prefix(end + 1);
        }
        // key=value, with the value made by written_value from the setting and the switches passed
        // in.
        lines.push_back(std::string(setting.key) + "=" + written_value(setting, file));
    }
    return lines;
}

}  // namespace

// Asks for a folder through the dialog and stores it in path. A cancelled dialog, or a folder
// refused by chosen_path_fits, clears path and tells the user instead.
void get_dest_path(std::string_view nam, std::string& path) {
    const std::string target(nam);
    const std::string title =
        fit_field(in_user_language("Destination folder for converted " + target + " tasks",
                                   "Dossier de destination pour les circuits " + target + " convertis"),
                  kTitleLength);
    int len = 0;
    std::string folder;
    // GetFolder returns 0 when a folder was chosen; len is the count of valid characters in
    // folder.
    const bool chosen = GetFolder(title, "", len, folder) == 0;
    // Cuts folder to len characters, with a negative len counting as 0 and never past its own
    // size. For example, a 40-character buffer with len 12 keeps 12.
    folder.resize(std::min(folder.size(), static_cast<std::size_t>(std::max(len, 0))));
    if (!chosen || !chosen_path_fits(folder)) {
        path.clear();
        tell_and_log(kInformation,
                     fit_field(in_user_language(
                                   "*** No destination folder for converted " + target + " tasks ***",
                                   "*** Pas de dossier de destination pour les circuits " + target + " convertis ***"),
                               kNoFolderMessageLength));
        return;
    }
    path = folder;
    console_line(" get_dest_path " + i2b(len) + " " + path);
}

int create_ini(bool qlin1, bool qverb, bool qaat_0, bool /*qwrnc1*/, int nv1) {
    // Trailing blanks are removed before the name is tested or opened.
    const std::string inifile = trim_right(tarvex_c.inifile);
    console_line(std::string(" create_ini ") + (file_exists(inifile) ? "T" : "F"));

    // Each target's destination folder paired with the name shown in its dialog. Only folders
    // still starting with kFolderNotSet are asked for, in this order.
    const std::array<std::pair<std::string*, std::string_view>, 3> destinations = {{
        {&tarvex_c.xcsoar_tasks, "XCsoar"},
        {&tarvex_c.lk8000_tasks, "LK8000"},
        {&tarvex_c.seeyou_tasks, "SeeYou"},
    }};
    for (const auto& [folder, name] : destinations) {
        if (folder->starts_with(kFolderNotSet)) {
            get_dest_path(name, *folder);
        }
    }

    // When qaltcup is off, altcupfile is emptied before it is written.
    if (!tarvex01.qaltcup) {
        tarvex_c.altcupfile.clear();
    }
    // qwait gives 3, else qauto gives 2, else 1. For example, qwait false and qauto true give 2.
    tarvex01.nauto = tarvex01.qwait ? 3 : (tarvex01.qauto ? 2 : 1);
    // qdeftsklk8000 gives 2, else qdeftsk gives 1, else 0. Both codes are set here so that the
    // lines written match the switches.
    tarvex01.ndeftsk = tarvex01.qdeftsklk8000 ? 2 : (tarvex01.qdeftsk ? 1 : 0);

    // No other run of the installation reads or rewrites the file meanwhile.
    const InstallationHold hold = hold_installation_lock();
    // The old bytes are read and kept before FileWriter reopens the file for writing.
    if (file_exists(inifile)) {
        const int backup = back_up_settings(inifile, qverb);
        // cannot_create gets 0 because back_up_settings has already told the cause.
        if (backup != 0) {
            cannot_create(inifile, 0);
            return backup;
        }
    }
    FileWriter writer(inifile);
    // nv1 is passed as the version written; verbose and AAT reach written_value through the
    // switches.
    for (const std::string& line : settings_lines({.verbose = qverb, .aat = qaat_0, .version = nv1})) {
        writer.write_line(line);
        // Traces the nauto code and its two switches once, right after the flight-plans path line.
        if (line.starts_with("Flightplans path=")) {
            console_line("Create_ini, NAUTO " + i2b(tarvex01.nauto) + " " + (tarvex01.qauto ? "T" : "F") + " " +
                         (tarvex01.qwait ? "T" : "F"));
        }
    }
    // A nonzero close status is told with its cause through cannot_create and then returned.
    const int status = writer.close();
    if (status != 0) {
        cannot_create(inifile, status);
        return status;
    }

    tell_and_log(kInformation,
                 fit_field(in_user_language("File " + inifile +
                                                " was successfully created or updated\n\n"
                                                "You may edit it at any time to to reflect your local configuration",
                                            "Le fichier " + inifile +
                                                " a \xE9te cr\xE9\xE9 ou mis \xE0 jour\n\n"
                                                "Vous pouvez l'\xE9" "diter \xE0 tout moment"),
                           kMessageLength),
                 {.qline = qlin1});
    return 0;
}
