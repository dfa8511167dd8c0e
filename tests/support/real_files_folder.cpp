#include "support/real_files_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tarvex_test {

std::filesystem::path real_files_folder() {
    return std::filesystem::weakly_canonical(std::filesystem::path(TARVEX_SOURCE_DIR) / ".." / "shared" /
                                             "real-files");
}

bool real_files_found() {
    const std::filesystem::path folder = real_files_folder();
    if (std::filesystem::is_directory(folder)) {
        return true;
    }
    const char* required = std::getenv("TARVEX_REQUIRE_REAL_FILES");
    const std::string where = "no real files in " + folder.string();
    // FAIL and GTEST_SKIP return from the function they are in: each has a lambda of its own.
    if (required != nullptr && std::string(required) == "1") {
        [&] { FAIL() << where << " (TARVEX_REQUIRE_REAL_FILES=1)"; }();
    } else {
        [&] { GTEST_SKIP() << where; }();
    }
    return false;
}

}  // namespace tarvex_test
