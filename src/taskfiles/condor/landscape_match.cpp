#include "taskfiles/condor/landscape_match.h"

#include "foundation/condor/waypoint_lookup.h"
#include "foundation/frame/frame_places.h"
#include "foundation/frame/utm_frame.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/fortran_format.h"
#include "foundation/numbers/number_text.h"
#include "foundation/options/option_records.h"
#include "foundation/text/fixed_text.h"
#include "platform/case_fold.h"
#include "platform/console.h"
#include "taskfiles/seeyou/seeyou_zones.h"
#include "taskfiles/task/landscape_records.h"
#include "taskfiles/task/point_names.h"
#include "taskfiles/task/task_model.h"
#include "taskfiles/task/task_zones.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMessageLength = 512;
constexpr int kNoAltitudeTest = -999;
constexpr float kTakeoffRadius = 3000.0f;   // m
constexpr float kTakeoffHalfAngle = 45.0f;  // degrees
constexpr float kDefaultWindowCentre = 1500.0f;
constexpr std::string_view kNoPosition = "???";

std::string number(float value) { return f2b(value, "(F16.6)"); }

void warn(const std::string& text) { tell_and_log(kWarning, fit_field(text, kMessageLength)); }

void warn_multiple(const std::string& name, std::string_view file) {
    const std::string trimmed = trim_right(name);
    warn(in_user_language("Waypoint : " + trimmed + " multiply defined in " + std::string(file) +
                              " file\n(Same name and altitude), last one used",
                          "Point de virage : " + trimmed +
                              " : d\xE9" "finition multiple dans le fichier " +
                              std::string(file) +
                              "\n(M\xEAme nom et m\xEAme altitude), le dernier enregistrement a \xE9t\xE9 retenu"));
}

void warn_missing(const std::string& names) {
    const std::string landscape = trim_right(rd_fpl_2.landscape);
    warn(in_user_language("The following waypoint(s) do(es) not exist in the " + landscape + " database (.cup)" +
                              "/However, the converted task will still work correctly./" + names,
                          "Le(s) points de virage suivant(s) n'existe(nt) pas dans la base de donn\xE9" "es "
                          "(.cup) de la sc\xE8" "ne " + landscape +
                              "/Cependant, le circuit converti fonctionnera toujours correctement./" + names));
}

int task_points(int count) { return std::clamp(count, 0, kTurnpointSlots); }

// The identity of landscape airport n: -n, for every target, so that an
// airport and a waypoint (+k, a landscape turnpoint or a line of the SeeYou
// task's file) of one number are never one place.
int airport_identity(int n) { return -n; }

// The identity of landscape airport n as the takeoff of a SeeYou task: the
// waypoint of the task's own file of its name and place when the file has
// one (the waypoint records hold the file), so that the takeoff and a point
// of the task at that airfield are one waypoint; else the airport.
int takeoff_identity(int n) {
    const auto k = static_cast<std::size_t>(n);
    const int match = rech_2(tarveap3.apt_nam[k], tarveap2.apt_lat[k], tarveap2.apt_lon[k], kNoAltitudeTest,
                             tarvex01.nb_wp_file, tarvewp3.wp_nam, tarvewp2.wp_lat, tarvewp2.wp_lon,
                             tarvewp2.wp_elev, kAptNameCapacity);
    return match != 0 ? std::abs(match) : airport_identity(n);
}

int landscape_airports() { return std::clamp(tarvex01.nb_apt, 0, kMaxLandscapeAirports); }

// The airport nearest to a place (degrees) on the ground, however far: the
// one rule of every nearest airport, measured as the warnings tell it; of
// airports alike the first. 0 without airports. `metres` gets its distance.
int airport_nearest_to(double lat, double lon, double& metres) {
    int nearest = 0;
    for (int n = 1; n <= landscape_airports(); ++n) {
        const auto k = static_cast<std::size_t>(n);
        const double distance = surface_distance(lat, lon, tarveap2.apt_lat[k], tarveap2.apt_lon[k]);
        if (nearest == 0 || distance < metres) {
            metres = distance;
            nearest = n;
        }
    }
    return nearest;
}

// The file's takeoff bears the name of airport n, letters in any case (under
// the airport names' cut): the takeoff is that airport, placed otherwise.
bool takeoff_named_as(int n) {
    const std::string takeoff = fit_field(name_as_read(rd_cup_2.cupnam[0]), kAptNameCapacity);
    return equal_ignoring_case_cp1252(takeoff, name_as_read(tarveap3.apt_nam[static_cast<std::size_t>(n)]));
}

// The airport of the file's takeoff's own name (takeoff_named_as) within the
// takeoff's zone of where the file places it, on the ground: the nearest of
// them; 0 none.
int own_airport_in_takeoff_zone() {
    const RdCup1& c = rd_cup_1;
    int own = 0;
    double nearest = 0.0;
    for (int n = 1; n <= landscape_airports(); ++n) {
        if (!takeoff_named_as(n)) {
            continue;
        }
        const auto k = static_cast<std::size_t>(n);
        const double metres =
            surface_distance(c.cuplat[0], c.cuplon[0], tarveap2.apt_lat[k], tarveap2.apt_lon[k]);
        if (metres <= kTakeoffRadius && (own == 0 || metres < nearest)) {
            own = n;
            nearest = metres;
        }
    }
    return own;
}

// Why a SeeYou task's takeoff was replaced, and from where the airport
// taken is the nearest, in the words of each language.
struct TakeoffReplaced {
    std::string_view why;
    std::string_view nearest_to;
    std::string_view from;
    std::string_view why_fr;
    std::string_view nearest_to_fr;
    std::string_view from_fr;
};
constexpr TakeoffReplaced kNoAirportTakeoff = {"is no airport of the landscape", "it", "away",
                                               "pas un a\xE9rodrome de la sc\xE8" "ne", "", ""};
constexpr TakeoffReplaced kTakeoffOutside = {"lies outside the landscape", "the start", "away",
                                             "hors de la sc\xE8" "ne", " du d\xE9part", ""};
constexpr TakeoffReplaced kTakeoffNotPlaced = {"has no position in the file", "the start", "from the start",
                                               "aucune position dans le fichier", " du d\xE9part", " du d\xE9part"};

// Tells that the file's takeoff became airport n, `metres` from the place
// it is the nearest to: shown unless silent, on standard error too, logged.
void tell_takeoff_replaced(const TakeoffReplaced& how, int n, double metres) {
    const std::string takeoff = "\"" + slashes_kept(trim_right(rd_cup_2.cupnam[0])) + "\"";
    const std::string airport = slashes_kept(std::string(tarveap3.apt_nam[static_cast<std::size_t>(n)]));
    const std::string distance = distance_text(metres);
    const auto text = [](std::string_view piece) { return std::string(piece); };
    tell_and_log(kWarning,
                 in_user_language("Takeoff " + takeoff + " " + text(how.why) + ": replaced by the airport nearest to " +
                                      text(how.nearest_to) + ", " + airport + ", " + distance + " " + text(how.from),
                                  "D\xE9" "collage " + takeoff + " : " + text(how.why_fr) +
                                      ", remplac\xE9 par l'a\xE9rodrome le plus proche" + text(how.nearest_to_fr) +
                                      ", " + airport + ", \xE0 " + distance + text(how.from_fr)),
                 {.shown = !tarvex01.qsilent, .on_stderr = true});
}

// The landscape airport that takes the place of a SeeYou task's takeoff
// that is no airport of the landscape (by name and position): the airport
// of the takeoff's own name within the takeoff zone of where the file places
// it, whatever airport lies nearer; else the airport nearest to the takeoff
// where the file places it inside the landscape; the airport nearest to the
// start for a takeoff the file does not place ("???", an empty name, a name
// no waypoint has) or places outside the landscape. A warning names the
// file's takeoff, the airport and their distance, unless the airport is the
// takeoff's own (in its zone, or bearing its name when the file does not
// place it). 0 without airports, or when the start it would be the nearest
// to has no position (the task is refused for it).
int airport_for_takeoff() {
    const RdCup1& c = rd_cup_1;
    float x = 0.0f;
    float y = 0.0f;
    const bool placed = c.cupwp[0] != 0;
    if (placed) {
        if (const int own = own_airport_in_takeoff_zone(); own != 0) {
            console_line("TAKEOFF OWN AIRPORT " + i2b(own) + " " +
                         std::string(tarveap3.apt_nam[static_cast<std::size_t>(own)]));
            return own;
        }
    }
    const bool inside = placed && frame_position_of(c.cuplat[0], c.cuplon[0], x, y) && inside_landscape(x, y);
    // The airport is the nearest to the takeoff, or to the start.
    const std::size_t to = inside ? 0 : 1;
    if (c.cupwp[to] == 0) {
        return 0;
    }
    double metres = 0.0;
    const int airport = airport_nearest_to(c.cuplat[to], c.cuplon[to], metres);
    if (airport == 0) {
        return 0;
    }
    const auto k = static_cast<std::size_t>(airport);
    console_line(std::string(inside ? "TAKEOFF AIRPORT " : "MIN DIST ") + i2b(airport) + " " +
                 number(static_cast<float>(metres)) + " " + std::string(tarveap3.apt_nam[k]));
    // Told from the file's takeoff, or from the start when the file gives it no place.
    const std::size_t from = placed ? 0 : 1;
    const double apart = from == to ? metres
                                    : surface_distance(c.cuplat[from], c.cuplon[from], tarveap2.apt_lat[k],
                                                       tarveap2.apt_lon[k]);
    if (!placed && takeoff_named_as(airport)) {
        return airport;
    }
    tell_takeoff_replaced(inside ? kNoAirportTakeoff : placed ? kTakeoffOutside : kTakeoffNotPlaced, airport, apart);
    return airport;
}

// Renames the points that share a name but lie apart, the takeoff included,
// so that one name names one place: "Name1", "Name2", ...
void rename_duplicates(int nb_wp) {
    auto& names = rd_fpl_2.tpnam;
    const std::vector<std::string> unique = unique_point_names(nb_wp, NamesFor::matching);
    for (std::size_t i = 0; i < unique.size(); ++i) {
        if (!blank_equal(names[i], unique[i])) {
            console_line("Duplicate TP names : " + i2b(static_cast<int>(i)) + " " + names[i] + " -> rename " +
                         unique[i]);
            names[i] = unique[i];
        }
    }
}

// The landscape waypoint point i matches: -k / +k airport / turnpoint k with
// the LK8000 and SeeYou targets, k otherwise; 0 none. Adds the point to the
// missing list when it is found nowhere.
int identify(std::size_t i, std::string& missing) {
    const std::string& name = rd_fpl_2.tpnam[i];
    const float lat = rd_fpl_1.tplat[i];
    const float lon = rd_fpl_1.tplon[i];
    int match = rech_2(name, lat, lon, kNoAltitudeTest, tarvex01.nb_apt, tarveap3.apt_nam, tarveap2.apt_lat,
                       tarveap2.apt_lon, tarveap2.apt_elev);
    console_line("APT " + i2b(tarvex01.nb_apt) + " " + name + " " + i2b(match));
    if (match < 0) {
        warn_multiple(name, ".apt");
        match = -match;
    }
    if (match > 0) {
        return airport_identity(match);
    }
    // A plan's turnpoint names hold 32 characters: the landscape's names are
    // compared under the same cut.
    match = rech_2(name, lat, lon, nearest_int(rd_fpl_1.tpz[i]), tarvex01.nb_wp_file, tarvewp3.wp_nam,
                   tarvewp2.wp_lat, tarvewp2.wp_lon, tarvewp2.wp_elev, kTpNameCapacity);
    console_line("WP " + name + " " + i2b(match));
    if (match < 0) {
        warn_multiple(name, ".cup");
        match = -match;
    }
    if (match == 0) {
        missing += (missing.empty() ? "" : " ") + trim_right(name) + ",";
    }
    return match;
}

// Task point n's sector points where its SeeYou zone line's style points it
// (seeyou_sector_aim), at the line's "A12" when fixed.
void set_sector_aim(int n) {
    const auto i = static_cast<std::size_t>(n);
    const SectorAim aim = seeyou_sector_aim(n);
    rd_fpl_1.tpaim[i] = aim;
    rd_fpl_1.tpfixdir[i] = aim == SectorAim::fixed ? rd_cup_1.cupa12[i] : kNoFixedDirection;
}

}  // namespace

void get_wp_data(bool qverb, int /*idt*/) {
    RdFpl1& t = rd_fpl_1;
    const int nb_wp = task_points(rd_fpl_0.nb_wp);
    if (qverb) {
        console_line("get_wp_data " + i2b(rd_fpl_0.nb_wp));
    }
    rename_duplicates(nb_wp);
    std::string missing;
    for (int n = 0; n < nb_wp; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const std::string& name = rd_fpl_2.tpnam[i];
        console_line(i2b(n) + " " + name + " " + number(t.tpx[i]) + " " + number(t.tpy[i]));
        xytolatlon(t.tpx[i], t.tpy[i], t.tplat[i], t.tplon[i]);
        console_line(i2b(n) + " " + name + " " + number(t.tplat[i]) + " " + number(t.tplon[i]));
        const int id = tarvex01.qchkwp ? identify(i, missing) : 0;
        console_line("Match " + i2b(id));
        t.tpid[i] = id;
        if (qverb) {
            std::string field = name;
            field.resize(std::max(field.size(), kTpNameCapacity), ' ');  // the whole 32-character field
            console_line(fortran_write("(1X,A,1X,2(1X,F12.6),I6,I6)",
                                       {field, t.tplat[i], t.tplon[i], nearest_int(t.tpz[i]), t.tpid[i]}));
        }
    }
    if (!missing.empty() && tarvex01.qverb_0) {
        missing.back() = ' ';  // the list's final comma
        missing = trim_right(missing);
        console_line(i2b(static_cast<int>(missing.size())) + " " + missing);
        warn_missing(missing);
    }
    console_line("end get_wp_data");
}

void set_wp_data(bool qverb) {
    RdCup1& c = rd_cup_1;
    RdCup2& names = rd_cup_2;
    RdFpl1& t = rd_fpl_1;
    if (qverb) {
        console_line("set_wp_data");
    }
    // Airport names hold 35 characters: the takeoff's name is compared under the same cut.
    const int airport = rech_2(fit_field(names.cupnam[0], kAptNameCapacity), c.cuplat[0], c.cuplon[0],
                               kNoAltitudeTest, tarvex01.nb_apt, tarveap3.apt_nam, tarveap2.apt_lat,
                               tarveap2.apt_lon, tarveap2.apt_elev);
    console_line("APT " + names.cupnam[0] + " " + i2b(airport));
    int takeoff_airport = 0;
    if (airport == 0 || names.cupnam[0] == kNoPosition) {
        takeoff_airport = airport_for_takeoff();
        if (takeoff_airport > 0) {
            const auto k = static_cast<std::size_t>(takeoff_airport);
            names.cupnam[0] = tarveap3.apt_nam[k];
            c.cuplat[0] = tarveap2.apt_lat[k];
            c.cuplon[0] = tarveap2.apt_lon[k];
            c.cupalt[0] = static_cast<float>(tarveap2.apt_elev[k]);
        }
    }
    c.cupsty[0] = kStyleSolidAirfield;
    c.cuprad[1][0] = kTakeoffRadius;
    c.cupang[1][0] = kTakeoffHalfAngle;
    c.cuprad[2][0] = 0.0f;
    c.cupang[2][0] = 0.0f;
    c.cupline[0] = false;
    c.cupzoned[0] = c.cupr1given[0] = c.cupa1given[0] = true;

    const int nb_cup = std::clamp(rd_cup_0.nb_cup, 0, kCupTaskSlots - 1);
    for (int n = 0; n < nb_cup; ++n) {
        const auto i = static_cast<std::size_t>(n);
        t.tpalt[i] = kDefaultWindowCentre;
        t.tpwid[i] = 0.0f;
        t.tpazi[i] = 0.0f;
        // A name is written as a pilot reads it (without blanks or tabs
        // around it), so two names alike but for them are one name.
        rd_fpl_2.tpnam[i] = fit_field(name_as_read(names.cupnam[i]), kTpNameCapacity);
        // The point stays where the SeeYou task puts it, and so does the
        // plan written from it.
        t.tplat[i] = c.cuplat[i];
        t.tplon[i] = c.cuplon[i];
        seeyou_place_frame_position(c.cuplat[i], c.cuplon[i], t.tpx[i], t.tpy[i]);
        t.tpz[i] = c.cupalt[i];
        // Its waypoint of the SeeYou file, whose data the waypoint records
        // hold (the file was read into them), or the landscape airport that
        // became the takeoff.
        t.tpid[i] = n == 0 && takeoff_airport > 0 ? takeoff_identity(takeoff_airport) : c.cupwp[i];
        const SeeYouZone zone = seeyou_zone(n);
        t.tprad[i] = zone.radius;
        t.tpang[i] = zone.angle;
        // A sector points where the file points it: at its fixed direction,
        // or from a point of the task.
        set_sector_aim(n);
        t.tpsec[i] = kClassicSectorType;
        t.tpair[i] = c.cupsty[i] == kStyleGrassAirfield || c.cupsty[i] == kStyleSolidAirfield ? 1 : 0;
        t.tphei[i] = c.cupmxa[i] > 0.0f ? c.cupmxa[i] : kNoMaximumAltitude;
        if (qverb) {
            console_line("A " + number(c.cupang[1][i]) + " " + number(c.cupang[2][i]) + " " + i2b(t.tpang[i]) +
                         " R " + number(c.cuprad[1][i]) + " " + number(c.cuprad[2][i]) + " " + i2b(t.tprad[i]));
        }
    }
    rd_fpl_0.nb_wp = std::max(nb_cup, 0);
    // Two waypoints whose names the task model's 32 characters cut alike
    // keep a name each, as every file written names one place by one name.
    const std::vector<std::string> unique = unique_point_names(rd_fpl_0.nb_wp, NamesFor::seeyou_task);
    std::copy(unique.begin(), unique.end(), rd_fpl_2.tpnam.begin());
    rd_fpl_6.nostart = rd_cup_0.cupnostart;
    rd_fpl_6.tasktime = rd_cup_0.cuptasktime;
    rd_fpl_6.wpdis = rd_cup_0.cupwpdis;
    if (qverb) {
        console_line("set_wp_data " + i2b(rd_fpl_0.nb_wp));
    }
}

void copy_wp_data() {
    const RdCup1& c = rd_cup_1;
    RdFpl1& t = rd_fpl_1;
    rd_fpl_0.nb_wp = std::max(rd_cup_0.nb_cup, 0);
    const int nb_cup = std::clamp(rd_cup_0.nb_cup, 0, kCupTaskSlots - 1);
    for (int n = 1; n < nb_cup; ++n) {
        const auto i = static_cast<std::size_t>(n);
        t.tplat[i] = c.cuplat[i];
        t.tplon[i] = c.cuplon[i];
        // A line that gives an inner zone too is drawn twice: the zone
        // written, then its outer zone.
        if (seeyou_inner_zone(n)) {
            tarvex01.qfaisector = true;
        }
        const SeeYouZone zone = seeyou_zone(n);
        t.tprad[i] = zone.radius;
        t.tpang[i] = zone.angle;
        set_sector_aim(n);
        console_line(number(t.tplat[i]) + " " + number(t.tplon[i]) + " " + i2b(t.tprad[i]) + " " + i2b(t.tpang[i]));
    }
    // The start's sector may point away from the takeoff, where the file places it.
    t.tplat[0] = c.cuplat[0];
    t.tplon[0] = c.cuplon[0];
    if (c.cupwp[0] == 0 && t.tpaim[1] == SectorAim::away_from_previous) {
        t.tpaim[1] = SectorAim::bisector;
    }
}
