/*
 * Runs the program's start-up. It resets every shared record, reads the command line three times
 * around the Condor checks and the settings file, and decides whether the console window stays.
 * settings_file_startup writes a missing settings file, then loops reading it until it is complete
 * and recent enough, sending the user through the setup form otherwise. rewrite_older_settings
 * later rewrites a file from an older minor version. The records tarvex01, tarvex_c, cmndta001,
 * inst00 and rd_fpl_6 carry state between steps, so order matters: the language is applied only
 * after the file is read, and the last command-line read overrides the file.
 */
#include "driver/startup/startup.h"

#include "airspace/airspace_records.h"
#include "driver/command_line/command_line.h"
#include "driver/forms_gui.h"
#include "driver/input/fpl_preread.h"
#include "driver/settings/flight_plans_path.h"
#include "driver/settings/settings_file.h"
#include "driver/settings/user_language.h"
#include "driver/trace_text.h"
#include "foundation/condor/condor_install.h"
#include "foundation/condor/condor_waits.h"
#include "foundation/files/program_folder.h"
#include "foundation/messages/log.h"
#include "foundation/messages/message_records.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/run_stop.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "foundation/options/option_records.h"
#include "foundation/options/output_targets.h"
#include "foundation/text/fixed_text.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "taskfiles/task/task_model.h"

#include <string>

namespace {

constexpr std::string_view kSettingsFile = "%INST%\\Tarvex.ini";

// Gives the 1-based position of a found character for the trace, or "0" when it is absent. For
// example, a colon at index 1 shows as "2".
std::string position(std::size_t at) { return at == std::string::npos ? "0" : i2b(static_cast<int>(at) + 1); }

// A cancelled setup form ends the run quietly.
void setup_form_or_end() {
    // Zero or a negative result counts as cancelled: end_run with an empty reason and
    // kExitSuccess.
    if (run_setup_form() <= 0) {
        end_run("", kExitSuccess);
    }
}

// Every start-up write passes the same message, verbosity and version switches; only the AAT
// switch differs between callers.
int write_settings(bool qaat_0, const RunState& run) {
    return create_ini(cmndta001.qline, tarvex01.qverb_0, qaat_0, run.qwrnc1, tarvex01.nvers);
}

// A settings file the run cannot go on without: a failure (already told)
// ends the run.
void write_needed_settings(bool qaat_0, const RunState& run) {
    if (write_settings(qaat_0, run) != 0) {
        end_run("", kExitConfiguration);
    }
}

void trace_options() {
    // A header naming the columns of the trace line below it.
    console_line("qxcs qlk8000 qcup target qchkwp qwait qline");
    console_line(target_switches_trace() + " " + i2b(tarvex01.ntarg) + " " + trace_flag(tarvex01.qchkwp) + " " +
                 trace_flag(tarvex01.qwait) + " " + trace_flag(cmndta001.qline));
    console_line("Tarvex Version=" + tarvex_c.cvers);
    console_line("Condor_1_path=" + inst00.condor_1_path);
    console_line("InstPath2=" + inst00.instpath2);
    console_line("InstPath3=" + inst00.instpath3);
    console_line("pilot_path=" + inst00.pilot_path);
    console_line("Flightplans_path=" + tarvex_c.defpath);
    console_line("Xcsoar_path=" + tarvex_c.xcsoar_tasks);
    console_line("Xcsoar_Root=" + tarvex_c.xcsoar_root);
    console_line("LK8000_path=" + tarvex_c.lk8000_tasks);
    console_line("LK8000_Root=" + tarvex_c.lk8000_root);
    console_line("SeeYou_path=" + tarvex_c.seeyou_tasks);
    console_line("SeeYou_Root=" + tarvex_c.seeyou_root);
}

}  // namespace

// kProgramVersion is the only source of nvers, which the version comparisons of the settings file
// use.
void vers_num(int& num) { num = kProgramVersion; }

void set_startup_defaults() {
    reset_option_records();
    reset_cmndta001();
    // The language starts as the system's; apply_language_setting may change it once the settings
    // file has been read.
    cmndta001.qfr = IsLanguageFrench() != 0;
    reset_inst00();
    inst00.condor_1_path = kFolderNotSet;
    reset_as0003();
    reset_task_model();
    reset_tvxfrm();
}

void settings_file_startup(RunState& run) {
    // The unresolved name is set each time, and locate_file rewrites it in place.
    tarvex_c.inifile = std::string(kSettingsFile);
    locate_file(tarvex_c.inifile, false);
    console_line("INIFILE : " + tarvex_c.inifile);
    run.qex = file_exists(tarvex_c.inifile);

    if (!run.qex) {
        // With no file yet, the console stays if already kept, or in line or verbose mode.
        // Otherwise it is hidden before any setup form.
        tarvex01.qkeepwnd = tarvex01.qkeepwnd || cmndta001.qline || tarvex01.qverb_0;
        if (!tarvex01.qkeepwnd) {
            HideConsole();
        }
        if (tarvex01.qgui) {
            setup_form_or_end();
        }
        // A new file takes its AAT switch from rd_fpl_6.qaat, since no file value exists yet.
        write_needed_settings(rd_fpl_6.qaat, run);
    }

    // The date is taken after any write above, so it belongs to the file about to be read.
    run.settings_date = file_modification_time(tarvex_c.inifile);
    while (true) {
        const int status =
            read_ini(run.file_verbose, cmndta001.qline, tarvex01.qaat_ini, run.qwrnc1, run.file_version);
        // The file is accepted when complete and its version's hundreds reach the program's. With
        // nvers 4400, a file of 4390 gives 43 < 44 and is rejected; 4410 gives 44 and is accepted.
        if (status != kSettingsMissingData && run.file_version / 100 >= tarvex01.nvers / 100) {
            return;
        }
        // Without the forms the file cannot be fixed here, and end_run stops the run, so the loop
        // does not go on.
        if (!tarvex01.qgui) {
            const std::string text = in_user_language(
                "The Tarvex.ini file needs updating/Please run Tarvex with GUI to update the file",
                "Le fichier Tarvex.ini doit \xEAtre mis \xE0 jour/Veuillez ex\xE9" "cuter Tarvex avec l'interface "
                "graphique pour mettre \xE0 jour le fichier");
            // Shown, not logged.
            tell(kWarning, text);
            end_run(message_display_text(text), kExitConfiguration);
        }
        // With the forms, the setup form and a rewrite run, then the loop reads the new file
        // again.
        setup_form_or_end();
        write_needed_settings(rd_fpl_6.qaat, run);
    }
}

void rewrite_older_settings(const RunState& run) {
    // Only for a file found at start whose tens are lower. For example, 4390 against 4400 gives
    // 439 < 440 and is rewritten; 4401 gives 440 and is not.
    if (run.qex && run.file_version / 10 < tarvex01.nvers / 10) {
        // The file read stays usable: a failure is told and the run goes on.
        write_settings(tarvex01.qaat_ini, run);
    }
}

void start_up(RunState& run) {
    run.t_start = wall_clock_seconds();
    log_message_f("CREATETarvex.log");
    set_startup_defaults();
    vers_num(tarvex01.nvers);
    int length = 0;
    numver_to_char(tarvex01.nvers, tarvex_c.cvers, length);

    const std::string program = program_path_argument();
    console_line(" " + program);
    // Both positions are kept for the trace line below.
    const std::size_t colon = program.find(':');
    const std::size_t backslash = program.find('\\');
    // Started by its bare name from a console window (no drive, no folder of
    // either form): the console stays.
    tarvex01.qkeepwnd =
        colon == std::string::npos && backslash == std::string::npos && program.find('/') == std::string::npos;
    console_line("*** Console window *** " + position(colon) + " " + position(backslash) + " " +
                 trace_flag(tarvex01.qkeepwnd));

    // Read once before anything is shown, so that "-help", "-line", "-en" and
    // "-fr" act from the first message.
    get_arguments();
    // A result of 0 means no installation was found, and fatal_error ends the run.
    if (check_condor_install("") == 0) {
        fatal_error(in_user_language("*** No Condor installation found (2 or 3) ***",
                                     "*** Aucune installation de Condor (2 ou 3) trouv\xE9" "e ***"),
                    kExitConfiguration);
    }
    get_active_condor_version();
    get_arguments();

    settings_file_startup(run);

    apply_language_setting();
    // The target the settings file asks for checks the waypoints (the command
    // line's own target does so when the conversion names its files).
    if (target_facts(target_asked_for()).checks_waypoints) {
        tarvex01.qchkwp = true;
    }
    run.summary_name_length = trimmed_length(tarvex_c.tskwrnfile);
    get_root_names();

    // The command line overrides the settings file; what it ignores is told
    // once, in the language the settings file may have chosen.
    get_arguments();
    warn_ignored_values();
    console_line("start_max_speed " + i2b(rd_fpl_6.start_max_speed));
    // Wait mode turns the forms off after the last command-line read, so no form opens later in
    // the run.
    if (tarvex01.qwait) {
        tarvex01.qgui = false;
    }
    if (tarvex01.qverb_0) {
        trace_options();
    }

    rewrite_older_settings(run);

    // The AAT and verbose switches combine the command line's and the file's values with OR:
    // either one turns them on.
    rd_fpl_6.qaat = rd_fpl_6.qaat || tarvex01.qaat_ini;
    tarvex01.qverb_0 = tarvex01.qverb_0 || run.file_verbose;
    complete_defpath();

    // The console decision is remade with wait mode included. It is hidden here only for a file
    // found at start; a missing file was handled in settings_file_startup.
    tarvex01.qkeepwnd = tarvex01.qkeepwnd || cmndta001.qline || tarvex01.qverb_0 || tarvex01.qwait;
    if (run.qex && !tarvex01.qkeepwnd) {
        HideConsole();
    }
}
