/*
 * Builds the task summary text from the global task model (rd_fpl_0, rd_fpl_1, rd_fpl_2, rd_fpl_6)
 * and the display units in tarvex01 and tarvex_c, then writes it to the summary files and shows
 * it. SummaryBuilder collects the lines and cuts the whole text to kSummaryCapacity after each
 * one; its limits method turns a Limits pair into zero, one or two altitude lines.
 * task_summary_text covers the task rules, the start, the finish and the inner turnpoints, in that
 * order. output_task_summary takes that text, makes the file copy with summary_file_text and sends
 * it to the named summary file and to the file notepad_file finds. altitude_text and speed_text
 * read the factors and unit names that define_units sets.
 */
#include "driver/conversion/task_summary_text.h"

#include "foundation/files/paths_files.h"
#include "foundation/messages/tell.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/units.h"
#include "foundation/options/option_records.h"
#include "foundation/options/output_targets.h"
#include "foundation/text/fixed_text.h"
#include "foundation/time/time_text.h"
#include "taskfiles/task/task_model.h"
#include "taskfiles/task/task_summary.h"
#include "taskfiles/task/task_zones.h"

#include <algorithm>
#include <string_view>

namespace {

// Width that fit_field gives each turnpoint name in the inner turnpoint lines.
constexpr std::size_t kSummaryNameLength = 12;

// Scales metres by fmulalt and rounds to a whole number. With metric units the factor is 1 and the
// unit is "m", so 1500 m gives "1500 m".
std::string altitude_text(float metres) {
    return i2b(nearest_int(static_cast<double>(metres) * tarvex01.fmulalt)) + " " + tarvex_c.cunitalt;
}

// Scales km/h by fmulspd and rounds to a whole number, followed by cunitspd.
std::string speed_text(float kmh) {
    return i2b(nearest_int(static_cast<double>(kmh) * tarvex01.fmulspd)) + " " + tarvex_c.cunitspd;
}

// An altitude band in metres. A minimum of 0 or less, or a maximum at or above kNoMaximumAltitude,
// counts as no limit and gives no line.
struct Limits {
    float minimum = 0.0f;
    float maximum = 0.0f;
};

// The limits of a window sector: its height spread evenly round its centre.
Limits window_limits(int n) { return {static_cast<float>(window_bottom(n)), static_cast<float>(window_top(n))}; }

// Rounds to the nearest whole metre but keeps a float so the value fits Limits. The shown number
// is then converted from a whole metre count.
float whole_metres(double metres) { return static_cast<float>(nearest_int(metres)); }

// Accumulates the summary text; every line it adds ends with a line feed.
class SummaryBuilder {
public:
    void line(std::string_view text) {
        // The text so far loses its trailing blanks before the new line is added, and the whole
        // result is cut to kSummaryCapacity again, so text beyond the capacity is dropped.
        text_ = fit_field(trim_right(text_) + std::string(text) + "\n", kSummaryCapacity);
        // fit_field drops a final blank but never the line feed, which is no blank.
    }
    // A minimum above 0 and a maximum below the no-limit mark give a line each.
    void limits(const Limits& limits, std::string_view minimum_label, std::string_view maximum_label) {
        if (limits.minimum > 0.0f) {
            line(std::string(minimum_label) + altitude_text(limits.minimum));
        }
        // In metric units a maximum of 2000 gives the label followed by "2000 m"; a maximum of
        // kNoMaximumAltitude or more gives nothing.
        if (limits.maximum < kNoMaximumAltitude) {
            line(std::string(maximum_label) + altitude_text(limits.maximum));
        }
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace

// The order of the calls below is the order of the lines in the summary.
std::string task_summary_text() {
    const RdFpl6& options = rd_fpl_6;
    const RdFpl1& t = rd_fpl_1;
    SummaryBuilder summary;

    // The line appears whenever qaat is set, even when t_aat is 0, which gives "AAT = 0 min".
    if (options.qaat) {
        summary.line("AAT = " + i2b(nearest_int(options.t_aat)) + " min");
    }
    // A SeeYou task has no gate window nor race delay of Condor's, but its
    // own start opening and task time, when it gives them.
    const bool seeyou_task = tarvex01.qcup_in;
    if (seeyou_task) {
        // nostart is shown as a clock time. tasktime is in seconds and is divided by
        // kMinuteInSeconds, then rounded to whole minutes.
        if (options.nostart > 0) {
            summary.line(in_user_language("Start open = ", "Ouverture du d\xE9part = ") + clock_text(options.nostart));
        }
        if (options.tasktime > 0) {
            summary.line(in_user_language("Task time = ", "Dur\xE9" "e du circuit = ") +
                         i2b(nearest_int(static_cast<double>(options.tasktime) / kMinuteInSeconds)) + " min");
        }
    } else if (options.starttimewindow != 0.0f) {
        // starttimewindow is scaled by kHourInMinutes and rounded to whole minutes.
        summary.line(in_user_language("Gate open = ", "Ouverture porte = ") +
                     i2b(nearest_int(static_cast<double>(options.starttimewindow) * kHourInMinutes)) + " min");
    } else {
        // A zero window means a regatta start, so no gate line is written.
        summary.line(in_user_language("Regatta start", "D\xE9part r\xE9gate"));
    }
    if (options.start_max_speed > 0) {
        summary.line(in_user_language("Start maximum speed = ", "Vitesse maximale de d\xE9part = ") +
                     speed_text(static_cast<float>(options.start_max_speed)));
    }

    // nb_wp is clamped into 0..kTurnpointSlots before it bounds the point indices below. With
    // fewer than 2 points, no start or finish lines are written.
    const int nb_wp = std::clamp(rd_fpl_0.nb_wp, 0, kTurnpointSlots);
    if (nb_wp >= 2) {
        // The start: a classic sector's limits are first taken to whole metres.
        constexpr int start = 1;
        // Point 1 is the start. A window zone takes window_bottom and window_top. A classic zone
        // takes tpwid as its minimum and start_maximum_altitude as its maximum, both rounded to
        // whole metres.
        const Limits start_limits = zone_kind(start) == ZoneKind::window
                                        ? window_limits(start)
                                        : Limits{whole_metres(t.tpwid[start]), whole_metres(start_maximum_altitude())};
        summary.limits(start_limits, in_user_language("Start minimum altitude = ", "Altitude de d\xE9part minimale = "),
                       in_user_language("Start maximum altitude = ", "Altitude de d\xE9part maximale = "));

        // The finish: a classic sector without a minimum of its own takes the
        // plan's finish minimum altitude.
        const int finish = nb_wp - 1;
        // A classic finish takes finish_minimum_altitude as its minimum and tphei, not rounded, as
        // its maximum.
        const Limits finish_limits = zone_kind(finish) == ZoneKind::window
                                         ? window_limits(finish)
                                         : Limits{static_cast<float>(finish_minimum_altitude(finish)),
                                                  t.tphei[static_cast<std::size_t>(finish)]};
        summary.limits(finish_limits,
                       in_user_language("Finish minimum altitude = ", "Altitude d'arriv\xE9" "e minimale = "),
                       in_user_language("Finish maximum altitude = ", "Altitude d'arriv\xE9" "e maximale = "));
    }

    // The inner turnpoints: a classic sector's maximum is taken to whole metres.
    for (int n = 2; n <= nb_wp - 2; ++n) {
        // The inner points run from 2 to nb_wp - 2 and are labelled n - 1. With nb_wp 5, points 2,
        // 3 and 4 become TP1, TP2 and TP3.
        const auto i = static_cast<std::size_t>(n);
        const Limits limits =
            zone_kind(n) == ZoneKind::window ? window_limits(n) : Limits{t.tpwid[i], whole_metres(t.tphei[i])};
        const std::string head =
            "TP" + i2b(n - 1) + " (" + fit_field(rd_fpl_2.tpnam[i], kSummaryNameLength);
        summary.limits(limits, head + in_user_language("): minimum altitude = ", ") : altitude minimale = "),
                       head + in_user_language("): maximum altitude = ", ") : altitude maximale = "));
    }

    // A cloud-flying penalty below 1 gives no line.
    if (options.penaltycloudflying() >= 1) {
        summary.line(in_user_language("Cloud flying penalty = ", "P\xE9nalit\xE9 de vol de nuage = ") +
                     i2b(options.penaltycloudflying()));
    }
    if (!seeyou_task) {
        // racestartdelay is scaled by kHourInMinutes to whole minutes; a SeeYou task never gets
        // this line.
        summary.line("Race in = " +
                     i2b(nearest_int(static_cast<double>(options.racestartdelay) * kHourInMinutes)) + " min");
    }
    return summary.text();
}

// Only the first " kt" is replaced, which is the unit of the start speed line. The longer word can
// push the text past kSummaryCapacity, so the copy is cut again.
std::string summary_file_text(const std::string& text) {
    std::string copy = text;
    const std::size_t at = copy.find(" kt");
    if (at != std::string::npos) {
        copy.replace(at, 3, " knots");
    }
    return copy.substr(0, std::min(copy.size(), kSummaryCapacity));
}

std::string notepad_file() {
    const TargetFacts& target = chosen_target();
    // Gives blank unless the chosen target names a notepad and has both a root member and a tree.
    if (target.notepad.empty() || target.root == nullptr || target.tree == nullptr) {
        return {};
    }
    // root points to a member of tarvex_c, so the folder is that member's value joined with the
    // tree's configuration folder.
    const std::string folder = join_path(tarvex_c.*target.root, target.tree->configuration);
    return path_field(join_path(folder, target.notepad));
}

// The file copy is made only when some file gets it. When both files apply, the named file is
// written first; tskwrnfile is then overwritten with the notepad path and keeps naming it
// afterwards.
void output_task_summary(const std::string& text, bool file_named) {
    const std::string notepad = notepad_file();
    if (file_named || !notepad.empty()) {
        const std::string copy = summary_file_text(text);
        if (file_named) {
            write_summary(copy, tarvex_c.tskwrnfile, false);
        }
        if (!notepad.empty()) {
            tarvex_c.tskwrnfile = notepad;
            write_summary(copy, tarvex_c.tskwrnfile, true);
        }
    }
    // qtskwrn decides whether the warning is issued at all; qsilent only decides whether it is
    // shown.
    if (tarvex01.qtskwrn) {
        tell_and_log(kWarning, text, {.shown = !tarvex01.qsilent});
    }
}
