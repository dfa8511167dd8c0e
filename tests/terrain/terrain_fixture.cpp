/*
 * Sets up and tears down the shared terrain, log and message state around each test, and provides
 * helpers for grids, heights and OpenAir points. The constructor resets the terrain layer and the
 * log before it routes message boxes into boxes_, and the destructor undoes this in reverse.
 * set_grid fills altitude.zp and makes trn001 describe it, noise_height gives repeatable heights,
 * and openair_dp turns a landscape point into a DP line through a lat/lon conversion.
 */
#include "terrain_fixture.h"

#include "airspace/airspace_trace.h"
#include "foundation/coordinates/dms_text.h"
#include "foundation/frame/terrain_extents.h"
#include "foundation/frame/utm_frame.h"
#include "foundation/messages/log.h"
#include "foundation/messages/messages.h"
#include "terrain/layer_reset.h"

namespace terrain_test {

TerrainTest::TerrainTest() {
    reset_terrain_layer();
    reset_log();
    set_airspace_trace(false);
    set_message_box([this](const std::string&, const std::string& text, int&) { boxes_.push_back(text); });
}

TerrainTest::~TerrainTest() {
    // This is cleared first because the installed lambda captures this and would otherwise outlive
    // the fixture.
    set_message_box(nullptr);
    set_airspace_trace(true);
    reset_terrain_layer();
}

void TerrainTest::set_grid(int ni, int nj, const std::function<float(int, int)>& height) {
    // Indices run from 1 to ni and from 1 to nj, so a 4 x 3 grid gives x_scn_mx = 4 * dxy_c.
    altitude.zp.assign(ni, nj, 0.0f);
    for (int i = 1; i <= ni; ++i) {
        for (int j = 1; j <= nj; ++j) {
            altitude.zp(i, j) = height(i, j);
        }
    }
    trn001.ni_00 = ni;
    trn001.nj_00 = nj;
    trn001.i_00 = 1;
    trn001.j_00 = 1;
    trn001.rew = dxy_c;
    trn001.rns = dxy_c;
    trn001.dxy = dxy_c;
    trn001.x_scn_mx = dxy_c * static_cast<float>(ni);
    trn001.y_scn_mx = dxy_c * static_cast<float>(nj);
}

float noise_height(int i, int j, unsigned seed, unsigned range) {
    unsigned h = seed * 2654435761u ^ static_cast<unsigned>(i) * 40503u ^ static_cast<unsigned>(j) * 2246822519u;
    h ^= h >> 13;
    h *= 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h % range);
}

std::string openair_dp(float x, float y) {
    float lat = 0.0f;
    float lon = 0.0f;
    xytolatlon(x, y, lat, lon);
    std::string clat;
    std::string clon;
    dms_oa(lat, 1, clat);
    dms_oa(lon, 2, clon);
    return "DP " + clat + " " + clon + "\n";
}

}  // namespace terrain_test
