#pragma once

// The fixture of the end-to-end tables that convert a demo input changed in
// one place: the demo installed, inputs made from the demo's files with texts
// replaced, their conversion, and checks of what it told and wrote.

#include "e2e/harness/checks.h"
#include "e2e/harness/tarvex_install.h"
#include "platform/encoding.h"
#include "support/demo_setup.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvex_test {

// `text` (UTF-8) as Windows Notepad saves it as "Unicode" (little-endian) or
// "Unicode big endian": the UTF-16 mark, then each unit in that byte order.
inline std::string utf16_file_bytes(std::string_view text, bool big_endian) {
    std::string bytes(big_endian ? kUtf16BeBom : kUtf16LeBom);
    for (const char16_t unit : utf8_to_utf16(text).value_or(std::u16string{})) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A text of an input replaced by another, converted for a target, and the
// refusal told.
struct ChangeRefused {
    std::string target;
    std::string from;
    std::string to;
    std::string told;
};

class ConversionCase : public ::testing::Test {
protected:
    // A file `name` of the program folder made from the demo file `source`
    // (of demo/) with texts replaced.
    std::string demo_file_with(const std::string& name, const std::string& source,
                               const std::vector<std::pair<std::string, std::string>>& changes) {
        std::string text = demo_text(demo_source_folder(), source);
        for (const auto& [from, to] : changes) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) {
                text.replace(at, from.size(), to);
            }
        }
        const std::string path = install.demo().program_folder + "\\" + name;
        install.prefix().add_file(path, text);
        return path;
    }
    // A plan made from the Condor 3 demo plan with one text replaced.
    std::string plan_with(const std::string& name, const std::string& from, const std::string& to) {
        return demo_file_with(name, "flightplans/DemoRace3.fpl", {{from, to}});
    }
    RunOutcome convert(const std::vector<std::string>& options, const std::string& plan) {
        std::vector<std::string> args{"-nogui", "-line"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(plan);
        return install.run(args);
    }
    // The message of a failed run: on the console (error output and standard
    // output) and in the log.
    void expect_told(const RunOutcome& outcome, const std::string& line) {
        EXPECT_TRUE(HasLine(outcome.out, line));
        EXPECT_TRUE(HasLine(outcome.err, line));
        EXPECT_TRUE(HasLine(install.log(), line));
    }
    // Each plan C:\Tarvex\<base>.fpl made from the demo plan with a text
    // replaced is refused for its target, told, and nothing is written.
    void expect_plans_refused(const std::vector<ChangeRefused>& cases, const std::string& base) {
        for (const ChangeRefused& c : cases) {
            SCOPED_TRACE(c.to);
            const RunOutcome outcome = convert({c.target}, plan_with(base + ".fpl", c.from, c.to));
            EXPECT_TRUE(ExitedWith(outcome, exit_code::conversion_failed));
            expect_told(outcome, "*** C:\\Tarvex\\" + base + ".fpl : " + c.told + " ***");
            EXPECT_TRUE(no_output_of(base));
        }
    }
    // No task file of any target for the plan C:\Tarvex\<base>.fpl, and no airspace.
    ::testing::AssertionResult no_output_of(const std::string& base) const {
        for (const std::string& file :
             {"C:\\XCSoarData\\Tasks\\" + base + ".tsk", "C:\\LK8000\\_Tasks\\" + base + ".lkt",
              "C:\\SeeYou\\Tasks\\" + base + ".cup", "C:\\Tarvex\\" + base + ".json",
              std::string("C:\\XCSoarData\\CondorAirspace.txt")}) {
            if (std::filesystem::exists(install.host(file))) {
                return ::testing::AssertionFailure() << file << " written";
            }
        }
        return ::testing::AssertionSuccess();
    }
    // A SeeYou task made from the demo task with texts replaced, and its
    // conversion, the terrain chosen in the dialog.
    std::string task_with(const std::string& name, const std::vector<std::pair<std::string, std::string>>& changes) {
        return demo_file_with(name, "flightplans/DemoTask.cup", changes);
    }
    RunOutcome convert_task(const std::string& target, const std::string& task) {
        return install.run({"-nogui", "-line", target, task},
                           "C:\\Condor3\\Landscapes\\DemoProvence\\DemoProvence.trn\n");
    }
    // The Condor plan a SeeYou task C:\Tarvex\<base>.cup becomes.
    std::string condor_plan_of(const std::string& base) const {
        const std::string plan = install.demo().condor3_plan;
        return plan.substr(0, plan.rfind('\\') + 1) + base + ".fpl";
    }
    // The file `file` of the prefix holds a line holding each of `lines`.
    ::testing::AssertionResult holds_lines(const std::string& file, const std::vector<std::string>& lines) const {
        const std::string written = TempDir::read(install.host(file));
        for (const std::string& line : lines) {
            if (!HasLineContaining(written, line)) {
                return ::testing::AssertionFailure() << file << " lacks " << line << ":\n" << written;
            }
        }
        return ::testing::AssertionSuccess();
    }
    // No output of any target for the SeeYou task C:\Tarvex\<base>.cup, its
    // Condor plan included.
    ::testing::AssertionResult no_task_output_of(const std::string& base) const {
        const std::string condor_plan = condor_plan_of(base);
        if (std::filesystem::exists(install.host(condor_plan))) {
            return ::testing::AssertionFailure() << condor_plan << " written";
        }
        return no_output_of(base);
    }
    bool nothing_written() const {
        return !std::filesystem::exists(install.host(install.demo().xcsoar_tasks + "\\DemoRace3.tsk")) &&
               !std::filesystem::exists(install.host("C:\\XCSoarData\\CondorAirspace.txt"));
    }

    TarvexInstall install;
};

}  // namespace tarvex_test
