#pragma once

#include <string>

// The Condor flight plan a SeeYou task becomes replaces the plan of its name
// in Condor's FlightPlans folder: a plan the pilot may have made in Condor,
// with its penalty zones, glider, weather and description. That plan is kept
// first, under a name Condor does not list as a plan: "NAME.fpl.bak" beside
// it, else the first free of "NAME_0001.fpl.bak" to "NAME_9999.fpl.bak"; a
// backup is never replaced, nor is anything else that has one of these names
// (a folder, a symbolic link). An empty plan, or one whose bytes one of its
// backups holds already, is not kept again: nothing of it would be lost, and
// the same conversion run again makes no more copies. Only a copy holds a
// plan: a regular file, not a symbolic link (even one to the plan), nor the
// file the plan is or leads to.

// Keeps the plan at `plan` before it is replaced. Returns the backup written,
// whose write waits in the open write batch (every file closed after it
// depends on it); blank when none was needed. A plan that is no regular
// file (a pipe, a device; a symbolic link is followed), that cannot be read,
// that has no free backup name, or whose backup cannot be written is told,
// and the run ends (exit code 1) with the plan as it was. A folder in the
// plan's place is left to the plan's writer, which refuses it.
std::string keep_replaced_plan(const std::string& plan);
