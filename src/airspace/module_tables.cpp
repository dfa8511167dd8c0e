/*
 * Copies the zones and points of a finished load into the module tables of airspace_mod.
 * copy_to_local sizes each table anew for the zone and point counts and stops the run through
 * end_run when an allocation fails. It then copies the points and turns the caller's points into
 * the terrain grid frame. Last, it fills each zone's ring, name, activity and class-G flag. When
 * tracing is on, the zones' rows of as0001.as_lim give the traced cell counts.
 */
#include "airspace/module_tables.h"

#include <algorithm>
#include <new>
#include <string>

#include "airspace/airspace_mod.h"
#include "airspace/airspace_trace.h"
#include "foundation/frame/terrain_extents.h"
#include "foundation/messages/log.h"
#include "foundation/messages/message_records.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/fortran_format.h"
#include "foundation/numbers/number_text.h"
#include "foundation/reach/airspace_names.h"
#include "foundation/text/fixed_text.h"
#include "foundation/time/stopwatch.h"

namespace {

// Creates one table of n elements of `value`; a table that cannot be had is
// logged under its name.
template <class Table, class Value>
void create(Table& table, std::size_t n, const Value& value, const char* name, bool& failed) {
    // On bad_alloc the table is left empty and the failure is only flagged, so every table is
    // tried and logged before the caller reacts.
    try {
        table.assign(n, value);
    } catch (const std::bad_alloc&) {
        table.clear();
        log_message_f(std::string("Allocate ") + name + " failed");
        failed = true;
    }
}

}  // namespace

void copy_to_local(int& nbzon, std::span<const AirspaceZone> zon, std::span<PlanePoint> pp, int npt, int nzon,
                   int lmax1) {
    const float start = elapsed_time();
    // The counts are clamped to the spans given, so an nzon or npt above their sizes copies only
    // what is there.
    const int zones = std::clamp(nzon, 0, static_cast<int>(zon.size()));
    const int points = std::clamp(npt, 0, static_cast<int>(pp.size()));
    if (airspace_trace_enabled()) {
        airspace_trace(fortran_write("('copy_to_local',2(1X,I6))", {nbzon, zones}));
    }
    nbzon = zones;
    as0001.nb_zon = zones;

    AirspaceMod& mod = airspace_mod;
    const auto nz = static_cast<std::size_t>(zones);
    bool failed = false;
    create(mod.as_pp, static_cast<std::size_t>(points), PlanePoint{}, "AS_PP", failed);
    create(mod.as_nb, nz, AirspaceRing{}, "AS_NB", failed);
    create(mod.as_dt, nz, 0.0f, "AS_DT", failed);
    create(mod.as_act, nz, false, "AS_Act", failed);
    create(mod.as_near, nz, false, "AS_Near", failed);
    create(mod.as_in, nz, false, "AS_In", failed);
    create(mod.as_is_derog, nz, false, "AS_Is_Derog", failed);
    create(mod.as_nm, nz, std::string{}, "AS_NM", failed);
    // One combined message covers all failed tables, then end_run is called with
    // kExitConversionFailed.
    if (failed) {
        tell_and_count(kError, in_user_language("Memory allocation error - see logfile",
                                                "Erreur d'allocation m\xE9moire - voir le journal"));
        end_run("", kExitConversionFailed);
    }

    const float width = trn001.x_scn_mx;
    for (int p = 0; p < points; ++p) {
        PlanePoint& point = pp[static_cast<std::size_t>(p)];
        // The module copy keeps the landscape x; the caller's point is then mirrored into the grid
        // frame xg = x_scn_mx - x, so a width of 200000 and x 30000 give 170000. Swapping these
        // two lines would store mirrored points in as_pp.
        mod.as_pp[static_cast<std::size_t>(p)] = point;
        point.x = width - point.x;
    }

    long long cells = 0;
    const auto cut = static_cast<std::size_t>(std::max(lmax1, 0));
    for (int n = 0; n < zones; ++n) {
        const auto k = static_cast<std::size_t>(n);
        const AirspaceZone& z = zon[k];
        if (peldbg00.qdbg_l_0 && airspace_trace_enabled()) {
            airspace_trace(fortran_write("(4(1X,I8))", {n, z.typ, z.first, z.last}));
        }
        // The ring holds the type, the first point and the point count; first 10 and last 14 give
        // 5.
        mod.as_nb[k] = AirspaceRing{z.typ, z.first, z.last - z.first + 1};
        std::string name;
        int length = 0;
        get_as_name(n, name, length);
        // Names are fitted by fit_field to lmax1 characters, the longest name of the load; a
        // negative lmax1 counts as 0.
        mod.as_nm[k] = fit_field(name, cut);
        mod.as_dt[k] = 0.0f;
        mod.as_act[k] = true;
        // Zones of class G or GSEC are flagged, which are the zones notinderog tests.
        mod.as_is_derog[k] = z.typ == kClassG || z.typ == kClassGsec;
        // The guard skips the cell trace for a zone with no limits row.
        if (airspace_trace_enabled() && k < as0001.as_lim.size()) {
            const AirspaceLimits& lim = as0001.as_lim[k];
            // A rough count of 100 m cells.
            const int nx = nearest_int(0.01 * (static_cast<double>(lim[kLimXmax]) - lim[kLimXmin]));
            const int ny = nearest_int(0.01 * (static_cast<double>(lim[kLimYmax]) - lim[kLimYmin]));
            cells += static_cast<long long>(nx) * ny;
            airspace_trace("");
            airspace_trace(mod.as_nm[k]);
            airspace_trace(fortran_write("(6(1X,F12.1))", {lim[1], lim[2], lim[3], lim[4], lim[5], lim[6]}));
            airspace_trace(fortran_write("(2(1X,I8))", {nx, ny}));
        }
    }
    if (airspace_trace_enabled()) {
        airspace_trace("");
        airspace_trace(fortran_write("(2(1X,I12))", {cells, cells / 262144}));
        airspace_trace("");
        airspace_trace(fortran_write("('copy_to_local',1X,F10.3)", {elapsed_time() - start}));
    }
}
