#pragma once

#include "driver/conversion/conversion.h"
#include "driver/run_state.h"

// No output of a conversion may be a file the conversion reads, nor another
// of its outputs.

// Before step 23: an output of the conversion (the task, the airspace, the
// profile and its backup, the map list's backup, the aircraft file, the
// copies under XCSoar's and LK8000's names, the summary file, LK8000's
// notepad, the airspace list beside the plan) that is a file the conversion
// reads or may read (the input, the settings file, the landscape's terrain
// header, airports, turnpoints and airspace, the profile and the default
// profile where the software keeps them, Condor's pilot settings, the map
// lists, the list of "-listAS", the template flight plans, the post-run
// script, the program, its forms module and form files), a file under a
// Condor install's Landscapes folder or a Condor user root's Turnpoints
// folder, or another output of the run (but for a copy onto its own source,
// which is not made), as the file layer resolves paths (same_file), ends the
// run before anything is written: told as an error naming the output and
// what it would replace, logged, exit code 2.
void refuse_outputs_read(const Conversion& conversion, const RunState& run);
