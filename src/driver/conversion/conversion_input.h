#pragma once

#include "driver/conversion/conversion.h"
#include "driver/run_state.h"

// The first steps of a conversion: the target, the output name, the reading
// of the input, its checks against the installed Condor versions and the task
// rules the forms gave.

// Steps 1-2: the input kind (qcup_in) and the target ntarg the switches
// choose for it (target_of_options: LK8000, else SeeYou, else JSON, else a
// Condor flight plan for a SeeYou task input, else XCSoar). The steps after
// it read the chosen target's facts (output_targets.h).
void choose_target();

// Step 3: the input's file name tskname, which heads the result message on
// both roads, and the output folder and name (set_outfile) unless the forms
// gave one.
void name_output();

// Step 5: qarbo (LK8000 output or configured LK8000 destination in an
// LK8000 folder tree, "\_Tasks" in its path) and the AAT mark "-AAT" of the
// input's name.
void mark_output_tree_and_aat();

// Before step 1, with the forms: the task rules the conversion form left in
// the options (its boxes' as shown, the run's while a Condor 3 plan locked
// them), before anything of the conversion changes them.
void keep_form_task_rules(Conversion& conversion);

// After step 8, with the forms: a plan that gives no task rules of its own
// (plan_gives_task_rules: not of Condor 3) is converted with the form's task
// rules, whatever the plan says; "-aat:TIME" and "-mxspd:" on the command
// line, by contrast, only fill in what the plan lacks. An AAT without an AAT
// time is none (aat_with_time), as on the command line. A plan that gives
// its own rules keeps them, as its locked boxes showed them; a SeeYou task is
// left as read.
void apply_form_task_rules(const Conversion& conversion);

// Step 7: reads the flight plan (read_fpl_1) or the SeeYou task (read_cup).
// A file that cannot be read, a plan shorter than it announced, a plan
// naming no landscape (an empty or a binary file) or a SeeYou file without a
// task ends the run.
void read_input();

// Step 8: a flight plan needs its Condor version installed, which becomes the
// active version; a Condor 1 plan is refused without Condor 1, else warned
// about when run.qwrnc1 asks for it. Then the values of the plan or the
// SeeYou task must lie within their ranges.
void check_plan_version(const RunState& run);

// Step 9 (without the forms): the AAT guess, the map of the profile, the AAT
// kept only with an AAT time; then the "-AAT" mark of the output name.
void settle_aat_and_map();
