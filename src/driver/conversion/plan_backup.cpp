#include "driver/conversion/plan_backup.h"

#include "foundation/files/file_backup.h"
#include "foundation/files/paths_files.h"
#include "foundation/files/unwritten_files.h"
#include "foundation/messages/run_stop.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/write_batch.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kBackupExtension = ".bak";

// True when `backup` is a copy of the plan at `plan`, whose bytes are
// `bytes`: a regular file that holds exactly them. A symbolic link is no
// copy (its bytes are those of the file it leads to, which may be the plan
// itself), and neither is the file the plan is, or leads to: the new plan
// replaces its bytes.
bool holds(const std::string& backup, const std::string& plan, const std::string& bytes) {
    if (path_kind(backup, Links::not_followed) != PathKind::regular_file ||
        file_size(backup) != static_cast<std::int64_t>(bytes.size())) {
        return false;
    }
    ByteFileReader reader(backup);
    std::string held;
    return reader.is_open() && reader.read_all(held) && held == bytes && !same_file(backup, plan);
}

}  // namespace

std::string keep_replaced_plan(const std::string& plan) {
    const PathKind kind = path_kind(plan, Links::followed);
    if (kind == PathKind::nothing || kind == PathKind::folder) {
        // Nothing to keep; the plan's writer refuses a folder of its name.
        return {};
    }
    if (kind != PathKind::regular_file) {
        // A pipe or a device is not opened (reading a pipe waits for a
        // writer that may never come) and not replaced.
        const std::string shown = slashes_kept(plan);
        report_unwritten_file(plan, 0,
                              "*** File " + shown + " : not a regular file, the flight plan is not replaced ***",
                              "*** Fichier " + shown +
                                  " : pas un fichier ordinaire, le plan de vol n'est pas remplac\xE9 ***");
        end_run_told(unwritten_files_text(), kExitConversionFailed);
    }
    // A plan that cannot be read whole is not replaced.
    std::string bytes;
    if (read_file_to_keep(plan, bytes) != 0) {
        end_run_told(unwritten_files_text(), kExitConversionFailed);
    }
    if (bytes.empty()) {
        console_line("keep plan: empty, no backup");
        return {};
    }
    // "...\NAME" and ".fpl.bak": the backups are "...\NAME.fpl.bak" and "...\NAME_NNNN.fpl.bak".
    const std::size_t dot = plan.rfind('.');
    const bool has_extension = dot != std::string::npos && plan.find('\\', dot) == std::string::npos;
    const std::string stem = has_extension ? plan.substr(0, dot) : plan;
    const std::string suffix = plan.substr(stem.size()) + std::string(kBackupExtension);
    const std::string first_backup = stem + suffix;

    std::vector<std::string> backups = numbered_backups(stem, suffix);
    backups.insert(backups.begin(), first_backup);
    for (const std::string& backup : backups) {
        if (holds(backup, plan, bytes)) {
            console_line("keep plan: held by " + backup);
            return {};
        }
    }

    const std::optional<std::string> backup =
        is_free_backup_name(first_backup) ? first_backup : first_free_backup_name(stem, suffix, 1, false);
    if (!backup) {
        const std::string shown = slashes_kept(plan);
        const std::string first = extract_name(first_backup);
        const std::string numbered = extract_name(numbered_backup_name(stem, 1, suffix));
        const std::string last = extract_name(numbered_backup_name(stem, kLastBackupNumber, suffix));
        report_unwritten_file(plan, 0,
                              "*** File " + shown + " : no free backup name, " + first + " and " + numbered +
                                  " to " + last + " all exist ***",
                              "*** Fichier " + shown + " : plus de nom de sauvegarde libre, " + first + " et " +
                                  numbered + " \xE0 " + last + " existent tous ***");
        end_run_told(unwritten_files_text(), kExitConversionFailed);
    }
    const int status = write_backup(*backup, bytes);
    console_line("keep plan " + *backup + " " + i2b(status));
    if (status != 0) {
        // The backup's failure is told; without its backup the plan is not replaced.
        report_unwritten_file(plan, ECANCELED);
        end_run_told(unwritten_files_text(), kExitConversionFailed);
    }
    make_keystone(*backup);
    return *backup;
}
