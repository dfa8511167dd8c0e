#include "foundation/frame/frame_places.h"

#include "foundation/frame/local_frame.h"
#include "foundation/frame/utm_frame.h"
#include "foundation/layer_reset.h"
#include "foundation/messages/log.h"

#include "support/temp_dir.h"
#include "support/terrain_bytes.h"

#include <gtest/gtest.h>

// Near the edge of what the frame holds, where its series move a place by
// 10 m give or take a centimetre, every SeeYou place that holds is written
// into a plan that reads back and whose SeeYou task gives the same place: a
// later conversion never refuses what an earlier one wrote. The demo
// landscape's frame (280 km east of zone 31's meridian) lies 100 km south
// of each latitude; the places are a thousandth of a minute apart.
TEST(FramePlaces, PlacesHeldNearTheFramesEdgeHoldFromFileToFile) {
    const tarvex_test::TempDir dir;
    const tarvex_test::ScopedCwd cwd(dir.path());
    for (const auto& [lat, northing] : {std::pair{0.5, 0.0f}, {20.0, 2100000.0f}, {45.0, 4880000.0f},
                                        {60.0, 6550000.0f}, {75.0, 8220000.0f}, {-0.5, 9840000.0f},
                                        {-30.0, 6580000.0f}, {-65.0, 2690000.0f}, {-80.0, 1010000.0f}}) {
        SCOPED_TRACE(lat);
        reset_foundation_layer();
        dir.write("Frame.trn", tarvex_test::trn_bytes({.easting = 780000.0f, .northing = northing, .zone = 31,
                                                       .hemisphere = lat < 0.0 ? 'S' : 'N'}));
        float width = 0.0f;
        float height = 0.0f;
        ASSERT_EQ(utm_init("Frame.trn", width, height), 1);
        double held = 4.0;  // degrees east of the meridian, found by halves
        for (double refused = 48.0; refused - held > 1e-9;) {
            const double middle = (held + refused) / 2.0;
            (seeyou_place_holds(lat, middle) ? held : refused) = middle;
        }
        int holding = 0;
        for (double lon = held - 0.0007; lon <= held + 0.0007; lon += 1.0 / 60000.0) {
            double file_lat = 0.0;
            double file_lon = 0.0;
            seeyou_place_written(lat, lon, file_lat, file_lon);
            if (!seeyou_place_holds(file_lat, file_lon)) {
                continue;
            }
            ++holding;
            float x = 0.0f;
            float y = 0.0f;
            double plan_lat = 0.0;
            double plan_lon = 0.0;
            double again_lat = 0.0;
            double again_lon = 0.0;
            ASSERT_TRUE(seeyou_place_frame_position(file_lat, file_lon, x, y));
            ASSERT_TRUE(frame_position_reads_back(x, y, plan_lat, plan_lon)) << lon;
            seeyou_place_written(plan_lat, plan_lon, again_lat, again_lon);
            EXPECT_EQ(again_lat, file_lat) << lon;
            EXPECT_EQ(again_lon, file_lon) << lon;
        }
        EXPECT_GT(holding, 0);
    }
    reset_foundation_layer();
    reset_log();
}
