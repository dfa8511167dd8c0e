#pragma once

#include "driver/conversion/conversion.h"
#include "platform/write_batch.h"

#include <string>
#include <string_view>
#include <vector>

// What a conversion writes: the target's task file, the airspace and penalty
// zones, the profile; and the AAT check on what was written.

// The airspace file of a Condor 3 plan's landscape (Condor 3's
// "Landscapes\<name>\<name>.air").
std::string landscape_airspace_file();

// True when the conversion filters the landscape's airspace into its
// airspace file: a Condor 3 plan, for a target that writes more than its
// task file.
bool writes_landscape_airspace();

// The list beside a Condor 3 plan of the airspaces kept ("-AS_LIST.txt") or,
// with "-listAS", left out ("-AS_DISABLED.txt"): the input path up to ".fpl".
std::string airspace_list_file();

// The list of the airspaces to keep with "-listAS", in the current folder.
inline constexpr std::string_view kAirspaceListFile = "CroppedAirspaceSorted.txt";

// Before step 23, with "-listAS" when the landscape's airspace is filtered:
// the list "CroppedAirspaceSorted.txt" of the current folder that names the
// airspaces kept must be there to be read; without it the run ends before
// anything is written, told with the folder where it was looked for (and the
// cause when it is there but cannot be read), logged, exit code 1.
void find_airspace_list();

// Step 23: the target's writer (and the LK8000 aircraft file). A failed writer
// ends the run at once; in a write batch every file written after the task
// depends on it. The Condor plan of a SeeYou task keeps the plan it replaces
// first (plan_backup.h; plan_backup names the backup), and depends on that
// backup. False for JSON, whose run ends with its writer.
bool write_target_task(Conversion& conversion);

// Steps 24-25: the airspace output file, written whole: for a Condor 3 plan
// the landscape's airspace filtered and cropped, then the penalty zones (the
// notice header and the zones when the landscape's airspace cannot be read);
// for another plan with penalty zones the header and the zones. Sets
// airspace_status (0 written, or no file for this plan).
void write_task_airspace(Conversion& conversion);

// Step 26: the XCSoar or LK8000 profile. Sets profile_status.
void update_profile(Conversion& conversion);

// Puts every file the conversion wrote so far in place (they wait in the
// conversion's write batch, platform/write_batch.h, to be flushed to the disk
// together) and tells of each that could not be, as not written; the
// airspace and profile statuses follow. A task file that could not be put in
// place ends the run as a failed writer does (none of the files after it is).
// Returns the outcomes, empty outside a batch.
std::vector<BatchedWrite> settle_written_files(Conversion& conversion);

// Step 28: an AAT whose inner areas are not all cylinders gets a warning.
void check_aat_areas();
