/*
 * Runs the setup form. Before the form opens, it completes the post-run script path, blanks
 * folders marked as not set and, for an automatic Condor 2 or 3 installation, looks the install
 * folder up again. It then binds and fills the setup fields and runs the form. After the form
 * closes, the three-way start mode and the default-files level are folded back into their flags,
 * and the language and units are applied. tarvex01.qsetup is true for the whole run, so code that
 * checks it can tell the setup form is open.
 */
#include "forms/program/setup_form.h"

#include "driver/input/fpl_preread.h"
#include "driver/settings/user_language.h"
#include "forms/kit/form_accessors.h"
#include "forms/kit/form_create.h"
#include "forms/program/field_maps.h"
#include "forms/program/field_rules.h"
#include "forms/program/form_file.h"
#include "foundation/condor/condor_install.h"
#include "foundation/files/form_files.h"
#include "foundation/files/path_length.h"
#include "foundation/files/program_folder.h"
#include "foundation/messages/message_records.h"
#include "foundation/numbers/number_text.h"
#include "foundation/options/option_records.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"
#include "platform/glue_dialogs.h"

#include <algorithm>
#include <string>

namespace {

// A post-run script given by its bare name lies in the program's folder.
void script_in_program_folder() {
    std::string& script = tarvex_c1.scrnam;
    // A blank script, or one that already names a folder (any backslash), is left as it is; only a
    // bare name gets the program folder put in front.
    if (is_blank(script) || script.find('\\') != std::string::npos) {
        return;
    }
    std::string folder;
    get_inst_path(folder);
    script = path_field(trim_right(folder) + trim_right(script));
}

// Folders marked as not set are shown empty.
void clear_folders_not_set() {
    for (std::string* folder : {&inst00.pilot_path, &tarvex_c.xcsoar_tasks, &tarvex_c.lk8000_tasks,
                                &tarvex_c.seeyou_tasks}) {
        if (folder->starts_with(kFolderNotSet)) {
            folder->clear();
        }
    }
}

// The Condor installation folder, found again when it is automatic; asked
// for when it cannot be found (automatic no more from then on).
void find_condor_installation() {
    const int version = inst00.condor_version;
    // Only an automatic installation of Condor 2 or 3 is looked up again; version 0 (both
    // installed, no choice yet) or a folder set by hand is left alone.
    if (!tarvex01.qauto_c2_inst || (version != 2 && version != 3)) {
        return;
    }
    // Silent, because the folder dialog below answers a failure. A nonzero result means the log
    // named a version, and cndrinstpath already holds the folder that was read.
    if (get_condor_inst_dir(version, inst00.cndrinstpath, true) != 0) {
        return;
    }
    // From here on the folder is the user's choice, even when the dialog is cancelled.
    tarvex01.qauto_c2_inst = false;
    std::string folder;
    int length = 0;
    if (GetFolder("Path to the Condor installation folder", "", length, folder) == 0) {
        // The folder is cut to the count the dialog reports, and a negative count gives an empty
        // folder.
        folder.resize(std::min(folder.size(), static_cast<std::size_t>(std::max(length, 0))));
        // A folder too long for a path field is refused, and cndrinstpath keeps whatever
        // get_condor_inst_dir left in it.
        if (chosen_path_fits(folder)) {
            inst00.cndrinstpath = folder;
        }
    }
}

}  // namespace

int tarvex_setup() {
    tarvex01.qsetup = true;
    trace_auto_load("tarvex_setup");
    // cmndta001.qfr picks the French form file.
    const std::string file = form_file_path(cmndta001.qfr ? kFrenchSetupFormFile : kSetupFormFile);
    script_in_program_folder();
    read_form_file(file);
    bind_fields(setup_fields());
    add_version_to_titles();
    console_line(" tarvex_setup : boxes " + i2b(frm_get_count()) + " nauto " + i2b(tarvex01.nauto) + " nunit " +
                 i2b(tarvex01.nunit));
    clear_folders_not_set();
    find_condor_installation();
    // nauto folds the two flags into the form's three-way choice: 3 for wait, 2 for automatic, 1
    // for neither. Wait wins when both flags are set: qwait and qauto both true give 3, which
    // after the form turns into qauto false and qwait true.
    tarvex01.nauto = tarvex01.qwait ? 3 : (tarvex01.qauto ? 2 : 1);
    fill_fields(setup_fields());
    open_form_window();
    set_flight_plans_box_kind(tarvex01.qdeffplfil);

    const int result = frm_do_form();
    console_line(" tarvex_setup : form result " + i2b(result));
    // Only result 1 reads the root names back from the form.
    if (result == 1) {
        get_root_names();
    }
    tarvex01.qauto = tarvex01.nauto == 2;
    tarvex01.qwait = tarvex01.nauto == 3;
    // LK8000 default files gives level 2 whatever qdeftsk says; otherwise qdeftsk gives 1, and
    // neither gives 0.
    tarvex01.ndeftsk = tarvex01.qdeftsklk8000 ? 2 : (tarvex01.qdeftsk ? 1 : 0);
    trace_auto_load("tarvex_setup end");
    // The language and units are applied after the flags are set, so a change made in the form
    // takes effect as soon as the form returns.
    apply_language_setting();
    define_units();
    tarvex01.qsetup = false;
    return result;
}
