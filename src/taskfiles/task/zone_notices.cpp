/*
 * Words the zone written for a notice, tells the warning, and turns a plan's classic zones of no
 * width into cylinders. widen_zones_without_width rewrites tpang in place and records each changed
 * index in rd_fpl_keys.zones_without_width. tell_plan_zones walks that list and reads the
 * rewritten angle, so it has to run after the widening. Calling the widening again notes nothing
 * new, because an angle already turned into 360 is left unchanged.
 */
#include "taskfiles/task/zone_notices.h"

#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "foundation/options/option_records.h"
#include "taskfiles/task/task_checks.h"
#include "taskfiles/task/task_model.h"
#include "taskfiles/task/task_zones.h"

#include <algorithm>

std::string zone_written_text(int radius, int angle, bool line) {
    const std::string metres = i2b(radius) + " m";
    // The cylinder test comes before `line`, so an angle of kCylinderAngle is worded as a cylinder
    // even when `line` is true.
    if (classic_zone_kind(angle) == ZoneKind::cylinder) {
        return in_user_language("a cylinder of " + metres, "cylindre de " + metres);
    }
    if (line) {
        return in_user_language("a line of " + metres, "ligne de " + metres);
    }
    const std::string degrees = i2b(angle) + "\xB0";
    return in_user_language("a " + degrees + " sector of " + metres, "secteur de " + degrees + " de " + metres);
}

void tell_zone_converted(std::string_view infile, const std::string& point, const std::string& said,
                         const std::string& written) {
    const std::string told = said + in_user_language(", converted as ", ", converti en ") + written;
    tell_and_log(kWarning, slashes_kept(infile) + "\n" + slashes_kept(point) + " : " + told,
                 {.shown = !tarvex01.qsilent, .on_stderr = true});
}

void widen_zones_without_width() {
    RdFpl1& t = rd_fpl_1;
    // Clamping nb_wp keeps every index inside the tables. For example, nb_wp 5 gives a last index
    // of 4, so points 1..4 are visited, and point 0 never is.
    const int last = std::clamp(rd_fpl_0.nb_wp, 0, kTurnpointSlots) - 1;
    for (int n = 1; n <= last; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const int angle = classic_zone_angle(t.tpang[i]);
        // A window is skipped, since its kind ignores tpang. Only an angle that classic_zone_angle
        // changes (0 becomes kCylinderAngle) is written back and noted.
        if (zone_kind(n) != ZoneKind::window && angle != t.tpang[i]) {
            t.tpang[i] = angle;
            rd_fpl_keys.zones_without_width.push_back(n);
        }
    }
}

void tell_plan_zones(std::string_view infile) {
    for (const int n : rd_fpl_keys.zones_without_width) {
        const auto i = static_cast<std::size_t>(n);
        // The zone text uses the angle as already widened, so it names the cylinder of the point's
        // radius.
        tell_zone_converted(infile, plan_point(n), "TPAngle" + i2b(n) + "=0",
                            zone_written_text(rd_fpl_1.tprad[i], rd_fpl_1.tpang[i], false));
    }
}
