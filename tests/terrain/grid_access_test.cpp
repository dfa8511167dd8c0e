/*
 * Checks the terrain grid lookups against small fixture grids: position-to-cell and stencil
 * mapping with its off-grid sentinels, interpolated heights and gradients on a plane, heights by
 * landscape position, the ±5-cell neighbourhood maximum, the wind factor and connection codes.
 * Each test fills altitude.zp through set_grid first. Later steps change trn001 and loca00 fields
 * in place, so the order of steps within a test matters. Index faults show up as RunStopped
 * exceptions rather than traps.
 */
#include <cmath>
#include <utility>

#include "foundation/frame/terrain_extents.h"
#include "terrain/grid_access.h"
#include "terrain/reach_records.h"
#include "terrain_fixture.h"

namespace terrain_test {
namespace {

using GridAccess = TerrainTest;
using Cell = std::pair<int, int>;

// A plane, on which bilinear interpolation is exact: 100 + xg / 2 + y / 4.
float plane(float xg, float y) { return 100.0f + 0.5f * xg + 0.25f * y; }

// rechxy writes the column and row through references. The pair lets EXPECT_EQ compare both at
// once, or against kOff.
Cell cell(float x, float y) {
    Cell c;
    rechxy(x, y, c.first, c.second);
    return c;
}
Cell stencil(float x, float y, float& tx, float& ty) {
    Cell c;
    rechxy_i(x, y, c.first, c.second, tx, ty);
    return c;
}
const Cell kOff{kOffGridCell, kOffGridCell};

TEST_F(GridAccess, CellsAndStencilsOfPositions) {
    set_grid(10, 8, [](int, int) { return 0.0f; });
    EXPECT_EQ(cell(0.0f, 0.0f), Cell(1, 1));
    EXPECT_EQ(cell(89.99f, 90.0f), Cell(1, 2));
    // -45 / 90 = -0.5 and -89 / 90 both truncate to 0, so they land in cell 1 like small positive
    // positions.
    EXPECT_EQ(cell(-45.0f, -89.0f), Cell(1, 1));  // int() truncates toward zero
    EXPECT_EQ(cell(899.0f, 719.0f), Cell(10, 8));
    // 900 m is column 11 of a 10-column grid.
    EXPECT_EQ(cell(900.0f, 10.0f), kOff);
    EXPECT_EQ(cell(10.0f, -90.0f), kOff);
    // Positions no cell index can hold are off the grid, without a trap.
    EXPECT_EQ(cell(3.0e38f, 10.0f), kOff);
    EXPECT_EQ(cell(10.0f, -INFINITY), kOff);
    EXPECT_EQ(cell(NAN, 10.0f), kOff);

    // Seeded with -1 so the checks show that the fractions are written.
    float tx = -1.0f;
    float ty = -1.0f;
    EXPECT_EQ(stencil(centre(3), centre(4) + 22.5f, tx, ty), Cell(3, 4));
    EXPECT_EQ(tx, 0.0f);
    EXPECT_NEAR(ty, 0.25f, 1e-6f);
    // Below the first centre there is no stencil; the fractions still come.
    EXPECT_EQ(stencil(10.0f, centre(2), tx, ty), kOff);
    // 10 m lies 35 m before the first centre at 45 m, so the fraction counts from the centre
    // before it: (10 + 45) / 90 = 55/90.
    EXPECT_NEAR(tx, 55.0f / 90.0f, 1e-6f);
    // The last column and row are on the grid, but hold no stencil.
    EXPECT_EQ(cell(centre(10), centre(2)), Cell(10, 2));
    EXPECT_EQ(stencil(centre(10), centre(2), tx, ty), kOff);
    EXPECT_EQ(stencil(centre(2), centre(8), tx, ty), kOff);
    EXPECT_EQ(z_ground_p(centre(10), centre(2), altitude.zp), kOffGridHeight);

    // An origin cell other than 1 shifts every index.
    trn001.i_00 = 3;
    trn001.j_00 = 2;
    EXPECT_EQ(cell(181.0f, 91.0f), Cell(1, 1));
    EXPECT_EQ(stencil(181.0f + 45.0f, 91.0f + 45.0f, tx, ty), Cell(1, 1));
}

TEST_F(GridAccess, HeightsAndGradientsOnAPlaneAndOnFlatGround) {
    set_grid(12, 9, [](int i, int j) { return plane(centre(i), centre(j)); });
    for (const auto& [x, y] : {std::pair{45.0f, 45.0f}, {100.0f, 200.0f}, {512.3f, 333.3f}, {944.9f, 764.9f}}) {
        EXPECT_NEAR(z_ground_p(x, y, altitude.zp), plane(x, y), 1e-3f) << x << " " << y;
    }
    float tx = 0.0f;
    float ty = 0.0f;
    const auto [ii, jj] = stencil(300.0f, 400.0f, tx, ty);
    float gx = 0.0f;
    float gy = 0.0f;
    float gn = 0.0f;
    grad(ii, jj, tx, ty, altitude.zp, gx, gy, gn);
    // The plane's slopes are 0.5 and 0.25, so the norm is sqrt(0.25 + 0.0625), and gx, gy form the
    // unit direction.
    EXPECT_NEAR(gn, std::sqrt(0.3125f), 1e-5f);
    EXPECT_NEAR(gx, 0.5f / gn, 1e-5f);
    EXPECT_NEAR(gy, 0.25f / gn, 1e-5f);
    // The expected value is the cell one column and one row past the stencil origin (ii, jj).
    EXPECT_EQ(z_ground_m(ii, jj, altitude.zp), altitude.zp(ii + 1, jj + 1));
    // Steps not set count as 90 m instead of dividing by zero.
    trn001.rew = 0.0f;
    trn001.rns = 0.0f;
    float gn0 = 0.0f;
    grad(ii, jj, tx, ty, altitude.zp, gx, gy, gn0);
    EXPECT_EQ(gn0, gn);

    set_grid(4, 4, [](int, int) { return 250.0f; });
    grad(1, 1, 0.3f, 0.7f, altitude.zp, gx, gy, gn);
    EXPECT_EQ(std::make_pair(gx, gy), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(gn, 0.0f);
}

TEST_F(GridAccess, HeightsByLandscapePosition) {
    set_grid(6, 5, [](int i, int j) { return noise_height(i, j, 7); });
    // Landscape x runs westward from the east edge: grid column 6 is at x 0..90.
    int ii = -1000001;
    int jj = 0;
    // Six columns span 540 m, so x 45 from the east edge is column 6; get_alt also writes that
    // cell into ii, jj.
    EXPECT_EQ(get_alt(45.0f, centre(2) + 30.0f, ii, jj), altitude.zp(6, 2));
    EXPECT_EQ(Cell(ii, jj), Cell(6, 2));
    // Interpolated: a cell centre gives its height, the last column -999999.
    ii = 0;
    EXPECT_EQ(get_alt(trn001.x_scn_mx - centre(3), centre(4), ii, jj), altitude.zp(3, 4));
    EXPECT_EQ(get_alt(45.0f, centre(2), ii, jj), kOffGridHeight);
    // A negative landscape x lies beyond the east edge. It gives a different sentinel, and the
    // cell indices get their own sentinel too.
    EXPECT_EQ(get_alt(-10.0f, centre(2), ii, jj), kOffGridAlt);
    EXPECT_EQ(Cell(ii, jj), Cell(kOffGridAltCell, kOffGridAltCell));
}

TEST_F(GridAccess, NeighbourhoodMaximum) {
    set_grid(23, 17, [](int i, int j) { return noise_height(i, j, 3) - 300.0f; });
    alt_voisinage();
    for (int i = 1; i <= 23; ++i) {
        for (int j = 1; j <= 17; ++j) {
            // Starting at 0, cells below sea level count as 0 in the maximum, taken over an 11 by
            // 11 window clipped to the table.
            float expected = 0.0f;
            for (int u = i - 5; u <= i + 5; ++u) {
                for (int v = j - 5; v <= j + 5; ++v) {
                    expected = altitude.zp.holds(u, v) ? std::max(expected, altitude.zp(u, v)) : expected;
                }
            }
            ASSERT_EQ(altitude.zp_mx5(i, j), expected) << i << " " << j;
        }
    }
    // A wall in column 10 over ground below sea level.
    set_grid(30, 12, [](int i, int) { return i == 10 ? 800.0f : -20.0f; });
    alt_voisinage();
    // Column 10 is 6 columns from 4 and 16, outside the ±5 window, but only 5 from columns 5 and
    // 15.
    EXPECT_EQ(altitude.zp_mx5(4, 6), 0.0f);
    EXPECT_EQ(altitude.zp_mx5(5, 1), 800.0f);
    EXPECT_EQ(altitude.zp_mx5(15, 12), 800.0f);
    EXPECT_EQ(altitude.zp_mx5(16, 6), 0.0f);
}

TEST_F(GridAccess, WindFactor) {
    loca00.vtrans = 20.0f;
    EXPECT_FLOAT_EQ(fmod_f(1.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(fmod_f(0.6f, 0.8f), 1.0f);
    loca00.wnd_x = 10.0f;
    // The factor is vtrans over the headway along the direction. With wnd_x 10, +x leaves 20 - 10
    // = 10, giving 2; -x gives 20 + 10 = 30, so 20/30.
    EXPECT_FLOAT_EQ(fmod_f(1.0f, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(fmod_f(-1.0f, 0.0f), 20.0f / 30.0f);
    loca00.wnd_x = 20.0f;
    EXPECT_EQ(fmod_f(1.0f, 0.0f), kNoHeadway);
    // Almost no headway: held at the same bound, without overflow.
    loca00.wnd_x = 20.0f - 1.0e-6f;
    EXPECT_EQ(fmod_f(1.0f, 0.0f), kNoHeadway);
}

TEST_F(GridAccess, ConnectionCodesAndIndexFaults) {
    CellTable<GlidePoint> ppp(4, 3, GlidePoint{});
    ppp(4, 1).z = 3.0f;
    ppp(1, 2).z = 6.0f;
    ppp(4, 3).z = 9.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Code 0 returns the given start point itself.
    get_xyz(0, 10.0f, 20.0f, 30.0f, 4, 3, ppp, x, y, z);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(10.0f, 20.0f));
    EXPECT_EQ(z, 30.0f);
    // Codes count cells row by row over the 4 columns: 4 is (4, 1), 5 is (1, 2) and 12 is (4, 3).
    for (const auto& [code, height] : {std::pair{4, 3.0f}, {5, 6.0f}, {12, 9.0f}}) {
        get_xyz(code, 10.0f, 20.0f, 30.0f, 4, 3, ppp, x, y, z);
        EXPECT_EQ(z, height) << code;
    }
    // Negative codes, and 13 (past the 12 cells), stop the run; so does a table width of 0.
    for (const int bad : {-4, -5, 13, -999}) {
        EXPECT_THROW(get_xyz(bad, 10.0f, 20.0f, 30.0f, 4, 3, ppp, x, y, z), RunStopped) << bad;
    }
    EXPECT_THROW(get_xyz(3, 10.0f, 20.0f, 30.0f, 0, 3, ppp, x, y, z), RunStopped);

    set_grid(4, 4, [](int, int) { return 1.0f; });
    // On a 4 by 4 table, column 4 has no next column for z_ground_m to read.
    EXPECT_THROW(z_ground_m(4, 1, altitude.zp), RunStopped);
    try {
        z_ground_i(0, 2, 0.0f, 0.0f, altitude.zp);
        FAIL();
    } catch (const RunStopped& stop) {
        EXPECT_EQ(stop.text, "Terrain table index (0, 2) outside its 4 x 4 cells");
    }
}

}  // namespace
}  // namespace terrain_test
