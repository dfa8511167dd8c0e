// A SeeYou task's zone notices ("converted as ...") are told only for a task written: a run refused after
// the task passed its own checks tells no zone converted first.

#include "e2e/harness/conversion_case.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace tarvex_test;

using ZoneNoticesOrder = ConversionCase;

TEST_F(ZoneNoticesOrder, NoZoneToldConvertedBeforeARefusal) {
    // The demo task without Forcalquier's A1, whose zone (task point 2) is told converted as a cylinder.
    const std::string task = task_with("NoA1.cup", {{"Style=1,R1=3000m,A1=180", "Style=1,R1=3000m"}});
    using Row = std::tuple<std::string, std::string, int, std::string>;  // target, option, exit, what is told
    for (const auto& [target, option, exit, told] :
         {Row{"-cup", task, exit_code::usage, "*** " + task + " : an output cannot be the input ***"},
          Row{"-lk8", "-fma:100", exit_code::conversion_failed, "Finish Min Altitude (100) below ground"},
          Row{"-cup", "-en", exit_code::success, "Task written to :"}}) {
        const RunOutcome run = install.run({"-nogui", "-line", target, option, task},
                                           "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n");
        const bool written = exit == exit_code::success;
        EXPECT_TRUE(ExitedWith(run, exit));
        EXPECT_TRUE(HasLineContaining(written ? run.out : run.err, told));
        for (const std::string& text : {run.out, run.err, install.log()}) {  // the notice, once written
            EXPECT_TRUE((written ? HasLineContaining : HasNoLineContaining)(text, "without A1, converted"));
        }
    }
}
