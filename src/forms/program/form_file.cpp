/*
 * Loads and opens the program's form. form_file_path joins the program folder to a form file's
 * name, and read_form_file resets the kit and reads that file, ending the run if it cannot.
 * add_version_to_titles appends " - V" and the version to the form's first title and to the window
 * title. open_form_window installs the program's callback and value check before it asks the kit
 * to create the window.
 */
#include "forms/program/form_file.h"

#include "driver/forms_gui.h"
#include "forms/kit/engine.h"
#include "forms/kit/form_accessors.h"
#include "forms/kit/form_create.h"
#include "forms/kit/form_model.h"
#include "forms/kit/form_reader.h"
#include "forms/kit/value_checks.h"
#include "forms/program/field_rules.h"
#include "forms/program/form_callback.h"
#include "foundation/files/program_folder.h"
#include "foundation/messages/message_records.h"
#include "foundation/messages/run_stop.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "foundation/options/option_records.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"

void trace_auto_load(std::string_view where) {
    console_line(" " + std::string(where) + " nauto qauto qwait " + i2b(tarvex01.nauto) + " " +
                 (tarvex01.qauto ? "T" : "F") + " " + (tarvex01.qwait ? "T" : "F"));
}

std::string form_file_path(std::string_view name) {
    std::string folder;
    // Trailing blanks of the folder are trimmed and the name is appended with no separator added.
    get_inst_path(folder);
    return trim_right(folder) + std::string(name);
}

void read_form_file(const std::string& path) {
    // The command line's qfr is copied into the kit before frm_init_form.
    frm999.qfr = cmndta001.qfr;
    frm_init_form();
    // Any nonzero status from the read ends the run with the configuration exit code.
    if (frm_read_form(path) != 0) {
        fatal_error(trim_right(path) + " ERROR OPENING", kExitConfiguration);
    }
}

void add_version_to_titles() {
    const std::string version = " - V" + trim_right(tarvex_c.cvers);
    std::string title;
    // Only when the form has at least one title text and its name can be read.
    if (frm_get_txt_count() >= 1 && frm_get_txt_name(1, title)) {
        frm_set_prop(kClassTitle, 1, kPropLabel, 0, 0.0f, trim_right(title) + version, true);
    }
    // The window title is fitted to kWinTitLength, so a long version can be cut.
    frmc00.wintit = fit_field(trim_right(frmc00.wintit) + version, kWinTitLength);
}

void open_form_window() {
    set_frm_callback(frm_callback);
    set_check_values_app(tarvex_forms::check_values_app);
    // A nonzero result returns at once; only a zero result goes on to the count check and
    // forms_window_unavailable.
    if (frm_create_form() != 0) {
        return;
    }
    if (frm_get_count() < 1) {
        fatal_error("ERROR CREATING FORM", kExitConfiguration);
    }
    forms_window_unavailable();
}
