#include "driver/conversion/convert_one.h"

#include "driver/conversion/conversion.h"
#include "driver/conversion/conversion_input.h"
#include "driver/conversion/conversion_landscape.h"
#include "driver/conversion/conversion_names.h"
#include "driver/conversion/conversion_output.h"
#include "driver/conversion/conversion_outputs_read.h"
#include "driver/conversion/conversion_positions.h"
#include "driver/conversion/conversion_result.h"
#include "driver/conversion/task_summary_text.h"
#include "driver/input/fpl_preread.h"
#include "driver/input/input_choice.h"
#include "driver/naming/input_kind.h"
#include "driver/settings/installation_lock.h"
#include "foundation/files/unwritten_files.h"
#include "foundation/messages/run_stop.h"
#include "foundation/options/option_records.h"

int convert_one(RunState& run) {
    Conversion conversion;
    keep_form_task_rules(conversion);
    choose_target();
    name_output();
    mark_output_tree_and_aat();
    if (tarvex01.qwait) {
        wait_for_input(run.t_start);
        // Condor's own flight plan replaces the named input.
        tarvex01.qcup_in = input_kind(tarvex_c.infile) == InputKind::seeyou_task;
    }
    // From the plan's reading to the end, one conversion at a time.
    const InstallationHold hold = hold_installation_lock();
    read_input();
    check_plan_version(run);
    apply_form_task_rules(conversion);
    settle_aat_and_map();
    define_units();
    set_output_names(conversion);
    set_up_landscape(conversion);
    check_task_positions();
    match_landscape(conversion, run);
    check_task_points_placed();
    check_task_places();
    check_finish_altitude();
    refuse_outputs_read(conversion, run);
    find_airspace_list();
    // The files of the conversion are flushed to the disk together, once
    // written (platform/write_batch.h).
    const WriteBatch batch;
    const bool goes_on = write_target_task(conversion);
    // Only a task written is told converted: every refusal (an output the
    // run reads, the finish below the ground, a template or a plan that
    // cannot be used) and a task that could not be written come before.
    tell_task_zones();
    if (!goes_on) {
        // A JSON export ends with its file.
        settle_written_files(conversion);
        return any_file_unwritten() ? kExitConversionFailed : kExitSuccess;
    }
    write_task_airspace(conversion);
    update_profile(conversion);
    check_aat_areas();
    if (tarvex01.qtskwrn || run.summary_name_length > 0) {
        conversion.summary = task_summary_text();
        conversion.summary_built = true;
    }
    compose_result(conversion);
    run_post_run_script(conversion);
    return finish_conversion(conversion, run);
}
