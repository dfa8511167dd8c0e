/*
 * Fills altitude.zp from a Condor terrain file and then optionally cuts it to trn001's window.
 * read_trn_heights first checks the header, the steps and the file size, and only then allocates
 * zp. It reads the body in blocks of at most 1 MiB, and store_heights places each block's
 * little-endian heights into mirrored grid columns. window_trn_heights expects zp to still hold
 * the whole grid that read_trn_heights left, sized trn001.ni_scn x nj_scn. It therefore has to run
 * after a load and only once per load.
 */
#include "terrain/trn_heights.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>

#include "foundation/frame/terrain_extents.h"
#include "foundation/frame/terrain_headers.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/fixed_text.h"
#include "platform/files.h"
#include "terrain/terrain_grid.h"

namespace {

// Bytes of one height.
constexpr std::uint64_t kHeightBytes = 2;
// Bytes read at a time: whole heights, small enough to stay in the cache.
constexpr std::size_t kReadBlock = 1 << 20;

// Only reports and counts the error in the user's language; each caller sets status itself before
// calling.
void refuse(const std::string& file, std::string_view english, std::string_view french) {
    tell_and_count(kError, in_user_language("Terrain file " + file + " : " + std::string(english),
                                            "Fichier de terrain " + file + " : " + std::string(french)));
}

// Compares the magnitude, so the sign of a step does not matter: -90.0005 passes, 90.01 fails.
bool ninety(float step) { return std::fabs(std::fabs(step) - dxy_c) <= kTrnStepTolerance; }

// n heights of the file at `in` into `out`.
void decode_heights(const unsigned char* in, float* out, std::size_t n) {
    for (std::size_t m = 0; m < n; ++m) {
        // Low byte first: the bytes 0xE8, 0x03 give 1000 m.
        out[m] = static_cast<float>(static_cast<unsigned>(in[2 * m]) | (static_cast<unsigned>(in[2 * m + 1]) << 8));
    }
}

// Copies the heights of `bytes` (whole heights) into zp, going on from file
// height number `done`: file column c goes to grid column ni - c.
void store_heights(const std::string& bytes, std::uint64_t done, CellTable<float>& zp) {
    // Each file column holds nj heights, so file height n lies in column n / nj, row n % nj. A run
    // stops at the end of the current column so that each decode writes one contiguous stretch.
    // For example, with nj = 4, done = 6 and count = 5, rows 2..3 of grid column ni - 1 are
    // written, then rows 0..2 of column ni - 2.
    const std::uint64_t nj = static_cast<std::uint64_t>(zp.nj());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Reads request whole heights, so the byte count is even.
    const std::uint64_t count = bytes.size() / kHeightBytes;
    std::uint64_t k = 0;
    while (k < count) {
        const std::uint64_t c = (done + k) / nj;
        const std::uint64_t r = (done + k) % nj;
        const std::uint64_t run = std::min(count - k, nj - r);
        float* out = zp.column(zp.ni() - static_cast<int>(c)).data() + r;
        decode_heights(data + k * kHeightBytes, out, static_cast<std::size_t>(run));
        k += run;
    }
}

}  // namespace

// Computed in 64 bits so that large grids cannot overflow: 3 x 2 heights give kTrnHeaderSize + 12.
std::uint64_t trn_file_size(std::uint64_t columns, std::uint64_t rows) {
    return kTrnHeaderSize + kHeightBytes * columns * rows;
}

void read_trn_heights(std::string_view fich, int& status) {
    const std::string file = trim_right(fich);
    ByteFileReader reader(file);
    if (!reader.is_open()) {
        status = reader.open_status();
        refuse(file, "cannot be opened", "ouverture impossible");
        return;
    }
    std::string bytes;
    if (!reader.read(bytes, kTrnHeaderSize)) {
        // A header cut short without a read failure gives kHeaderEnd.
        status = reader.failed() ? reader.read_status() : kHeaderEnd;
        refuse(file, "shorter than its 36-byte header", "plus court que son en-t\xEAte de 36 octets");
        return;
    }
    // The counts and steps come from the header bytes already read. Of read_trn_hdr's outputs,
    // only xmax and ymax reach trn001.
    const TrnHeaderFields h = trn_header_fields(bytes);
    float xmax = 0.0f;
    float ymax = 0.0f;
    float orig_e = 0.0f;
    float orig_n = 0.0f;
    float orien = 0.0f;
    int nlon = 0;
    char zlat = ' ';
    status = read_trn_hdr(file, xmax, ymax, orig_e, orig_n, orien, nlon, zlat);
    // A header read_trn_hdr accepts is still refused when it has no columns or no rows.
    if (status == 0 && (h.columns < 1 || h.rows < 1)) {
        status = kHeaderBadValue;
    }
    if (status != 0) {
        refuse(file, "its header describes no terrain grid", "son en-t\xEAte ne d\xE9" "crit aucune grille de terrain");
        return;
    }
    if (!ninety(h.column_step) || !ninety(h.row_step)) {
        status = kTrnNotNinety;
        refuse(file, "its grid steps are not 90 m (" + f2b(h.column_step, "(F16.6)") + ", " + f2b(h.row_step, "(F16.6)") + ")",
               "ses pas de grille ne sont pas de 90 m (" + f2b(h.column_step, "(F16.6)") + ", " +
                   f2b(h.row_step, "(F16.6)") + ")");
        return;
    }
    const auto columns = static_cast<std::uint64_t>(h.columns);
    const auto rows = static_cast<std::uint64_t>(h.rows);
    const std::uint64_t expected = trn_file_size(columns, rows);
    const std::int64_t size = file_size(file);
    const std::string sizes = std::to_string(size) + " bytes instead of " + std::to_string(expected);
    const std::string sizes_fr = std::to_string(size) + " octets au lieu de " + std::to_string(expected);
    // The size is checked before anything is allocated: extra bytes give kTrnSizeMismatch. A short
    // file, or one whose size could not be read (negative), gives kTrnShortBody, so the body is
    // never read past its end.
    if (size >= 0 && static_cast<std::uint64_t>(size) > expected) {
        status = kTrnSizeMismatch;
        refuse(file, "its size does not match its grid (" + sizes + ")",
               "sa taille ne correspond pas \xE0 sa grille (" + sizes_fr + ")");
        return;
    }
    if (size < 0 || static_cast<std::uint64_t>(size) < expected) {
        status = kTrnShortBody;
        refuse(file, "its heights end before its grid does (" + sizes + ")",
               "ses altitudes s'arr\xEAtent avant la fin de sa grille (" + sizes_fr + ")");
        return;
    }
    // Every check that can be made before reading has passed: the heights go
    // straight into the grid, into its own memory when it has this size.
    CellTable<float>& zp = altitude.zp;
    zp.assign_for_overwrite(h.columns, h.rows);
    // zp_mx5 was derived from the previous heights and would no longer match them.
    altitude.zp_mx5 = CellTable<float>{};
    const std::uint64_t heights = columns * rows;
    std::uint64_t done = 0;
    while (done < heights) {
        // At most 524288 heights are read at a time. For example, 1,000,000 heights take two reads
        // of 524288 and 475712.
        const std::uint64_t want = std::min<std::uint64_t>(kReadBlock / kHeightBytes, heights - done);
        if (!reader.read(bytes, static_cast<std::size_t>(want * kHeightBytes))) {
            // The file shrank or failed while being read: no grid rather than a
            // grid of heights partly from another landscape.
            status = reader.failed() ? reader.read_status() : kTrnShortBody;
            // Zeroing the sizes as well as the table leaves no trn001 grid that points at missing
            // heights. Steps and extents are kept.
            zp = CellTable<float>{};
            trn001.ni_00 = 0;
            trn001.nj_00 = 0;
            trn001.ni_scn = 0;
            trn001.nj_scn = 0;
            refuse(file, "reading its heights failed, the terrain grid is emptied",
                   "la lecture de ses altitudes a \xE9" "chou\xE9, la grille de terrain est vid\xE9" "e");
            return;
        }
        store_heights(bytes, done, zp);
        done += want;
    }
    // trn001 changes only after every height has arrived. The origin is 1, 1, and the scn sizes
    // equal the whole grid, which window_trn_heights relies on.
    trn001.ni_00 = h.columns;
    trn001.nj_00 = h.rows;
    trn001.ni_scn = h.columns;
    trn001.nj_scn = h.rows;
    trn001.i_00 = 1;
    trn001.j_00 = 1;
    trn001.rew = std::fabs(h.column_step);
    trn001.rns = std::fabs(h.row_step);
    trn001.dxy = dxy_c;
    trn001.x_scn_mx = xmax;
    trn001.y_scn_mx = ymax;
    status = 0;
}

void window_trn_heights(int& status) {
    Trn001& t = trn001;
    CellTable<float>& zp = altitude.zp;
    // Cuts the window to 1..ni_scn and 1..nj_scn. For example, i_00 = 0 and ni_00 = 5 over 100
    // columns give columns 1..4.
    const int i1 = std::max(t.i_00, 1);
    const int j1 = std::max(t.j_00, 1);
    const int i2 = std::min(t.i_00 + t.ni_00 - 1, t.ni_scn);
    const int j2 = std::min(t.j_00 + t.nj_00 - 1, t.nj_scn);
    // After one window, zp's size no longer matches ni_scn x nj_scn, so a second call lands here.
    if (zp.empty() || zp.ni() != t.ni_scn || zp.nj() != t.nj_scn) {
        // Heights of another window: where they lie is no longer known.
        status = kTrnNoWindow;
        tell_and_count(kError,
                       in_user_language("The terrain window can be taken only from a whole terrain grid: load the "
                                        "terrain again",
                                        "La fen\xEAtre de terrain ne se prend que sur une grille enti\xE8re : "
                                        "rechargez le terrain"));
        zp = CellTable<float>{};
        altitude.zp_mx5 = CellTable<float>{};
        t.ni_00 = 0;
        t.nj_00 = 0;
        return;
    }
    if (i1 > i2 || j1 > j2) {
        status = kTrnNoWindow;
        tell_and_count(kError, in_user_language("The terrain window of the reach extents holds no cell of the terrain "
                                                "grid",
                                                "La fen\xEAtre de terrain des extensions d'atteignabilit\xE9 ne "
                                                "contient aucune cellule de la grille"));
        // The heights stay whole, so trn001 goes back to describing the whole grid.
        t.i_00 = 1;
        t.j_00 = 1;
        t.ni_00 = zp.ni();
        t.nj_00 = zp.nj();
        return;
    }
    CellTable<float> window;
    // The window is filled in a new table and then swapped in. Window column 1 is grid column i1,
    // and the subspan starts at j1 - 1 because spans count from 0.
    window.assign_for_overwrite(i2 - i1 + 1, j2 - j1 + 1);
    for (int i = i1; i <= i2; ++i) {
        const std::span<const float> column = zp.column(i).subspan(static_cast<std::size_t>(j1 - 1),
                                                                   static_cast<std::size_t>(j2 - j1 + 1));
        std::copy(column.begin(), column.end(), window.column(i - i1 + 1).begin());
    }
    zp.swap(window);
    // zp_mx5's cells belonged to the whole grid.
    altitude.zp_mx5 = CellTable<float>{};
    // With i_00 and j_00 set to the window's corner, the grid frame's cell formula indexes the cut
    // table directly.
    t.i_00 = i1;
    t.j_00 = j1;
    t.ni_00 = i2 - i1 + 1;
    t.nj_00 = j2 - j1 + 1;
    status = 0;
}
