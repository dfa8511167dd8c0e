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

using tarvex_test::ScopedCwd;
using tarvex_test::TempDir;
using tarvex_test::TrnHeader;

namespace {

struct Place {
    double lat = 0.0;
    double lon = 0.0;
};

class FramePlacesTest : public testing::Test {
protected:
    FramePlacesTest() : cwd_(dir_.path()) {
        reset_foundation_layer();
        reset_log();
    }
    ~FramePlacesTest() override {
        reset_foundation_layer();
        reset_log();
    }
    // Takes as the frame a landscape of zone 31 whose east edge lies 280 km
    // east of the zone's central meridian (3 E) and whose south edge lies
    // 100 km south of `lat`, as the demo landscape's at 44 N.
    bool set_frame(double lat) {
        TrnHeader header;
        header.zone = 31;
        header.easting = 780000.0f;
        header.northing = 0.0f;
        if (!take_frame(header)) {
            return false;
        }
        float x = 0.0f;
        float y = 0.0f;
        latlontoxy(lat, 3.0, x, y);
        header.hemisphere = lat < 0.0 ? 'S' : 'N';
        header.northing = y - 100000.0f + (lat < 0.0 ? 10000000.0f : 0.0f);
        return take_frame(header);
    }
    bool take_frame(const TrnHeader& header) {
        reset_local_frame();
        dir_.write("Frame.trn", tarvex_test::trn_bytes(header));
        float width = 0.0f;
        float height = 0.0f;
        return utm_init("Frame.trn", width, height) == 1;
    }

    TempDir dir_;
    ScopedCwd cwd_;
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

// The frame position a Condor plan written from the SeeYou place holds, as
// the plan reader reads it.
bool plan_position(Place place, float& x, float& y) {
    return seeyou_place_frame_position(place.lat, place.lon, x, y) && read_one_real(fpl_real_text(x), x) &&
           read_one_real(fpl_real_text(y), y);
}

// The place of the SeeYou task written from a plan holding (x, y).
Place seeyou_place_of_plan(float x, float y) {
    Place place;
    xytolatlon(x, y, place.lat, place.lon);
    return seeyou_file_place(place);
}

// The longitude east of the zone's meridian at which SeeYou places at `lat`
// stop holding, by bisection.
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
// the 32-bit frame positions' centimetres, so a place a conversion accepts
// could be refused by the next one, the files written from each other
// drifting by 9 m. Every SeeYou place within 0.0007 degrees of that edge
// that holds is written into a plan that reads back, whose SeeYou task
// holds and gives the same place, and so on through three rounds of files.
TEST_F(FramePlacesTest, PlacesHeldNearTheFramesEdgeHoldFromFileToFile) {
    constexpr double kNearEdge = 0.0007;           // degrees each side of the edge
    constexpr double kThousandthOfMinute = 1.0 / 60000.0;  // degrees
    constexpr int kRounds = 3;
    for (const double lat : {0.5, 20.0, 45.0, 60.0, 75.0, -0.5, -30.0, -45.0, -65.0, -80.0}) {
        SCOPED_TRACE(lat);
        ASSERT_TRUE(set_frame(lat));
        const double edge = edge_longitude(lat);
        int held = 0;
        int refused = 0;
        for (double lon = edge - kNearEdge; lon <= edge + kNearEdge; lon += kThousandthOfMinute) {
            Place place = seeyou_file_place({lat, lon});
            if (!seeyou_place_holds(place.lat, place.lon)) {
                ++refused;
                continue;
            }
            ++held;
            for (int round = 0; round < kRounds; ++round) {
                float x = 0.0f;
                float y = 0.0f;
                ASSERT_TRUE(plan_position(place, x, y)) << lon;
                double plan_lat = 0.0;
                double plan_lon = 0.0;
                ASSERT_TRUE(frame_position_reads_back(x, y, plan_lat, plan_lon)) << lon << " round " << round;
                const Place written = seeyou_place_of_plan(x, y);
                ASSERT_TRUE(seeyou_place_holds(written.lat, written.lon)) << lon << " round " << round;
                EXPECT_EQ(written.lat, place.lat) << lon << " round " << round;
                EXPECT_EQ(written.lon, place.lon) << lon << " round " << round;
                place = written;
            }
        }
        // The places straddle the edge.
        EXPECT_GT(held, 0);
        EXPECT_GT(refused, 0);
    }
}
