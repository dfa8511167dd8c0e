#include "platform/path_identity.h"

#include "platform/files.h"

#include "support/fake_wine_prefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using tarvex_test::FakeWinePrefix;

namespace {

// A path and a folder, each resolved once, compare as the file layer resolves
// them: letter case, links to a file or a folder, folders not there yet.
TEST(PathIdentity, AResolvedPathLiesInAFolderAsTheHostHasIt) {
    FakeWinePrefix prefix(tarvex_test::without_condor());
    prefix.add_file("C:\\Condor3\\Landscapes\\AA3\\AA3.trn", "t");
    prefix.add_file("C:\\Data\\Real.txt", "x");
    fs::create_symlink(prefix.host("C:\\Condor3\\Landscapes\\AA3\\AA3.trn"), prefix.host("C:\\Data\\Linked.trn"));
    fs::create_directory_symlink(prefix.host("C:\\Condor3\\Landscapes"), prefix.host("C:\\Data\\Scenery"));
    struct Case {
        std::string path;
        std::string folder;
        bool in;
    };
    const std::vector<Case> cases = {
        {"c:\\condor3\\LANDSCAPES\\aa3\\New.txt", "C:\\Condor3\\Landscapes", true},
        {"C:\\Data\\Linked.trn", "C:\\Condor3\\Landscapes", true},
        {"C:\\Data\\Scenery\\AA3\\New.txt", "c:\\condor3\\landscapes", true},
        {"C:\\Data\\Real.txt", "C:\\Condor3\\Landscapes", false},
        {"C:\\Condor3\\LandscapesOld\\x.txt", "C:\\Condor3\\Landscapes", false},
        {"C:\\Gone\\Sub\\x.txt", "c:\\GONE", true},  // a folder not there, by its names
        {"C:\\Gone2\\x.txt", "C:\\Gone", false},
        {"Q:\\x.txt", "Q:\\", false},  // no such drive
    };
    PathResolver resolver;
    for (const Case& c : cases) {
        EXPECT_EQ(lies_in_folder(resolver.resolve(c.path), resolver.resolve(c.folder)), c.in)
            << c.path << " in " << c.folder;
    }
}

// One resolver lists a folder once for the names it finds in another letter
// case; a file made after it resolved is seen by the next check, whose
// resolver is new.
TEST(PathIdentity, EachCheckFindsTheFilesAsTheyAreWhenItBegins) {
    FakeWinePrefix prefix(tarvex_test::without_condor());
    prefix.add_file("C:\\Data\\Real.txt", "x");
    PathResolver check;
    const ResolvedPath made_later = check.resolve("C:\\Data\\new.TSK");
    EXPECT_TRUE(same_file(check.resolve("c:\\DATA\\real.TXT"), check.resolve("C:\\Data\\Real.txt")));
    EXPECT_FALSE(made_later.file.exists);
    prefix.add_file("C:\\Data\\New.tsk", "x");
    PathResolver next_check;
    EXPECT_TRUE(next_check.resolve("C:\\Data\\new.TSK").file.exists);
    EXPECT_TRUE(same_file("c:\\data\\NEW.tsk", "C:\\Data\\New.tsk"));
    EXPECT_FALSE(same_file("C:\\Data\\new.TSK", "C:\\Data\\Real.txt"));
}

}  // namespace
