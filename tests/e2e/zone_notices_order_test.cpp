// A SeeYou task's zone notices ("converted as ...") are told only for a task
// written: a run that is refused after the task passed its own checks, or
// whose task file cannot be written, tells no zone converted first.

#include "e2e/harness/checks.h"
#include "e2e/harness/conversion_case.h"
#include "e2e/harness/tarvex_install.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace tarvex_test;

namespace {

class ZoneNoticesOrder : public ConversionCase {};

TEST_F(ZoneNoticesOrder, NoZoneToldConvertedBeforeARefusal) {
    // The demo task without Forcalquier's A1: its zone is told converted as a cylinder.
    const std::string task =
        task_with("NoA1.cup", {{"ObsZone=1,Style=1,R1=3000m,A1=180", "ObsZone=1,Style=1,R1=3000m"}});
    // The notice, whatever its words after the point.
    const std::string notice = "task point 2 (Forcalquier) : ";
    const std::string plan = condor_plan_of("NoA1");
    enum class Change { none, no_template, plan_a_pipe, no_seeyou_folder };
    struct Row {
        std::vector<std::string> args;  // after -nogui -line
        Change change;
        int exit;
        std::string told;  // a line of the refusal
    };
    const std::vector<Row> rows = {
        {{"-cup", task, task}, Change::none, exit_code::usage,
         "*** " + task + " : an output cannot be the input ***"},
        {{"-lk8", "-fma:100", task}, Change::none, exit_code::conversion_failed,
         "Finish Min Altitude (100) below ground elevation (460)"},
        {{"-xcs", task}, Change::no_template, exit_code::conversion_failed, "Template flight plan missing: "},
        {{"-xcs", task}, Change::plan_a_pipe, exit_code::conversion_failed,
         "*** File " + plan + " : not a regular file, the flight plan is not replaced ***"},
        {{"-cup", task}, Change::no_seeyou_folder, exit_code::conversion_failed, "Error writing: "},
        // Converted: told.
        {{"-cup", task}, Change::none, exit_code::success, "Task written to :"},
    };
    const std::string settings = install.settings();
    const std::string template_file = install.demo().program_folder + "\\Template_V3.fpl";
    const std::string template_bytes = TempDir::read(install.host(template_file));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.told);
        switch (row.change) {
            case Change::none: break;
            case Change::no_template: install.prefix().remove(template_file); break;
            case Change::plan_a_pipe: ASSERT_EQ(mkfifo(install.host(plan).c_str(), 0644), 0); break;
            case Change::no_seeyou_folder: install.set_setting("SeeYou Destination Path", "C:\\Nowhere\\Tasks"); break;
        }
        std::vector<std::string> args{"-nogui", "-line"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const RunOutcome outcome = install.run(args, "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n");
        EXPECT_TRUE(ExitedWith(outcome, row.exit));
        const bool converted = row.exit == exit_code::success;
        EXPECT_TRUE(HasLine(converted ? outcome.out : outcome.err, row.told));
        for (const std::string& text : {outcome.out, outcome.err, install.log()}) {
            EXPECT_EQ(static_cast<bool>(HasLineContaining(text, notice)), converted);
        }
        install.prefix().remove(plan);
        install.prefix().add_file(template_file, template_bytes);
        install.prefix().add_file(install.demo().settings_file, settings);
    }
}

}  // namespace
