/*
 * Widens classic zones of no width once the plan is read, then reports them after the checks.
 * widen_zones_without_width notes each changed point in rd_fpl_keys.zones_without_width, and
 * tell_plan_zones reads that list, so the first call must run before the second.
 */
#include "taskfiles/task/plan_zones.h"

#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "foundation/options/option_records.h"
#include "taskfiles/task/task_checks.h"
#include "taskfiles/task/task_model.h"
#include "taskfiles/task/task_zones.h"

#include <algorithm>
#include <string>

void widen_zones_without_width() {
    RdFpl1& t = rd_fpl_1;
    // nb_wp is clamped to the slots so a bad count cannot index past the tables. With 0 or 1
    // points, last is -1 or 0 and nothing changes. The takeoff (0) is never touched.
    const int last = std::clamp(rd_fpl_0.nb_wp, 0, kTurnpointSlots) - 1;
    for (int n = 1; n <= last; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const int angle = classic_zone_angle(t.tpang[i]);
        // Windows are skipped, and a point is noted only when classic_zone_angle changed its
        // angle.
        if (zone_kind(n) != ZoneKind::window && angle != t.tpang[i]) {
            t.tpang[i] = angle;
            rd_fpl_keys.zones_without_width.push_back(n);
        }
    }
}

void tell_plan_zones(std::string_view infile) {
    for (const int n : rd_fpl_keys.zones_without_width) {
        const std::string key = "TPAngle" + i2b(n) + "=0";
        const std::string metres = i2b(rd_fpl_1.tprad[static_cast<std::size_t>(n)]) + " m";
        const std::string told = in_user_language(key + ", converted as a cylinder of " + metres,
                                                  key + ", converti en cylindre de " + metres);
        tell_and_log(kWarning, slashes_kept(infile) + "\n" + slashes_kept(plan_point(n)) + " : " + told,
                     {.shown = !tarvex01.qsilent, .on_stderr = true});
    }
}
