// Every file a run must read and cannot ends it naming the file and why: not found, a folder, no
// regular file, a read that failed. A named pipe in a file's place is refused at once, never waited on.

#include "e2e/harness/conversion_case.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using namespace tarvex_test;

namespace {

class UnreadFiles : public ConversionCase {};

TEST_F(UnreadFiles, EachNamedWithItsCause) {
    const std::string plan = install.demo().condor3_plan, task = install.demo().seeyou_task;
    const std::string gone = "C:\\Tarvex\\Missing.cup", fpl = "C:\\Tarvex\\Folder.fpl";
    const std::string dir = FakeWinePrefix::landscape_dir(3, kDemoLandscape), bad = dir + "\\Unreadable.trn";
    const std::string tps = install.prefix().user_root(3) + "Turnpoints\\" + kDemoLandscape + ".cup";
    // A folder named as a plan, a pipe as the turnpoints, a terrain that opens but fails to read (unmapped).
    install.prefix().add_folder(fpl);
    ASSERT_TRUE(std::filesystem::remove(install.host(tps)) && mkfifo(install.host(tps).c_str(), 0644) == 0);
    std::filesystem::create_symlink("/proc/self/mem", install.host(bad));
    install.timeout = std::chrono::seconds(10);  // a run waiting on the pipe fails here, not at 120 s
    struct Row { std::vector<std::string> args; std::string dialog_answer; std::vector<std::string> told; };
    for (Row row : std::vector<Row>{
             {{task}, dir + "\\Missing.trn", {dir + "\\Missing.trn", "*** File not found ***"}},
             {{"-cup", task}, dir, {dir, "*** The path is a folder ***"}},
             {{"-fr", task}, bad, {bad, "*** Erreur de lecture ***"}},
             {{"-cup", gone}, "", {"*** " + gone + " : File not found ***"}},
             {{fpl}, "", {"*** " + fpl + " : cannot be opened (The path is a folder) ***"}},
             {{"-chkwp", plan}, "", {"*** " + tps + " : Not a regular file ***"}},
         }) {
        SCOPED_TRACE(row.told.back());
        row.args.insert(row.args.begin(), {"-nogui", "-line"});
        const RunOutcome outcome = install.run(row.args, row.dialog_answer + "\n");
        EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
        for (const std::string& line : row.told) {
            EXPECT_TRUE(HasLine(outcome.err, line) && HasLine(install.log(), line)) << line;
        }
    }
}

}  // namespace
