#pragma once

#include "driver/conversion/conversion.h"
#include "driver/run_state.h"

// The landscape of a conversion: its terrain header and local frame, its
// airports and turnpoints, the task tied to them, and the finish altitude
// against the ground.

// Step 18: the landscape folder, its terrain header (asked for in a dialog for
// a SeeYou task input) and the local frame. A header that cannot be read
// (named with its cause, also when the dialog refused the name given), a
// frame that cannot be set or a dialog cancelled ends the run (not needed
// for a SeeYou task written as JSON).
void set_up_landscape(Conversion& conversion);

// Steps 19-21: the landscape's airports and turnpoints when the task is
// checked against them, and the task tied to the landscape.
void match_landscape(Conversion& conversion, const RunState& run);

// Step 22 (XCSoar and LK8000): a finish minimum altitude below the finish
// point's ground ends the run.
void check_finish_altitude();
