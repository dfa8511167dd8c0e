/*
 * Returns the platform layer and then each foundation record (options, messages, Condor install
 * and settings, terrain extents, reach settings, local frame, airspace names, stopwatches,
 * unwritten files) to its start state, one reset call per record, platform first.
 */
#include "foundation/layer_reset.h"

#include "foundation/condor/condor_install.h"
#include "foundation/condor/pilot_settings.h"
#include "foundation/files/unwritten_files.h"
#include "foundation/frame/local_frame.h"
#include "foundation/frame/terrain_extents.h"
#include "foundation/messages/message_records.h"
#include "foundation/options/option_records.h"
#include "foundation/reach/airspace_names.h"
#include "foundation/reach/reach_settings.h"
#include "foundation/time/stopwatch.h"
#include "platform/layer_reset.h"

void reset_foundation_layer() {
    reset_platform_layer();
    reset_option_records();
    reset_cmndta001();
    reset_loca_c();
    reset_peldbg00();
    reset_inst00();
    reset_rdstng00();
    reset_trn001();
    reset_reach_settings();
    reset_local_frame();
    reset_as_nam();
    reset_stopwatches();
    reset_unwritten_files();
}
