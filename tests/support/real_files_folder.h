#pragma once

// Where the tests find the files pilots and other programs wrote: the folder
// shared/real-files beside the source tree. A clone elsewhere has none: its
// tests of those files are skipped; CI sets TARVEX_REQUIRE_REAL_FILES=1 and
// fails them instead.

#include <filesystem>

namespace tarvex_test {

// "../shared/real-files" from the source tree, resolved.
std::filesystem::path real_files_folder();

// True when the folder is there. Else the current test is skipped, or with
// TARVEX_REQUIRE_REAL_FILES=1 fails, either saying where the files were
// looked for; called from a SetUp it keeps the test's body from running.
bool real_files_found();

}  // namespace tarvex_test
