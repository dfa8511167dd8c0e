#pragma once

#include <optional>
#include <string>

// What one conversion keeps for itself from step to step. convert_one.h runs
// the steps in order; each step is declared in the header beside its
// definition (conversion_input.h, conversion_names.h, conversion_landscape.h,
// conversion_positions.h, conversion_outputs_read.h, conversion_output.h,
// conversion_result.h). Each step reads and sets the option records, the task
// model and the installation record; a step that cannot go on ends the run
// through fatal_error (exit code 1).

// The task rules of a conversion form's active boxes: the AAT flag, the AAT
// time (min) and the maximum start speed (km/h).
struct FormTaskRules {
    bool qaat = false;
    float t_aat = 0.0f;
    int start_max_speed = 0;
};

struct Conversion {
    std::optional<FormTaskRules> form_rules;  // with the forms: the rules they left in the options
    std::string target_root;       // lk8000_root, seeyou_root or xcsoar_root; blank for JSON
    std::string destination;       // airspace folder, then profile and aircraft folder
    std::string base_name;         // output name without folder and target extension
    std::string airspace_file;     // the landscape's airspace copy and the penalty zones
    std::string profile_file;      // the profile to update
    std::string default_profile;   // the default profile it is made from when it does not exist (blank: none)
    std::string aircraft_file;     // the LK8000 aircraft file (.acf)
    std::string glider_name;       // the plane's name, "-FXB" appended for a fixed mass
    std::string polar_file;        // the LK8000 polar file (.xcp) the aircraft file names; blank when none was written
    std::string selected_polar;    // the XCSoar polar the profile writer chose
    std::string landscape_folder;  // <active install folder>\Landscapes
    std::string airport_file;      // the landscape's .apt
    std::string turnpoint_file;    // the landscape's .cup
    std::string plan_backup;       // the plan a SeeYou task's plan replaces, kept under this name; blank when none
    std::string summary;           // the task summary text
    bool summary_built = false;
    std::string message;           // the result message
    int message_status = 0;        // 0 information, 1 error
    int writer_status = 0;         // the target's writer (0 written)
    int airspace_status = 0;       // the airspace output file (0 written)
    int profile_status = 0;        // the profile update (0 written)
    bool script_failed = false;    // the post-run script was missing or failed
};
