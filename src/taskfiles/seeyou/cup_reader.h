#pragma once

#include <cerrno>
#include <optional>
#include <unordered_map>
#include <string>
#include <string_view>

#include "taskfiles/task/landscape_records.h"

class TextFileReader;

// The lines of an open SeeYou file in the program's code page (cp1252). A
// file that is UTF-8 (well-formed and holding a byte above 127, with or
// without a byte-order mark, as SeeYou writes its files now; asked once the
// file shows a byte beyond ASCII) is converted line by line (the file layer
// drops a byte-order mark); any other file is cp1252 as it stands.
class CupLines {
public:
    explicit CupLines(TextFileReader& file) : file_(file) {}

    // The next line, whole, however long. False at the end of the file
    // (ios -1) or on a read error (ios its status).
    bool next(std::string_view& line, int& ios);
    // The first character of the line last read that code page 1252 lacks
    // (it became "?"); 0 when none.
    char32_t lost() const { return lost_; }
    // The line last read as the file holds it (UTF-8 in a UTF-8 file);
    // valid until the next read.
    std::string_view as_written() const { return as_written_; }
    // The file is UTF-8: its one decision, taken once it shows a byte beyond
    // ASCII; until then false, as ASCII reads alike in both.
    bool utf8() const { return utf8_.value_or(false); }

private:
    TextFileReader& file_;
    std::optional<bool> utf8_;  // unknown while the file is all ASCII
    std::string converted_;
    std::string_view as_written_;
    char32_t lost_ = 0;
};

// The waypoints whose name the waypoint table does not hold whole, by
// number, with their names as the file writes them: a name of a UTF-8 file
// that holds a character code page 1252 lacks (a Greek Delta and a Greek
// Gamma before "elta" both read "?elta", and are two waypoints all the
// same), or one longer than a table entry (kWpNameCapacity; two names that
// differ past it are two waypoints).
using NamesAsWritten = std::unordered_map<int, std::string>;

// SeeYou waypoint files (.cup): the waypoint lines into the landscape waypoint
// records, and the first task of the task section into the SeeYou task
// records rd_cup_0 .. rd_cup_2.
//
// The first line is the header, never a waypoint; when it holds "rwwidth", a
// runway-width column follows the runway length and is skipped. A waypoint
// line is name, code, country, latitude (DDMM.mmmN), longitude (DDDMM.mmmE),
// elevation (m, ft, ...), style, runway direction, runway length, [runway
// width,] frequency, description (the name, code, country and description
// kept in the waypoint texts); a comma inside double quotes does not
// separate. Lines beginning with the quoted word version= and lines without a
// comma are skipped. A line holding "----Related Tasks----" starts the task
// section: no waypoint line is read after it.
//
// Bad lines and values are reported (severity 1, titled "read_cup" or
// "read_cup_task", in a box or on the console with qline; no box with
// qsilent) and always logged; the reading then goes on. The waypoints whose
// line held a character code page 1252 lacks are named in one warning.

// The marker of the task section.
inline constexpr std::string_view kRelatedTasksMarker = "----Related Tasks----";

// The status read_cup gives a file saved as UTF-16 (beginning with a UTF-16
// byte-order mark, as Windows Notepad saves "Unicode"): an encoding the
// reader does not take.
inline constexpr int kCupUtf16Status = EILSEQ;

// Why such a file is not read, in the run's language; a message names the
// file before it.
std::string cup_utf16_text();

// Reads `fnam` into entries 1.. of the waypoint records (at most `maxapt`,
// and no more than the records hold: at the capacity the reading ends with a
// message) and, unless qlnd, its first task (a file without one leaves the
// task records without a task: nb_cup 0). With qlnd (landable only) only
// styles 2 to 5 are stored, each as style + 1000 x the landability class of
// its description's "{...}" tag. nb_wp = waypoints stored. ios = 0, the open
// status when the file cannot be opened (nb_wp 0), kCupUtf16Status for a file
// saved as UTF-16, of which no line is read (nb_wp 0), or the status of a
// failed read.
void read_cup(std::string_view fnam, int maxapt, Tarvewp2& numbers, Tarvewp3& texts, int& nb_wp, bool qlnd,
              bool qline, bool qsilent, int& ios);
// The same, with `failed_line` the number of the line a failed read stopped
// at (TextFileReader::failed_line); 0 when no read failed.
void read_cup(std::string_view fnam, int maxapt, Tarvewp2& numbers, Tarvewp3& texts, int& nb_wp, bool qlnd,
              bool qline, bool qsilent, int& ios, int& failed_line);

// Reads the task that follows the task-section marker from the open file:
// the task line (its first field, quotes kept, into cupdesc; then the point
// names, each found among waypoints 1..nb_wp by its whole name as the file
// writes it, trailing blanks aside, whose number it keeps in cupwp; a name
// that differs from a waypoint's anywhere, in a character code page 1252
// lacks too (`as_written`), is another waypoint's) and the observation-zone
// lines after it, up to the next task line, with the task's rules from its
// "Options" line (NoStart, TaskTime, WpDis, in any letter case; a value that
// does not read is reported and ignored). A point not found is reported and,
// like "???" or an empty name, stays in its place without a position (cupwp
// 0). The points past the slots are counted (nb_cup_listed), not kept: such
// a task is refused. Every zone value starts at 0, MaxAlt included. The keys
// of the zone lines match in any letter case ("OBSZONE=0", "r1=3000m"), and
// blanks and tabs around a key or a value do not count. The zone radii and
// "MaxAlt" read in "km" too (convert_zone_length), each line's "Style" is
// kept (cupzonesty) and its "A12" (brought into 0..360) for a zone of
// "Style=0"; the first zone value that does not
// read ("R1=abc", "A12=inf", an "ObsZone" that is no number) is kept in
// cupbadkey and cupbadval, not told: the conversion refuses the task for it.
// The values are kept as written, with what each point's zone line gave
// (the line at all, its "R1", its "A1"): seeyou_zones.h decides the zone
// they mean once the task passed its checks. ios = the status of the last line read (-1 at
// the end of the file). read_cup calls it; fnam is the path for the
// messages.
void read_cup_task(CupLines& lines, std::string_view fnam, int nb_wp, const Tarvewp2& numbers,
                   const Tarvewp3& texts, const NamesAsWritten& as_written, bool qline, bool qsilent, int& ios);

// The number (1-based) of the first of wp_name[from..nb_wp] equal to bbb as a
// blank-padded field (case and leading blanks count); 0 when none is.
int rech_cup(std::string_view bbb, int nb_wp, const ShortTextTable& wp_name, int from = 1);

// The landability class of a waypoint description ending in a "{...}" tag:
// 1 easy (F, E, LA, ZA, FACILE), 2 normal (M, NORMAL), 3 difficult (D,
// DIFFICILE), 4 very difficult (TD, VD, TRES_DIFFICILE), in any case; 0 for
// any other tag or none.
int landability_class(std::string_view description);
