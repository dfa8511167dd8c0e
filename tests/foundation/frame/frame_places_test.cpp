#include "foundation/frame/frame_places.h"

#include "foundation/coordinates/seeyou_coordinates.h"
#include "foundation/frame/local_frame.h"
#include "foundation/frame/utm_frame.h"
#include "foundation/layer_reset.h"
#include "foundation/messages/log.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/read_one_number.h"

#include "support/temp_dir.h"
#include "support/terrain_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Place {
    double lat = 0.0;
    double lon = 0.0;
};

// The place a SeeYou file gives for `place`: its text as the SeeYou writer
// writes it, read as the SeeYou reader reads it.
Place seeyou_file_place(Place place) {
    std::string lat;
    std::string lon;
    lat_cu(place.lat, lat);
    lon_cu(place.lon, lon);
    return {decode_lat_cu(lat), decode_lon_cu(lon)};
}

// The longitude east of the zone's meridian past which SeeYou places at
// `lat` stop holding, by bisection.
double edge_longitude(double lat) {
    double holds = 4.0;
    double refused = 48.0;
    for (int step = 0; step < 40; ++step) {
        const double middle = (holds + refused) / 2.0;
        const Place place = seeyou_file_place({lat, middle});
        (seeyou_place_holds(place.lat, place.lon) ? holds : refused) = middle;
    }
    return holds;
}

}  // namespace

// Near the edge of where the frame holds places, 1,000 km or more east of
// the zone's meridian, the frame's series move a place by 10 m give or take
// the 32-bit frame positions' centimetres, so a place one conversion accepts
// could be refused by the next, the files written from each other drifting
// by 9 m. Every SeeYou place within 0.0007 degrees of that edge that holds
// is written into a plan that reads back, whose SeeYou task gives the same
// place, which holds, and so on through three rounds of files. The frame is
// the demo landscape's (its east edge 280 km east of the meridian of zone
// 31) moved to 100 km south of each latitude.
TEST(FramePlaces, PlacesHeldNearTheFramesEdgeHoldFromFileToFile) {
    const tarvex_test::TempDir dir;
    const tarvex_test::ScopedCwd cwd(dir.path());
    constexpr double kNearEdge = 0.0007;                   // degrees each side of the edge
    constexpr double kThousandthOfMinute = 1.0 / 60000.0;  // degrees
    struct Latitude {
        double lat;
        float northing;  // of the frame's south edge
    };
    for (const Latitude& at : {Latitude{0.5, 0.0f}, {20.0, 2100000.0f}, {45.0, 4880000.0f}, {60.0, 6550000.0f},
                               {75.0, 8220000.0f}, {-0.5, 9840000.0f}, {-30.0, 6580000.0f}, {-45.0, 4910000.0f},
                               {-65.0, 2690000.0f}, {-80.0, 1010000.0f}}) {
        SCOPED_TRACE(at.lat);
        reset_foundation_layer();
        reset_log();
        const tarvex_test::TrnHeader header{
            .easting = 780000.0f, .northing = at.northing, .zone = 31, .hemisphere = at.lat < 0.0 ? 'S' : 'N'};
        dir.write("Frame.trn", tarvex_test::trn_bytes(header));
        float width = 0.0f;
        float height = 0.0f;
        ASSERT_EQ(utm_init("Frame.trn", width, height), 1);
        const double edge = edge_longitude(at.lat);
        int held = 0;
        int refused = 0;
        for (double lon = edge - kNearEdge; lon <= edge + kNearEdge; lon += kThousandthOfMinute) {
            Place place = seeyou_file_place({at.lat, lon});
            seeyou_place_holds(place.lat, place.lon) ? ++held : ++refused;
            for (int round = 0; round < 3 && seeyou_place_holds(place.lat, place.lon); ++round) {
                // The plan as the plan reader reads it, and the SeeYou task written from it.
                float x = 0.0f;
                float y = 0.0f;
                ASSERT_TRUE(seeyou_place_frame_position(place.lat, place.lon, x, y));
                ASSERT_TRUE(read_one_real(fpl_real_text(x), x) && read_one_real(fpl_real_text(y), y));
                Place plan;
                ASSERT_TRUE(frame_position_reads_back(x, y, plan.lat, plan.lon)) << lon << " round " << round;
                const Place written = seeyou_file_place(plan);
                EXPECT_TRUE(seeyou_place_holds(written.lat, written.lon)) << lon << " round " << round;
                EXPECT_EQ(written.lat, place.lat) << lon << " round " << round;
                EXPECT_EQ(written.lon, place.lon) << lon << " round " << round;
                place = written;
            }
        }
        // The places straddle the edge.
        EXPECT_GT(held, 0);
        EXPECT_GT(refused, 0);
    }
    reset_foundation_layer();
    reset_log();
}
