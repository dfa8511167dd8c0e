/*
 * Completes the configured flight-plans path against the active Condor user root.
 * completed_defpath computes the whole path, flight_plans_folder narrows it to a folder, and
 * complete_defpath stores the result back in defpath and traces it.
 */
#include "driver/settings/flight_plans_path.h"

#include "foundation/condor/condor_install.h"
#include "foundation/files/path_length.h"
#include "foundation/files/paths_files.h"
#include "foundation/messages/run_stop.h"
#include "foundation/options/option_records.h"
#include "foundation/text/fixed_text.h"
#include "platform/case_fold.h"
#include "platform/console.h"

#include <string_view>

namespace {

constexpr std::string_view kFlightPlansFolder = "FlightPlans\\";

}  // namespace

std::string completed_defpath() {
    const std::string path = trim_right(tarvex_c.defpath);
    if (is_blank(inst00.cndrrootpath)) {
        // No Condor user root known: no FlightPlans folder to point at.
        return path == kAutomatic ? std::string() : path;
    }
    const std::string flight_plans = join_path(inst00.cndrrootpath, kFlightPlansFolder);
    if (path == kAutomatic) {
        return flight_plans;
    }
    // Unless both Condor folders were found automatically, no path is placed in FlightPlans, not
    // even a bare name.
    if (!tarvex01.qauto_c2_inst || !tarvex01.qauto_c2_root) {
        return path;
    }
    if (path.find('\\') == std::string::npos) {
        // "Race.fpl" becomes the root's "FlightPlans\Race.fpl"; a blank path becomes the
        // FlightPlans folder itself.
        return fitting_path(flight_plans + path, kExitConfiguration);
    }
    return path;
}

std::string flight_plans_folder() {
    const std::string path = completed_defpath();
    // ".fpl" anywhere, in any case, marks a file, whose folder part is returned; any other path is
    // taken as a folder.
    if (find_ignoring_case_cp1252(path, ".fpl") == std::string::npos) {
        return path;
    }
    std::string folder;
    std::string name;
    extract_path_name(path, folder, name);
    return folder;
}

void complete_defpath() {
    tarvex_c.defpath = completed_defpath();
    console_line("Flightplans_path=" + tarvex_c.defpath);
}
