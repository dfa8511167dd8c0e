/*
 * Writes a Condor flight plan by copying a template plan and putting the task of the task model in
 * place of the template's own [Task] lines. choose_template picks the template and records it in
 * tarvex_c, where fpl_template_file reads it back. The template is read and checked before the
 * output is opened. In the copy, each line up to and including the [Task] header is kept, the
 * lines after it are dropped up to [Weather], and write_task_section writes the new task once in
 * their place. iost carries the first failure, or else the close status.
 */
#include "taskfiles/condor/fpl_writer.h"

#include "foundation/condor/condor_install.h"
#include "foundation/files/list_rewrite.h"
#include "foundation/files/paths_files.h"
#include "foundation/messages/message_records.h"
#include "foundation/numbers/number_text.h"
#include "foundation/options/option_records.h"
#include "foundation/text/fixed_text.h"
#include "foundation/text/text_edit.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/glue_dialogs.h"
#include "taskfiles/task/task_model.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kTaskSection = "[Task]";
constexpr std::string_view kWeatherSection = "[Weather]";

// The template of the run: "" with iost set when none can be used.
std::string choose_template(int& iost) {
    const std::string shipped(inst00.condor_version == 3 ? kCondor3Template : kCondor2Template);
    if (!tarvex01.qtemplate) {
        return shipped;
    }
    const std::string folder = join_path(inst00.cndrrootpath, "FlightPlans\\");
    console_line(folder);
    if (cmndta001.qline) {
        // No dialog in console mode: the shipped template of the active version.
        return shipped;
    }
    std::string answer;
    int length = 0;
    if (GetFileName(answer, "Tarvex : Select template flight plan", folder, "*.fpl", "Condor Flight Plans (*.fpl)", 0,
                    length) != 1) {
        iost = kTemplateNotChosen;
        return {};
    }
    remove_trail_0(answer);
    return answer;
}

void write_task_section(FileWriter& out) {
    const auto& tp = rd_fpl_1;
    // nb_wp is clamped to the slots, so nb_wp 0 gives last -1, "Count=0" and no turnpoint lines,
    // and a negative count does the same.
    const int last = std::clamp(rd_fpl_0.nb_wp, 0, kTurnpointSlots) - 1;
    out.write_line("Landscape=" + trim_right(rd_fpl_2.landscape));
    out.write_line("Count=" + i2b(last + 1));
    for (int i = 0; i <= last; ++i) {
        const std::string n = i2b(i);
        console_line("write_fpl " + n + " " + fpl_real_text(tp.tpwid[i]));
        out.write_line("TPName" + n + "=" + trim_right(rd_fpl_2.tpnam[i]));
        out.write_line("TPPosX" + n + "=" + fpl_real_text(tp.tpx[i]));
        out.write_line("TPPosY" + n + "=" + fpl_real_text(tp.tpy[i]));
        out.write_line("TPPosZ" + n + "=" + fpl_real_text(tp.tpz[i]));
        out.write_line("TPAirport" + n + "=" + i2b(tp.tpair[i]));
        out.write_line("TPSectorType" + n + "=" + i2b(tp.tpsec[i]));
        if (inst00.condor_version == 3) {
            out.write_line("TPSectorDirection" + n + "=0");
        }
        // A radius or angle of zero or less is written as the default value.
        out.write_line("TPRadius" + n + "=" + (tp.tprad[i] > 0 ? i2b(tp.tprad[i]) : i2b(kDefaultZoneRadius)));
        out.write_line("TPAngle" + n + "=" + (tp.tpang[i] > 0 ? i2b(tp.tpang[i]) : i2b(kDefaultZoneAngle)));
        out.write_line("TPAltitude" + n + "=" + fpl_real_text(tp.tpalt[i]));
        out.write_line("TPWidth" + n + "=" + fpl_real_text(tp.tpwid[i]));
        out.write_line("TPHeight" + n + "=" + fpl_real_text(tp.tphei[i]));
        out.write_line("TPAzimuth" + n + "=" + fpl_real_text(tp.tpazi[i]));
    }
    // No penalty zones and no disabled airspaces are written, whatever the template held.
    out.write_line("PZCount=0");
    out.write_line("DisabledAirspaces=");
}

}  // namespace

void write_fpl(std::string_view outfi_0, int& iost) {
    iost = 0;
    const std::string tmpltfile = choose_template(iost);
    // Stored even when empty on failure, so fpl_template_file never returns a template from an
    // earlier run.
    tarvex_c.tmpltfile = tmpltfile;
    if (iost != 0) {
        return;
    }
    // The template is read whole first, so that a template that cannot be
    // used leaves the output as it was.
    std::vector<std::string> lines;
    const int read_status = read_text_lines(tmpltfile, lines);
    if (read_status == ENOENT) {
        console_line("write_fpl template missing " + tmpltfile);
        iost = kTemplateMissing;
        return;
    }
    console_line("write_fpl template " + i2b(read_status) + " " + tmpltfile);
    if (read_status != 0) {
        iost = kTemplateUnreadable;
        return;
    }
    const auto is_task = [](const std::string& line) { return blank_equal(line, kTaskSection); };
    // A template without a [Task] line is refused before the output is opened, leaving the output
    // file untouched.
    if (std::none_of(lines.begin(), lines.end(), is_task)) {
        iost = kTemplateWithoutTask;
        return;
    }

    FileWriter out(outfi_0);
    console_line("write_fpl output " + i2b(out.open_status()) + " " + std::string(outfi_0));
    if (!out.is_open()) {
        iost = out.open_status();
        return;
    }
    bool skipping = false;
    bool section_written = false;
    const auto write_section_once = [&] {
        if (!section_written) {
            write_task_section(out);
            section_written = true;
        }
    };
    // Template "[Task]", "Count=2", "[Weather]": "[Task]" is copied, "Count=2" is dropped and the
    // new task is written, then "[Weather]" is copied. Any later [Task] line starts skipping
    // again, but nothing is written in place of those lines.
    for (const std::string& line : lines) {
        if (!skipping) {
            out.write_line(trim_right(line));
            skipping = is_task(line);
        } else if (blank_equal(line, kWeatherSection)) {
            write_section_once();
            out.write_line(trim_right(line));
            skipping = false;
        } else {
            // A line of the template's own task: dropped, the new task in its place.
            write_section_once();
        }
    }
    // Covers a template that ends inside its task, for example right after "[Task]".
    if (skipping) {
        write_section_once();
    }
    iost = out.close();
}

// The path chosen by the last write_fpl, or empty when none was chosen.
const std::string& fpl_template_file() {
    return tarvex_c.tmpltfile;
}
