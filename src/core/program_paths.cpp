#include "program_paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "build_info.h"

namespace velmot {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLogName = "/Velmot.dat";

bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

// The home folder from the password database, for a process started without $HOME.
std::string PasswordHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry;
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return found != nullptr && Set(found->pw_dir) ? found->pw_dir : "";
}

// Writable by this process's effective user, as an open for writing would find it: a
// read-only file system or a folder without write permission is not.
bool Writable(const std::string& path, int mode) {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

std::string ProgramFolder() {
    // The kernel gives the program's path with every symbolic link already resolved.
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec || !program.has_parent_path()) return {};
    return program.parent_path().string();
}

std::string HomeFolder(const char* home) {
    return Set(home) ? std::string(home) : PasswordHome();
}

std::string PathAsRead(const std::string& path, const std::string& homeFolder) {
    std::string home = homeFolder;
    while (!home.empty() && home.back() == '/') home.pop_back();
    if (home.empty() || path.compare(0, home.size(), home) != 0) return path;
    if (path.size() == home.size() || path[home.size()] == '/')
        return "~" + path.substr(home.size());
    return path;
}

std::string PathAsRead(const std::string& path) {
    return PathAsRead(path, HomeFolder(std::getenv("HOME")));
}

std::string StateFolder(const char* xdgStateHome, const char* home) {
    // A relative $XDG_STATE_HOME is ignored, as the XDG base directory rules ask.
    if (Set(xdgStateHome) && xdgStateHome[0] == '/') return std::string(xdgStateHome) + "/velmot";
    const std::string homeFolder = HomeFolder(home);
    if (homeFolder.empty()) return {};
    return homeFolder + "/.local/state/velmot";
}

std::string StateFolder() {
    return StateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

bool Installed(const std::string& programFolder) {
    return !programFolder.empty() && IsFolder(fs::path(programFolder) / kDataFromProgram);
}

std::string ChooseLogPath(const std::string& programFolder, const std::string& stateFolder) {
    // An installed program's folder is the prefix's bin, shared by every program there: root
    // may write it, but a log has no place in it.
    if (!programFolder.empty() && !Installed(programFolder)) {
        const std::string beside = programFolder + kLogName;
        if (Writable(programFolder, W_OK | X_OK) || Writable(beside, W_OK)) return beside;
    }
    if (stateFolder.empty()) return {};
    return stateFolder + kLogName;
}

std::string ChooseLogPath() {
    return ChooseLogPath(ProgramFolder(), StateFolder());
}

const std::string& LogPath() {
    static const std::string path = [] {
        const std::string programFolder = ProgramFolder();
        const std::string stateFolder = StateFolder();
        std::string chosen = ChooseLogPath(programFolder, stateFolder);
        if (!stateFolder.empty() && chosen == stateFolder + kLogName) MakeFolders(stateFolder);
        return chosen;
    }();
    return path;
}

bool MakeFolders(const std::string& folder, FolderAccess access) {
    if (folder.empty()) return false;
    // Each missing folder from the top down, so that every one the program makes is private
    // to the user when asked, whatever the umask; folders that exist keep their permissions.
    const mode_t mode = access == FolderAccess::Private ? 0700 : 0777;
    fs::path partial;
    for (const fs::path& part : fs::path(folder)) {
        partial /= part;
        if (part.empty() || part == "/" || IsFolder(partial)) continue;
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) return false;
    }
    return IsFolder(folder);
}

std::string ExamplesFolder(const std::string& programFolder) {
    if (programFolder.empty()) return {};
    const fs::path folder(programFolder);
    for (const fs::path& candidate :
         {folder / kDataFromProgram / "examples", folder / "examples"}) {
        if (IsFolder(candidate)) return candidate.lexically_normal().string();
    }
    return {};
}

std::string ExamplesFolder() {
    return ExamplesFolder(ProgramFolder());
}

}  // namespace velmot
