/*
 * Looks up and records, per Condor landscape, the map (and for LK8000 the terrain) chosen in one
 * of two text lists. find_entry reads a list whole and scans it with is_entry_of; find_xcsoar_map
 * and find_lk8000_map blank tarvex_c.mapname, then fill it (and terrainname) from the value found.
 * write_map_list picks the list from the target asked for, reads and backs up an existing list,
 * and rewrites it without the landscape's old entries, with the new entry last. The landscape
 * comes from rd_fpl_2.landscape.
 */
#include "taskfiles/navigation/map_lists.h"

#include "foundation/files/list_rewrite.h"
#include "foundation/files/unwritten_files.h"
#include "foundation/options/option_records.h"
#include "foundation/options/output_targets.h"
#include "foundation/text/fixed_text.h"
#include "foundation/text/key_value.h"
#include "platform/console.h"
#include "platform/files.h"
#include "taskfiles/task/task_model.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Written only when write_map_list creates the list; an existing list keeps its own head lines.
constexpr std::array<std::string_view, 4> kXcsoarHeader = {
    "# Tarvex_maps.txt : XCSoar maps for Condor lanscapes",
    "# On each line :",
    "# Landscape_name=XCSoar_map",
    "",
};
constexpr std::array<std::string_view, 4> kLk8000Header = {
    "# Tarvex_LK8000_maps.txt : LK8000 maps for Condor lanscapes",
    "# On each line :",
    "# Landscape_name=MAP.LKM,TERRAIN.DEM",
    "",
};

// An empty line is not a comment, but its key is blank, so is_entry_of still never matches it.
bool is_comment(std::string_view line) { return !line.empty() && line.front() == '#'; }

// True when the line is the entry of the landscape: not a comment, and its key
// (blank lines have none) equals the landscape name.
bool is_entry_of(std::string_view line, std::string_view landscape, std::string& key, std::string& value) {
    // key and value are cleared so the caller's trace never shows the key of an earlier line.
    if (is_comment(line)) {
        key.clear();
        value.clear();
        return false;
    }
    extract_key_val(line, key, value);
    // A blank key never matches, even when the landscape itself is blank.
    return !is_blank(key) && blank_equal(key, landscape);
}

// The value of the landscape's entry in `list`, read as write_map_list reads
// it. False when the list is missing, cannot be read, or has no entry.
bool find_entry(std::string_view list, std::string& value) {
    // Cleared first so that every false return leaves value empty.
    value.clear();
    TextFileContent content;
    bool opened = false;
    // A missing list and a read failure both give false, with no message.
    if (!file_exists(list) || read_text_file(list, content, opened) != 0) {
        return false;
    }
    std::string key;
    for (const std::string& line : content.lines) {
        // The first matching line wins; later entries of the same landscape are ignored.
        if (is_entry_of(line, rd_fpl_2.landscape, key, value)) {
            return true;
        }
    }
    // is_entry_of leaves the value of the last line scanned, which belongs to another landscape.
    value.clear();
    return false;
}

const char* yes_no(bool found) { return found ? "T" : "F"; }

}  // namespace

bool find_xcsoar_map() {
    // Blanked first, so a miss leaves mapname blank rather than the map of an earlier landscape.
    tarvex_c.mapname.clear();
    console_line("Landscape : " + rd_fpl_2.landscape);
    std::string value;
    const bool found = find_entry(kXcsoarMapList, value);
    if (found) {
        tarvex_c.mapname = fit_field(value, kOptionPathCapacity);
    }
    console_line(std::string("find_XCSoar_map ") + yes_no(found) + " " + tarvex_c.mapname);
    return found;
}

bool find_lk8000_map() {
    tarvex_c.mapname.clear();
    console_line("Landscape : " + rd_fpl_2.landscape);
    std::string value;
    const bool found = find_entry(kLk8000MapList, value);
    if (found) {
        std::string map;
        std::string terrain;
        // extract_comma takes items from value in turn: "ALPS.LKM,ALPS.DEM" gives map "ALPS.LKM",
        // then terrain "ALPS.DEM".
        extract_comma(value, map);
        extract_comma(value, terrain);
        tarvex_c.mapname = fit_field(map, kOptionPathCapacity);
        tarvex_c.terrainname = fit_field(terrain, kOptionPathCapacity);
    }
    console_line(std::string("find_lk8000_map ") + yes_no(found) + " " + tarvex_c.mapname + " " +
                 tarvex_c.terrainname);
    return found;
}

void write_map_list(std::string_view mmm, std::string_view ttt) {
    // Called by the profile writers and by the conversion form, which may
    // change the switches before any target is chosen: the list is that of
    // the target the switches ask for now.
    const ProfileKind software = target_facts(target_asked_for()).profile;
    // Returns before any file is read, backed up or created.
    if (software == ProfileKind::none) {
        console_line("write_map_list : no XCSoar or LK8000 target, nothing written");
        return;
    }
    const bool xcsoar = software == ProfileKind::xcsoar;
    const std::string list(xcsoar ? kXcsoarMapList : kLk8000MapList);
    // Trimmed so the new entry's key carries no trailing blanks.
    const std::string landscape = trim_right(rd_fpl_2.landscape);

    TextFileContent content;
    // Decides both the read and backup and whether the header is written.
    const bool existed = file_exists(list);
    if (existed) {
        bool opened = false;
        // A list that cannot be read whole is left as it is and reported as not written.
        if (const int status = read_text_file(list, content, opened); status != 0) {
            report_unwritten_file(list, status, "*** " + list + ": Error reading ***",
                                  "*** " + list + " : Erreur de lecture ***");
            return;
        }
        // A list that cannot be backed up is not rewritten.
        if (make_backup_copy(list, content.bytes) != 0) {
            return;
        }
    }
    // Empty when the list is new, so the loop below then writes nothing.
    const std::vector<std::string>& lines = content.lines;

    FileWriter out(list);
    // The new list is put in place only after its ".bak" (when one was made).
    out.depends_on(list + ".bak");
    if (!out.is_open()) {
        report_unwritten_file(list, out.open_status(), "*** " + list + ": Error opening ***",
                              "*** " + list + " : Ouverture impossible ***");
        return;
    }
    if (!existed) {
        for (const std::string_view header : xcsoar ? kXcsoarHeader : kLk8000Header) {
            out.write_line(header);
        }
    }
    std::string key;
    std::string value;
    for (const std::string& line : lines) {
        // Every line keyed by the landscape is dropped, duplicates included, so one entry remains.
        const bool replaced = is_entry_of(line, landscape, key, value);
        console_line("write_map_list " + key + " / " + landscape);
        if (!replaced) {
            // Other lines keep their bytes, trailing blanks removed.
            out.write_line(trim_right(line));
        }
    }
    // For landscape "Alps", map "alps.xcm" gives "Alps=alps.xcm"; for LK8000, terrain "ALPS.DEM"
    // adds ",ALPS.DEM".
    std::string entry = landscape + "=" + trim_right(mmm);
    if (!xcsoar) {
        entry += "," + trim_right(ttt);
    }
    out.write_line(entry);
    // The close status covers the final write; a failure is reported and the list keeps its old
    // bytes.
    if (const int status = out.close(); status != 0) {
        report_unwritten_file(list, status, "*** " + list + ": Error writing ***",
                              "*** " + list + " : Erreur d'\xE9" "criture ***");
    }
}
