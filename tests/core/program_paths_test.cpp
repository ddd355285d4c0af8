#include "core/program_paths.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace velmot {
namespace {

namespace fs = std::filesystem;
using velmot::testing::TempDir;

mode_t Mode(const fs::path& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(StateFolder, XdgStateHomeWhenAbsoluteElseTheHomeFolder) {
    const std::string own = ::getpwuid(::getuid())->pw_dir;
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/srv/state", "/home/student", "/srv/state/velmot"},
        {nullptr, "/home/student", "/home/student/.local/state/velmot"},
        {"", "/home/student", "/home/student/.local/state/velmot"},
        // A relative value is ignored, not taken relative to the working folder.
        {"state", "/home/student", "/home/student/.local/state/velmot"},
        // No home in the environment: the user's own from the password database.
        {nullptr, nullptr, own + "/.local/state/velmot"},
        {nullptr, "", own + "/.local/state/velmot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(StateFolder(c.xdg, c.home), c.expected);
    }
}

// A path inside the home folder reads from "~", as the shell and the file managers write it; a
// folder that only begins with the home's name is not inside it, nor is anything in a home
// that is the root.
TEST(PathAsRead, TheHomeFolderIsATilde) {
    const struct Case {
        const char* path;
        const char* home;
        const char* read;
    } cases[] = {
        {"/home/anna/.local/state/velmot/Velmot.dat", "/home/anna",
         "~/.local/state/velmot/Velmot.dat"},
        {"/home/anna/.local/state/velmot/Velmot.dat", "/home/anna/",
         "~/.local/state/velmot/Velmot.dat"},
        {"/home/anna", "/home/anna", "~"},
        {"/home/annabel/Velmot.dat", "/home/anna", "/home/annabel/Velmot.dat"},
        {"/opt/lab/Velmot.dat", "/home/anna", "/opt/lab/Velmot.dat"},
        {"/Velmot.dat", "/", "/Velmot.dat"},
        {"/home/anna/Velmot.dat", "", "/home/anna/Velmot.dat"},
        {"", "/home/anna", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + c.home);
        EXPECT_EQ(PathAsRead(c.path, c.home), c.read);
    }
}

TEST(ChooseLogPath, BesideTheProgramWhenItsFolderCanBeWrittenElseInTheStateFolder) {
    TempDir dir;
    const std::string program = dir.path().string();
    EXPECT_EQ(ChooseLogPath(program, "/srv/state/velmot"), program + "/Velmot.dat");
    // A folder that is not there, or that the system could not name, cannot take the log.
    EXPECT_EQ(ChooseLogPath(program + "/gone", "/srv/state/velmot"),
              "/srv/state/velmot/Velmot.dat");
    EXPECT_EQ(ChooseLogPath("", "/srv/state/velmot"), "/srv/state/velmot/Velmot.dat");
    EXPECT_EQ(ChooseLogPath("", ""), "");
}

// An installed program (its data in share/velmot beside its bin, as a package or any install
// prefix has it) logs into the user's state folder for every user, root included, even where it
// could write its own folder or a log there.
TEST(ChooseLogPath, AnInstalledProgramLogsIntoTheStateFolderForEveryUser) {
    TempDir dir;
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    std::ofstream((bin / "Velmot.dat").string()) << "an earlier run\r\n";
    EXPECT_EQ(ChooseLogPath(bin.string(), "/srv/state/velmot"), (bin / "Velmot.dat").string());
    fs::create_directories(dir.path() / "share/velmot/examples");
    EXPECT_EQ(ChooseLogPath(bin.string(), "/srv/state/velmot"), "/srv/state/velmot/Velmot.dat");
}

// Every folder made is the user's alone, whatever the umask; folders already there keep their
// permissions.
TEST(MakeFolders, MakesTheMissingFoldersPrivateAndLeavesTheOthers) {
    TempDir dir;
    const fs::path home = dir.path() / "home";
    fs::create_directory(home);
    fs::permissions(home, fs::perms(0755));
    const mode_t mask = ::umask(0);
    const bool made = MakeFolders((home / ".local/state/velmot").string());
    ::umask(mask);
    ASSERT_TRUE(made);
    EXPECT_EQ(Mode(home), 0755u);
    for (const char* folder : {".local", ".local/state", ".local/state/velmot"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(Mode(home / folder), 0700u);
    }
    EXPECT_TRUE(MakeFolders((home / ".local/state/velmot").string()));  // already there

    std::ofstream(dir.File("file")) << "x";
    EXPECT_FALSE(MakeFolders(dir.File("file") + "/velmot"));
    EXPECT_FALSE(MakeFolders(""));
}

TEST(ExamplesFolder, InstalledLayoutFirstThenBesideTheProgram) {
    TempDir dir;
    const fs::path bin = dir.path() / "bin";
    const fs::path installed = dir.path() / "share/velmot/examples";
    fs::create_directories(bin);
    EXPECT_EQ(ExamplesFolder(bin.string()), "");

    fs::create_directories(bin / "examples");
    EXPECT_EQ(ExamplesFolder(bin.string()), (bin / "examples").string());

    fs::create_directories(installed);
    EXPECT_EQ(ExamplesFolder(bin.string()), installed.string());

    // A file of that name is no folder of examples.
    fs::remove_all(installed);
    fs::remove_all(bin / "examples");
    std::ofstream((bin / "examples").string()) << "x";
    EXPECT_EQ(ExamplesFolder(bin.string()), "");
    EXPECT_EQ(ExamplesFolder(""), "");
}

}  // namespace
}  // namespace velmot
