// The checks of a task's positions before the writers: a point that is not a
// real place on the earth, or a SeeYou task's point that has no position,
// ends the run.
#include "driver/conversion/conversion_positions.h"

#include "driver/conversion/conversion.h"

#include "foundation/frame/frame_places.h"
#include "foundation/messages/run_stop.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/fortran_format.h"
#include "foundation/options/option_records.h"
#include "foundation/options/output_targets.h"
#include "foundation/text/fixed_text.h"
#include "taskfiles/seeyou/seeyou_zones.h"
#include "taskfiles/task/task_checks.h"
#include "taskfiles/task/task_model.h"
#include "taskfiles/task/zone_notices.h"

#include <optional>
#include <string>
#include <vector>

// An empty name from point_off_the_earth means every position passed; otherwise the message joins
// the input's name, the point and the allowed ranges in the user's language, and fatal_error ends
// the run with kExitConversionFailed.
void check_task_positions() {
    const std::string point = point_off_the_earth();
    if (point.empty()) {
        return;
    }
    fatal_error("*** " + slashes_kept(trim_right(tarvex_c.infile)) + " : " + point +
                    in_user_language(" : not a position on the earth (latitude within \xB1" "90, longitude within "
                                     "\xB1" "180) ***",
                                     " : pas une position sur la Terre (latitude entre \xB1" "90, longitude entre "
                                     "\xB1" "180) ***"),
                kExitConversionFailed);
}

void check_task_points_placed() {
    // Only a SeeYou task can have a point with no position of its own, so a flight plan returns
    // here at once.
    if (!tarvex01.qcup_in) {
        return;
    }
    // A SeeYou task exported as read writes no takeoff.
    const bool with_takeoff = !chosen_target().seeyou_task_as_read;
    const std::string point = seeyou_point_without_position(with_takeoff);
    if (point.empty()) {
        return;
    }
    fatal_error("*** " + slashes_kept(trim_right(tarvex_c.infile)) + " : " + slashes_kept(point) + " : " +
                    seeyou_point_without_position_why(with_takeoff) + " ***",
                kExitConversionFailed);
}

namespace {

// Degrees to a hundred-thousandth, about a metre.
std::string degrees_text(double degrees) { return trim_right(left_adjust(fmt_f(degrees, 16, 5))); }

}  // namespace

void check_task_places() {
    // This matches the takeoff test above: a SeeYou task exported as read is never tied to a
    // landscape, so there is nothing here to read back or to place outside.
    if (tarvex01.qcup_in && chosen_target().seeyou_task_as_read) {
        return;
    }
    const std::string input = slashes_kept(trim_right(tarvex_c.infile));
    const std::string landscape = slashes_kept(trim_right(rd_fpl_2.landscape));
    // The fatal read-back test comes first, so the warning below is given only when every point
    // can be placed by the landscape's frame.
    if (const std::optional<PointNotReadBack> point = point_not_read_back()) {
        // degrees_text prints each coordinate to five decimals, left-adjusted and trimmed; for
        // example, 45.5 becomes "45.50000".
        const std::string place =
            point->point + ", latitude " + degrees_text(point->lat) + ", longitude " + degrees_text(point->lon);
        const std::string distance = distance_text(point->metres);
        fatal_error("*** " + input + " : " + slashes_kept(place) +
                        in_user_language(", " + distance + " from the landscape " + landscape +
                                             " : its frame cannot place the point, a file written from it would put "
                                             "it elsewhere ***",
                                         ", \xE0 " + distance + " de la sc\xE8" "ne " + landscape +
                                             " : son rep\xE8re ne peut placer le point, un fichier \xE9" "crit le "
                                             "placerait ailleurs ***"),
                    kExitConversionFailed);
    }
    const std::vector<PointOutsideLandscape> outside = points_outside_landscape();
    if (outside.empty()) {
        return;
    }
    // The warning starts with the input's name on its own line, then the heading; each outside
    // point is added after a "/" with its distance, all on the heading's line.
    std::string text = input + "\n" +
                       in_user_language("Outside the landscape " + landscape + ":",
                                        "Hors de la sc\xE8" "ne " + landscape + " :");
    for (const PointOutsideLandscape& point : outside) {
        text += "/" + slashes_kept(point.point) +
                in_user_language(" : " + distance_text(point.metres) + " from it",
                                 " : \xE0 " + distance_text(point.metres));
    }
    // This is only a warning: check_task_places returns here, and the conversion goes on to the
    // later checks and the writers.
    tell_and_log(kWarning, text, {.shown = !tarvex01.qsilent, .on_stderr = true});
}

// Both branches pass the trimmed input name; only a SeeYou task's report also depends on whether
// the chosen target accepts symmetrical sectors only.
void tell_task_zones() {
    if (tarvex01.qcup_in) {
        tell_seeyou_zones(trim_right(tarvex_c.infile), chosen_target().symmetrical_sectors_only);
    } else {
        tell_plan_zones(trim_right(tarvex_c.infile));
    }
}
