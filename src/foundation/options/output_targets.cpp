/*
 * Answers questions about output targets from one constant table indexed by target number, with
 * row 0 as the empty fallback. The four switch functions read or set tarvex01's target flags.
 * target_of_options turns those flags into the number a conversion writes, and chosen_target and
 * target_tree_folder read the number stored in tarvex01.ntarg.
 */
#include "foundation/options/output_targets.h"

#include "foundation/files/paths_files.h"
#include "foundation/messages/tell.h"
#include "foundation/text/fixed_text.h"
#include "platform/case_fold.h"

#include <array>

namespace {

// Indexed by the target number; element 0 is no target. Members follow the
// order of their declaration.
constexpr std::array<TargetFacts, kTargetJson + 1> kTargets = {{
    {},
    {
        .ntarg = kTargetTsk,
        .extension = ".tsk",
        .task_folder_kind = TaskFolder::option,
        .task_folder = &TarvexC::xcsoar_tasks,
        .software = "XCsoar",
        .root = &TarvexC::xcsoar_root,
        .profile = ProfileKind::xcsoar,
        .xcsoar_copies = true,
        .checks_finish_altitude = true,
        .symmetrical_sectors_only = true,
    },
    {
        .ntarg = kTargetLkt,
        .extension = ".lkt",
        .task_folder_kind = TaskFolder::option,
        .task_folder = &TarvexC::lk8000_tasks,
        .software = "LK8000",
        .root = &TarvexC::lk8000_root,
        .tree = &kLk8000Tree,
        .profile = ProfileKind::lk8000,
        .default_file_names = true,
        .aircraft_file = true,
        .notepad = "NOTEPAD.txt",
        .checks_waypoints = true,
        .checks_finish_altitude = true,
    },
    {
        .ntarg = kTargetCup,
        .extension = ".cup",
        .task_folder_kind = TaskFolder::option,
        .task_folder = &TarvexC::seeyou_tasks,
        .software = "SeeYou",
        .root = &TarvexC::seeyou_root,
        .switches_profile_off = true,
        .checks_waypoints = true,
    },
    // Made from a SeeYou task; its airspace and profile names are XCSoar's.
    {
        .ntarg = kTargetFpl,
        .extension = ".fpl",
        .task_folder_kind = TaskFolder::condor_flight_plans,
        .root = &TarvexC::xcsoar_root,
        .symmetrical_sectors_only = true,
    },
    {
        .ntarg = kTargetJson,
        .extension = ".json",
        .task_folder_kind = TaskFolder::beside_input,
        .root = &TarvexC::xcsoar_root,
        .root_for_seeyou_input_only = true,
        .ends_with_writer = true,
        .seeyou_task_as_read = true,
    },
}};

}  // namespace

bool is_output_target(int ntarg) { return ntarg >= kTargetTsk && ntarg <= kTargetJson; }

const TargetFacts& target_facts(int ntarg) {
    // A number outside 1 to 5, such as 0 before a target is chosen, gets row 0 with every fact
    // off, so no caller indexes past the table.
    return kTargets[is_output_target(ntarg) ? static_cast<std::size_t>(ntarg) : 0];
}

const TargetFacts& chosen_target() { return target_facts(tarvex01.ntarg); }

int target_asked_for() {
    // The test order is the precedence: with qlk8000 and qcup both set, LK8000 wins, and qxcs
    // counts only when no other switch is on.
    if (tarvex01.qlk8000) {
        return kTargetLkt;
    }
    if (tarvex01.qcup) {
        return kTargetCup;
    }
    if (tarvex01.qjson) {
        return kTargetJson;
    }
    return tarvex01.qxcs ? kTargetTsk : 0;
}

void ask_for_target(int ntarg) {
    // kTargetFpl has no switch; it is reached only through target_of_options.
    if (ntarg != kTargetTsk && ntarg != kTargetLkt && ntarg != kTargetCup && ntarg != kTargetJson) {
        return;
    }
    tarvex01.qxcs = ntarg == kTargetTsk;
    tarvex01.qlk8000 = ntarg == kTargetLkt;
    tarvex01.qcup = ntarg == kTargetCup;
    tarvex01.qjson = ntarg == kTargetJson;
}

int target_of_options(bool seeyou_input) {
    const int asked = target_asked_for();
    if (asked == kTargetLkt || asked == kTargetCup || asked == kTargetJson) {
        return asked;
    }
    // Example: a SeeYou input with only qxcs set, or with no switch set, gives kTargetFpl; a
    // flight-plan input in either case gives kTargetTsk.
    return seeyou_input ? kTargetFpl : kTargetTsk;
}

bool names_target_file(std::string_view path, int ntarg) {
    // Trailing blanks are cut before the match; a number outside 1 to 5 is refused before its
    // blank extension could serve as the pattern.
    return is_output_target(ntarg) &&
           matches_wildcard_cp1252(trim_right(path), "*" + std::string(target_facts(ntarg).extension));
}

std::string ask_for_target_file_name(int ntarg) {
    const std::string wanted(target_facts(ntarg).extension);
    return in_user_language("Enter a " + wanted + " file name", "Indiquez un nom de fichier " + wanted);
}

std::string target_tree_folder(std::string_view root, std::string_view FolderTree::*which) {
    const FolderTree* tree = chosen_target().tree;
    // Without qarbo, or for a target without a tree, the root is returned as given and never
    // passes through path_field.
    if (!tarvex01.qarbo || tree == nullptr) {
        return std::string(root);
    }
    return path_field(join_path(root, tree->*which));
}
