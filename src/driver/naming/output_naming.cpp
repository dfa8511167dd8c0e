/*
 * Builds the path a conversion writes to, from the input's name, the chosen target and the
 * options. set_outfile either checks an output already given or builds one in the target's task
 * destination, the Condor root's FlightPlans folder or the input's folder. destination_file,
 * output_base_name and default_file_name supply the pieces. A built path is kept in
 * tarvex_c.built_outfile as pending, so that add_aat_to_outfile, called once the plan is read, can
 * put the AAT mark between base and extension, and only once.
 */
#include "driver/naming/output_naming.h"

#include "driver/naming/input_kind.h"
#include "driver/trace_text.h"
#include "foundation/condor/condor_install.h"
#include "foundation/files/paths_files.h"
#include "foundation/messages/run_stop.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "foundation/options/option_records.h"
#include "foundation/options/output_targets.h"
#include "foundation/text/fixed_text.h"
#include "platform/case_fold.h"
#include "platform/console.h"
#include "platform/files.h"
#include "taskfiles/task/task_model.h"

#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kLk8000DefaultAircraft = "DEFAULT_AIRCRAFT.acf";

// The position of the target's extension in a file name: a four-letter
// extension (".tsk") must end the name, ".json" may stand anywhere.
std::size_t find_extension(std::string_view name, std::string_view extension) {
    // Each match is tested and the search resumes just after it: with ".tsk", "a.tsk.bak" matches
    // at 1 but a "." follows, so the search goes on from 2, finds nothing and gives npos;
    // "race.tsk" matches at 4 and ends the name, giving 4.
    std::size_t from = 0;
    while (true) {
        const std::size_t at = find_ignoring_case_cp1252(name, extension, from);
        if (at == std::string_view::npos) {
            return at;
        }
        const std::size_t end = at + extension.size();
        // A blank after the match also counts, so an untrimmed "race.tsk  " still matches.
        if (extension.size() > 4 || end == name.size() || name[end] == ' ') {
            return at;
        }
        from = at + 1;
    }
}

// The part of a text before the first occurrence of a mark, any letter case;
// empty when the mark does not occur.
std::string part_before(std::string_view text, std::size_t at) {
    // npos gives an empty text, so an input name without its kind's extension leaves only the
    // target's extension as the new name, such as ".tsk".
    return at == std::string_view::npos ? std::string() : std::string(text.substr(0, at));
}

[[noreturn]] void no_default_file_name() {
    fatal_error(in_user_language("Write Default Files=2 : No file name specified",
                                 "Write Default Files=2 : Pas de nom de fichier sp\xE9" "cifi\xE9"),
                kExitConfiguration);
}

// The task folder of a target software; a blank one or one not set ends the run.
std::string task_folder(const std::string& folder, std::string_view software) {
    // kFolderNotSet is matched as a prefix: a value that begins with it counts as unset, whatever
    // follows.
    if (is_blank(folder) || folder.starts_with(kFolderNotSet)) {
        const std::string target(software);
        fatal_error(in_user_language("*** No destination folder for converted " + target + " tasks ***",
                                       "*** Pas de dossier de destination pour les circuits " + target +
                                           " convertis ***"),
                    kExitConversionFailed);
    }
    return trim_right(folder);
}

// An output given (the command line's OUTPUT) that does not end with the
// target's extension ends the run before anything is read or written: no
// file of one format is written under another format's name, nor without one.
void refuse_output_of_another_format(int ntarg) {
    // A mismatch shows the path, asks for a proper name and ends the run with kExitUsage, before
    // any file is read.
    if (names_target_file(tarvex_c.outfile, ntarg)) {
        return;
    }
    const std::string shown = slashes_kept(trim_right(tarvex_c.outfile));
    const std::string wanted(target_facts(ntarg).extension);
    fatal_error(in_user_language("*** " + shown + " : not a " + wanted + " file name ***/",
                                 "*** " + shown + " : pas un nom de fichier " + wanted + " ***/") +
                    ask_for_target_file_name(ntarg),
                kExitUsage);
}

}  // namespace

void set_outfile() {
    const int ntarg = tarvex01.ntarg;
    // Anything but an output target ends the run, with the number shown in the message.
    if (!is_output_target(ntarg)) {
        end_run("set_outfile : no output target chosen (" + i2b(ntarg) + ")", kExitConversionFailed);
    }
    const TargetFacts& target = target_facts(ntarg);
    const std::string extension(target.extension);
    const std::string infile = trim_right(tarvex_c.infile);
    // tskname keeps its extension, such as "Race1.FPL" from "C:\FP\Race1.FPL"; the console lines
    // below trace the inputs of the choice.
    tarvex_c.tskname = extract_name(infile);
    console_line("Set_Outfile");
    console_line(" " + tarvex_c.tskname);
    console_line(" " + target_switches_trace() + " " + i2b(ntarg));
    console_line(" " + i2b(static_cast<int>(trimmed_length(tarvex_c.outfile))) + " " + tarvex_c.outfile);
    console_line(" " + infile);

    std::string folder;
    std::string name;
    // A given outfile is kept as it stands once it passes the extension check; only its name part
    // goes to outname.
    const bool given = !is_blank(tarvex_c.outfile);
    if (given) {
        refuse_output_of_another_format(ntarg);
        extract_path_name(tarvex_c.outfile, folder, name);
        tarvex_c.outname = name;
    } else {
        // The input's name is cut at ".cup" for a SeeYou task and at ".fpl" otherwise, in any
        // letter case: "Race1.FPL" with ".tsk" gives "Race1.tsk".
        const InputKind kind = tarvex01.qcup_in ? InputKind::seeyou_task : InputKind::flight_plan;
        const std::string& task = tarvex_c.tskname;
        // Named after the input, unless the destination names the file.
        std::string outname = part_before(task, find_ignoring_case_cp1252(task, input_extension(kind))) + extension;
        switch (target.task_folder_kind) {
            case TaskFolder::option: {
                const std::string destination = task_folder(tarvex_c.*target.task_folder, target.software);
                // With setting 2 of "Write Default Files", a target that follows default file
                // names needs a destination that is itself a task file; a bare folder ends the
                // run.
                if (target.default_file_names && tarvex01.ndeftsk == 2 && !names_task_file(destination)) {
                    no_default_file_name();
                }
                DestinationFile file = destination_file(target, destination, outname);
                folder = std::move(file.folder);
                outname = std::move(file.name);
                break;
            }
            case TaskFolder::condor_flight_plans:
                folder = join_path(inst00.cndrrootpath, "FlightPlans");
                break;
            case TaskFolder::beside_input:
            case TaskFolder::none:
                // The folder of the input; name is filled too but is not used on this road.
                extract_path_name(infile, folder, name);
                console_line(" " + infile + " " + folder);
                break;
        }
        tarvex_c.outname = path_field(outname);
    }

    // Blank when the target's extension is not found where find_extension accepts it, such as for
    // ".tsk" alone.
    const std::string base = output_base_name(tarvex_c.outname, ntarg);
    // A name with nothing before its extension, which an input lacking its own extension produces,
    // leaves a blank base here and ends the run.
    if (target.default_file_names && tarvex01.ndeftsk == 2 && is_blank(base)) {
        no_default_file_name();
    }
    if (tarvex01.qverb_0) {
        console_line(" " + folder + (folder_exists(folder) ? " exists" : " does not exist"));
    }
    // The existence trace above saw the folder as it was; every final "\" is removed before the
    // folder is stored and joined.
    while (!folder.empty() && folder.back() == '\\') {
        folder.pop_back();
    }

    BuiltOutfile& built = tarvex_c.built_outfile;
    // Only a built name is pending; add_aat_to_outfile never rewrites a given outfile.
    built.pending = !given;
    if (!given) {
        built.folder = folder;
        built.base = trim_right(base);
        built.extension = extension;
        built.infile = infile;
        // Folder, base and extension are kept apart so that the AAT mark can later go between base
        // and extension.
        tarvex_c.outfile = path_field(join_path(folder, built.base + extension));
    }
    console_line("Set_Outfile=" + tarvex_c.outfile);
}

DestinationFile destination_file(const TargetFacts& target, std::string_view destination,
                                 std::string_view named_after_input) {
    // A destination that names a task file outranks the default task name, and the default task
    // name outranks the name taken from the input.
    DestinationFile file{destination_folder(destination), std::string(named_after_input)};
    const std::string default_task = default_file_name(target, DefaultFile::task, "");
    // The empty base is enough here: the task's default name never uses it.
    if (names_task_file(destination)) {
        // The default task is then its copy (default_task_copy).
        file.name = extract_name(trim_right(destination));
    } else if (!default_task.empty()) {
        file.name = default_task;
    }
    return file;
}

bool names_task_file(std::string_view destination) {
    // Each of the three task extensions is searched for anywhere in the text, in any letter case,
    // whatever target is converting.
    for (const int target : {kTargetTsk, kTargetLkt, kTargetCup}) {
        if (find_ignoring_case_cp1252(destination, target_facts(target).extension) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string destination_folder(std::string_view destination) {
    std::string folder = trim_right(destination);
    if (names_task_file(folder)) {
        std::string name;
        // The copy is needed because folder is also the output argument that receives the folder
        // part.
        extract_path_name(std::string(folder), folder, name);
    }
    while (!folder.empty() && folder.back() == '\\') {
        folder.pop_back();
    }
    return folder;
}

std::string output_base_name(std::string_view outname, int ntarg) {
    // An unknown target has no extension to cut at, so the base is blank.
    if (!is_output_target(ntarg)) {
        return {};
    }
    // "Race1 .tsk" gives "Race1": the extension is found at 6, and the trailing blank is trimmed
    // off.
    return trim_right(part_before(outname, find_extension(outname, target_facts(ntarg).extension)));
}

void add_aat_to_outfile() {
    BuiltOutfile& built = tarvex_c.built_outfile;
    if (!built.pending) {
        return;
    }
    // Cleared before any work, so a second call returns at once.
    built.pending = false;
    const std::string base = aat_marked_base(built.base, rd_fpl_6.qaat, built.infile);
    if (base != built.base) {
        tarvex_c.outfile = path_field(join_path(built.folder, base + built.extension));
        console_line("Set_Outfile=" + tarvex_c.outfile);
    }
}

std::string aat_marked_base(std::string_view base, bool aat, std::string_view input) {
    std::string marked(base);
    // The input's mark is looked for in its letter case only; for example, base "Race1", an AAT
    // and input "Race1.fpl" give "Race1-AAT".
    if (aat && extract_name(trim_right(input)).find(kAatMark) == std::string::npos && base != kDefaultTaskBase &&
        base != "default") {
        marked += kAatMark;
    }
    return marked;
}

std::string default_file_name(const TargetFacts& target, DefaultFile file, std::string_view base) {
    // Targets that ignore the setting, and any ndeftsk other than 1 or 2, leave every name blank.
    if (!target.default_file_names || (tarvex01.ndeftsk != 1 && tarvex01.ndeftsk != 2)) {
        return {};
    }
    const bool after_default = tarvex01.ndeftsk == 1;
    switch (file) {
        case DefaultFile::task:
            // Setting 2 names no task file, so the caller's own naming rule applies.
            return after_default ? std::string(kDefaultTaskBase) + std::string(target.extension) : std::string();
        case DefaultFile::profile:
            // Setting 1 gives fixed default names; setting 2 gives the base plus ".prf" or ".acf",
            // so "Race1" gives "Race1.prf".
            return after_default ? std::string(kLk8000DefaultProfile) : std::string(base) + ".prf";
        case DefaultFile::aircraft:
            return after_default ? std::string(kLk8000DefaultAircraft) : std::string(base) + ".acf";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

bool default_files_name_profile(const TargetFacts& target) {
    // True for any target that follows default names while ndeftsk is 1 or 2: an empty base still
    // gives ".prf", which is not empty.
    return !default_file_name(target, DefaultFile::profile, "").empty();
}
