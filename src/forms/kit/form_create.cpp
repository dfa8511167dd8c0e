/*
 * Hands the form model to the engine and opens, runs or reloads the form's window. frm_create_form
 * registers the checks and options, then passes titles, separators, boxes, lists, radio groups and
 * buttons in that order, turning the model's 1-based numbers into the engine's 0-based ones, and
 * then starts the graphics. frm999.window_id is the shared state: 0 means no window, and then
 * frm_do_form and frm_new_form return 0.
 */
#include "forms/kit/form_create.h"

#include "forms/kit/engine.h"
#include "forms/kit/form_model.h"
#include "forms/kit/landscape_list.h"
#include "forms/kit/value_checks.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"
#include "platform/environment.h"

#include <span>

namespace {

// Texts handed to the engine: labels, titles, captions and entries in
// buffers of 256 bytes. A box's value goes whole (its kValueLength): a path
// the application filled in is shown, checked and taken back as it is.
constexpr std::size_t kHandedTextLength = 255;

void trace(const std::string& line) {
    if (frm999.qdebug) {
        console_line(line);
    }
}

// Labels, titles, captions and entries are cut to 255 characters.
std::string handed(std::string_view text) { return fit_field(text, kHandedTextLength); }

void load_titles() {
    for (int i = 1; i <= frm000.nb_titl; ++i) {
        trace("title " + i2b(i) + " " + i2b(frmi01.titl_pos[i][0]) + " " + i2b(frmi01.titl_pos[i][1]) + " " +
              frmc01.titl_txt[i]);
        // Each add call gets the total count together with the 0-based index.
        add_subt(frm000.nb_titl, i - 1, handed(frmc01.titl_txt[i]), frmi01.titl_pos[i]);
    }
}

void load_separators() {
    trace("separators " + i2b(frm000.nb_sepa));
    // The subspan skips the unused element 0.
    add_sepa(frm000.nb_sepa, std::span(frmi01.sepa_pos).subspan(1));
}

void load_boxes() {
    console_line("Input-boxes : " + i2b(frm000.nb_inpt));
    for (int i = 1; i <= frm000.nb_inpt; ++i) {
        const std::string label = handed(frmc01.inpt_txt[i]);
        const std::string& value = frmi02.inpt_cval[i];
        const std::string pattern = handed(frmi02.inpt_ext[i]);
        const bool list_box = frmi01.inpt_typ[i] == kTypeDdl;
        FrmInptDef box;
        box.label = label;
        box.value = value;
        box.position = frmi01.inpt_pos[i];
        // A list box's value goes as a 0-based clamped entry; example: ival 0 is held to 1 and
        // handed as 0.
        box.ival = list_box ? ddl_entry_clamped(frmi01.inpt_ddl[i], frmi03.inpt_ival[i]) - 1 : frmi03.inpt_ival[i];
        box.rval = frmi03.inpt_rval[i];
        box.size = frmi01.inpt_siz[i];
        box.type = frmi01.inpt_typ[i];
        box.arrows = frmi01.inpt_arr[i];
        box.active = frmi01.inpt_act[i];
        box.dependency = frmi01.inpt_dep[i];
        box.list = frmi01.inpt_ddl[i] - 1;
        box.pattern = pattern;
        trace("box " + i2b(i) + " " + frmi02.inpt_nam[i] + " type " + i2b(box.type) + " at " +
              i2b(box.position[0]) + "," + i2b(box.position[1]));
        add_inpt(frm000.nb_inpt, i - 1, box);
    }
}

// False when the "Landscape" list found no Condor installation: the
// handing over ends there.
bool load_lists() {
    for (int i = 1; i <= frm000.nb_inpt; ++i) {
        const int k = frmi01.inpt_ddl[i];
        // Only list boxes whose list number lies in 1..kMaxDdl have entries to hand over.
        if (frmi01.inpt_typ[i] != kTypeDdl || k < 1 || k > kMaxDdl) {
            continue;
        }
        if (frmc01.inpt_txt[i] == kLandscapeListLabel) {
            if (!load_landscape_list(k)) {
                return false;
            }
            continue;
        }
        const int count = frmi01.ddl_nbli[k];
        // Entries past kMaxDdlEntries are not handed over, though the full count is still passed.
        for (int j = 1; j <= count && j <= kMaxDdlEntries; ++j) {
            trace("list " + i2b(k) + " entry " + i2b(j) + " " + frmc01.ddl_txt[k][j]);
            add_ddl(k - 1, count, j - 1, handed(frmc01.ddl_txt[k][j]));
        }
    }
    return true;
}

void load_radio_groups() {
    std::array<int, engine_max_groups> counts{};
    std::array<std::array<int, engine_max_members>, engine_max_groups> members{};
    for (int g = 1; g <= kMaxRdio; ++g) {
        // Copies the 1-based model tables into the engine's 0-based arrays.
        counts[g - 1] = frmt01.tick_rdio_count[g];
        for (int j = 1; j <= kMaxRdioMembers; ++j) {
            members[g - 1][j - 1] = frmt01.tick_rdio[g][j];
        }
    }
    trace("radio groups " + i2b(frm000.nb_rdio));
    add_rdio(frm000.nb_rdio, counts, members);
}

void load_buttons() {
    for (int i = 1; i <= frm000.nb_butt; ++i) {
        trace("button " + i2b(i) + " " + frmc01.butt_txt[i] + " type " + i2b(frmi01.butt_typ[i]));
        add_butt(frm000.nb_butt, i - 1, handed(frmc01.butt_txt[i]), frmi01.butt_pos[i], frmi01.butt_siz[i],
                 frmi01.butt_typ[i]);
    }
}

// A new registration in the engine: the form's options, the model's checks.
void open_registration() {
    set_engine_checks({check_values, check_minmax, incrm_val});
    set_opt({frm999.iact, frm000.f_size, frm999.qdebug ? 1 : 0});
}

}  // namespace

// When the lists fail, radio groups and buttons are not handed over, and the caller still goes on
// to start the graphics.
void load_form() {
    load_titles();
    load_separators();
    load_boxes();
    if (!load_lists()) {
        return;
    }
    load_radio_groups();
    load_buttons();
}

int frm_create_form() {
    // The French switch is refreshed on each creation.
    frm999.qfr = IsLanguageFrench() != 0;
    if (frm000.nb_inpt == 0) {
        // No window for a form without boxes; an earlier form's window goes
        // too, so that frm_do_form cannot run it in this form's place.
        frm_close_graphics();
        frm999.window_id = 0;
        return 0;
    }
    trace("font " + frmc00.f_name + " size " + i2b(frm000.f_size));
    // Registration comes before loading, so the elements go into a fresh registration.
    open_registration();
    load_form();
    // Stores 0 when the window could not be started, which stops frm_do_form and frm_new_form.
    frm999.window_id = frm_start_graphics(frmc00.f_name, frmc00.wintit);
    trace("frm_create_form : window_id " + i2b(frm999.window_id));
    return frm999.window_id;
}

int frm_do_form() {
    trace("frm_do_form : window_id " + i2b(frm999.window_id));
    return frm999.window_id != 0 ? frm_do_graphics() : 0;
}

int frm_new_form() {
    // Reloading needs a window from an earlier frm_create_form.
    if (frm999.window_id == 0) {
        return 0;
    }
    open_registration();
    load_form();
    return frm_new_form_gr();
}
