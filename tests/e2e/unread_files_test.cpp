// Every file a run must read and cannot ends it naming the file and why: not
// found, a folder, no regular file, a read that failed. A named pipe or a
// device in a file's place is refused at once, never waited on.

#include "e2e/harness/checks.h"
#include "e2e/harness/conversion_case.h"
#include "e2e/harness/tarvex_install.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace tarvex_test;

namespace {

class UnreadFiles : public ConversionCase {};

TEST_F(UnreadFiles, EachNamedWithItsCause) {
    const DemoSetup& demo = install.demo();
    const std::string landscape = FakeWinePrefix::landscape_dir(3, kDemoLandscape) + "\\" + kDemoLandscape;
    const std::string terrain = landscape + ".trn";
    const std::string turnpoints = install.prefix().user_root(3) + "Turnpoints\\" + kDemoLandscape + ".cup";
    const std::string template_file = demo.program_folder + "\\Template_V3.fpl";
    const std::string list = demo.program_folder + "\\CroppedAirspaceSorted.txt";
    const std::string missing_task = demo.program_folder + "\\Missing.cup";
    // What stands at the file's path instead of it.
    enum class Instead { nothing, folder, pipe, failing_file };
    struct Row {
        std::string file;
        Instead instead;
        std::vector<std::string> args;  // after -nogui -line
        std::string answer;             // the terrain dialog's answer on standard input
        std::vector<std::string> told;  // lines on standard error and in the log
        int exit = exit_code::conversion_failed;
    };
    const std::string plan = demo.condor3_plan;
    const std::string task = demo.seeyou_task;
    const std::vector<Row> rows = {
        {terrain, Instead::folder, {plan}, "", {terrain, "*** The path is a folder ***"}},
        {terrain, Instead::pipe, {plan}, "", {terrain, "*** Not a regular file ***"}},
        {terrain, Instead::failing_file, {"-fr", plan}, "", {terrain, "*** Erreur de lecture ***"}},
        // A SeeYou task's terrain, answered in the dialog (no file changed).
        {"", Instead::nothing, {task}, landscape + "2.trn", {landscape + "2.trn", "*** File not found ***"}},
        {"", Instead::nothing, {"-cup", task}, FakeWinePrefix::landscape_dir(3, kDemoLandscape),
         {FakeWinePrefix::landscape_dir(3, kDemoLandscape), "*** The path is a folder ***"}},
        {terrain, Instead::pipe, {"-lk8", task}, terrain, {terrain, "*** Not a regular file ***"}},
        // The inputs.
        {missing_task, Instead::nothing, {"-cup", missing_task}, "", {"*** " + missing_task + " : File not found ***"}},
        {task, Instead::pipe, {"-fr", "-lk8", task}, "", {"*** " + task + " : Pas un fichier ordinaire ***"}},
        {task, Instead::failing_file, {"-json", task}, "", {"*** " + task + " : Read error at line 1 ***"}},
        {plan, Instead::pipe, {plan}, "", {"*** " + plan + " : cannot be opened (Not a regular file) ***"}},
        {plan, Instead::folder, {plan}, "", {"*** " + plan + " : cannot be opened (The path is a folder) ***"}},
        // The landscape's turnpoints and airports.
        {turnpoints, Instead::pipe, {"-chkwp", plan}, "", {"*** " + turnpoints + " : Not a regular file ***"}},
        {landscape + ".apt", Instead::pipe, {"-cup", plan}, "", {"*** " + landscape + ".apt : Not a regular file ***"}},
        // The template of a SeeYou task's plan.
        {template_file, Instead::folder, {task}, terrain,
         {"*** The path is a folder ***", "Template flight plan cannot be used:", " " + template_file}},
        {template_file, Instead::pipe, {task}, terrain,
         {"*** Not a regular file ***", "Template flight plan cannot be used:", " " + template_file}},
        // The settings, and the list of -listAS.
        {demo.settings_file, Instead::pipe, {plan}, "",
         {"*** File " + demo.settings_file + " : cannot be opened (Not a regular file) ***"},
         exit_code::configuration},
        {list, Instead::folder, {"-listAS", plan}, "", {"*** -listAS : " + list + " : The path is a folder ***"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.told.back());
        const std::filesystem::path host = row.file.empty() ? std::filesystem::path() : install.host(row.file);
        std::optional<std::string> kept;
        if (!host.empty() && std::filesystem::exists(host)) {
            kept = TempDir::read(host);
            install.prefix().remove(row.file);
        }
        switch (row.instead) {
            case Instead::nothing: break;
            case Instead::folder: install.prefix().add_folder(row.file); break;
            case Instead::pipe: ASSERT_EQ(mkfifo(host.c_str(), 0644), 0); break;
            // It opens, and its first page, which nothing maps, fails to read.
            case Instead::failing_file: std::filesystem::create_symlink("/proc/self/mem", host); break;
        }
        // A run that waits on a pipe fails here rather than at the default timeout.
        install.timeout = row.instead == Instead::pipe ? std::chrono::seconds(10) : std::chrono::seconds(120);
        std::vector<std::string> args{"-nogui", "-line"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const RunOutcome outcome = install.run(args, row.answer + "\n");
        EXPECT_FALSE(outcome.timed_out);
        EXPECT_TRUE(ExitedWith(outcome, row.exit));
        for (const std::string& line : row.told) {
            EXPECT_TRUE(HasLine(outcome.err, line));
            EXPECT_TRUE(HasLine(install.log(), line));
        }
        if (row.instead != Instead::nothing) {
            install.prefix().remove(row.file);
        }
        if (kept) {
            install.prefix().add_file(row.file, *kept);
        }
    }
}

}  // namespace
