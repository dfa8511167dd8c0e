/*
 * Builds a synthetic OpenAir airspace text for benchmarks: a starred header, then one block per
 * zone with its class, name, floor, ceiling, optional pen and brush lines and one shape, then an
 * end line. The shape follows the zone's number modulo 8: a circle, a DA arc, a DB arc, an airway,
 * or a polygon for remainders 0 to 3. Every random value comes from one generator with a fixed
 * seed, drawn in a fixed order, so the same arguments always give the same text. The Writer ends
 * each line with CRLF and counts the lines it writes; the text, the zone count and that count form
 * the result.
 */
#include "openair_generator.h"

#include <cmath>
#include <cstdint>

#include "foundation/numbers/fortran_format.h"
#include "lcg.h"

namespace {

// Formats decimal degrees as DD:MM:SS and a hemisphere letter, with two degree digits for a
// latitude and three for a longitude. The sign only picks the letter, and zero counts as N or E.
// Rounding the seconds can reach 60, so they carry into the minutes and the minutes into the
// degrees. For example, 44.99999 gives 44 degrees, 59 minutes and lround(59.964) = 60 seconds,
// which becomes 45:00:00 N.
std::string dms(double value, bool latitude) {
    const char letter = latitude ? (value >= 0 ? 'N' : 'S') : (value >= 0 ? 'E' : 'W');
    const double v = std::fabs(value);
    int deg = static_cast<int>(v);
    int min = static_cast<int>((v - deg) * 60.0);
    int sec = static_cast<int>(std::lround(((v - deg) * 60.0 - min) * 60.0));
    if (sec >= 60) {
        sec -= 60;
        ++min;
    }
    if (min >= 60) {
        min -= 60;
        ++deg;
    }
    return fortran_write(latitude ? "(I2.2,':',I2.2,':',I2.2,1X,A)" : "(I3.3,':',I2.2,':',I2.2,1X,A)",
                         {deg, min, sec, std::string(1, letter)});
}

// Latitude first, then longitude, separated by one space; this is the form written after "V X=",
// DP, DB and DY.
std::string position(double lat, double lon) { return dms(lat, true) + " " + dms(lon, false); }

struct Writer {
    std::string text;
    int lines = 0;
    void line(const std::string& s) {
        text += s;
        text += "\r\n";
        ++lines;
    }
};

}  // namespace

OpenAirSample generate_openair(int zones, int points_per_zone) {
    static const char* const classes[] = {"D", "C", "R", "Q", "P", "CTR", "GP", "W", "E", "G"};
    // With a fixed seed, the text depends only on the arguments. Adding or removing any draw below
    // shifts every later zone.
    Lcg rng(12345u);
    Writer w;
    w.line("*******************************************************************");
    w.line("* Generated landscape airspace");
    w.line("*******************************************************************");
    // Degrees of latitude per kilometre, taking 111.2 km to a degree.
    const double km_lat = 1.0 / 111.2;
    for (int z = 0; z < zones; ++z) {
        const double lat = 44.1 + 2.8 * rng.unit();
        const double lon = 5.1 + 2.8 * rng.unit();
        const std::string name = "ZONE " + std::to_string(z);
        w.line("*");
        w.line("* " + name);
        w.line("*");
        // The index from below(10) must stay within the ten entries of classes.
        w.line(std::string("AC ") + classes[rng.below(10)]);
        w.line("AN " + name);
        // Zones 0, 5, 10 and so on get a type line.
        if (z % 5 == 0) {
            w.line("AY TMA");
        }
        // The floor is SFC on every third zone. On the others it is a multiple of 500 ft, and
        // below(8) is drawn only for those zones.
        w.line(z % 3 == 0 ? "AL SFC" : "AL " + std::to_string(500 * (1 + rng.below(8))) + "FT AMSL");
        w.line("AH FL" + std::to_string(45 + 10 * rng.below(10)));
        // Zones 0, 7, 14 and so on get pen and brush lines.
        if (z % 7 == 0) {
            w.line("SP 0,1,255,0,0");
            w.line("SB -1,-1,-1");
        }
        // This is drawn for every zone, but only the polygon uses it.
        const double size_km = 3.0 + 8.0 * rng.unit();
        switch (z % 8) {
            case 4: {  // circle: about 2 pi r / 1 km points
                // A circumference of points_per_zone km gives a radius of p / (2π) km, converted
                // to nautical miles with a floor of 0.5. For example, p = 100 gives 100 / 11.636 =
                // 8.59 nm, written as F5.2.
                const double radius_nm = std::max(0.5, points_per_zone * 1.0 / (2.0 * 3.14159 * 1.852));
                w.line("V X=" + position(lat, lon));
                w.line(fortran_write("('DC ',F5.2)", {radius_nm}));
                break;
            }
            case 5: {  // DA arc, clockwise, closed by two points
                w.line("V X=" + position(lat, lon));
                w.line("DP " + position(lat, lon));
                // About points_per_zone points over 100 to 190 degrees.
                const double radius_nm = std::max(0.3, points_per_zone / 2.5 / 1.852);
                w.line(fortran_write("('DA ',F5.2,',',I3,',',I3)", {radius_nm, 20 + rng.below(40), 120 + rng.below(90)}));
                break;
            }
            case 6: {  // DB arc, counter-clockwise
                // The long way round, 270 degrees: about points_per_zone points.
                const double r = std::max(0.5, points_per_zone / 4.7) * km_lat;
                w.line("V D=-");
                w.line("V X=" + position(lat, lon));
                w.line("DP " + position(lat, lon));
                w.line("DB " + position(lat + r, lon) + ", " + position(lat, lon + r * 1.4));
                break;
            }
            case 7: {  // airway
                // The width is 1 plus below(4). The second DY point lies 0.05 degrees or more
                // north of the first and up to 0.2 degrees east.
                w.line("V W=" + std::to_string(1 + rng.below(4)));
                w.line("DY " + position(lat, lon));
                w.line("DY " + position(lat + 0.2 * rng.unit() + 0.05, lon + 0.2 * rng.unit()));
                break;
            }
            default: {  // polygon
                // This simplifies to p - 2 + below(3), with at least 3 vertices. For example, p =
                // 40 gives 38 to 40 vertices.
                const int n = std::max(3, points_per_zone - 1 + rng.below(3) - 1);
                for (int k = 0; k < n; ++k) {
                    // The vertices are evenly spaced in angle, starting east of the centre and
                    // turning towards north. Each radius is 70 to 100 % of size_km, and the
                    // longitude offset is scaled by 1.4.
                    const double a = 6.2831853 * k / n;
                    const double rr = size_km * (0.7 + 0.3 * rng.unit()) * km_lat;
                    w.line("DP " + position(lat + rr * std::sin(a), lon + rr * 1.4 * std::cos(a)));
                }
                break;
            }
        }
    }
    w.line("* end of file");
    // The line count includes the header and end lines.
    return OpenAirSample{std::move(w.text), zones, w.lines};
}
