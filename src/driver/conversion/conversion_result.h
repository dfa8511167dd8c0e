#pragma once

#include "driver/conversion/conversion.h"
#include "driver/run_state.h"

#include <cstddef>
#include <string>

// The end of a conversion: the result message, the copies under the names
// XCSoar and LK8000 load, the post-run script, the summary and the exit code.

// Capacity of the result message.
inline constexpr std::size_t kResultMessageLength = 1024;

// The copies under the names XCSoar loads, for the XCSoar target: the task's
// ("Default.tsk" in the target root with "Write Default Files=1", else
// "Condor.tsk" in the folder of the XCSoar destination) and the airspace's
// ("Condor-PZ.txt" in the target root, for a task with airspace); none (blank)
// for a task named as its copy, "Default" or "Condor" in any letter case.
struct XcsoarCopies {
    std::string task;
    std::string airspace;
};
XcsoarCopies xcsoar_copies(const Conversion& conversion);

// The copy under the name LK8000 loads, with "Write Default Files=1":
// "Default.lkt" in the folder of the LK8000 destination, for a task written
// under another name (the destination or OUTPUT names its file); blank for
// another target or setting. A task that is that file is not copied.
std::string default_task_copy();

// Steps 30-33: the result message, the copies under the names XCSoar and
// LK8000 load (xcsoar_copies, default_task_copy; a copy whose source and
// destination are one file is not made, and the file is named once), the
// backup of the flight plan a SeeYou task's plan replaced, and the airspace
// and profile lines. The copies and every file of the run are put in place
// (settle_written_files) before the message names any; a file that could not
// be is told and not named.
void compose_result(Conversion& conversion);

// Step 34: the post-run script, run directly with no arguments. A missing or
// failing script turns the result into an error, shown and logged at once.
void run_post_run_script(Conversion& conversion);

// Steps 35-37: the summary written and shown, the result message shown
// (unless silent) and logged. Returns the run's exit code: 1 when a file of
// the run was not written (unwritten_files.h), else 5 when the post-run
// script failed, else 0; the result message is then an error.
int finish_conversion(Conversion& conversion, const RunState& run);
