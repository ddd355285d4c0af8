#pragma once
#include <string>

namespace velmot {

// The folders the program works with: where it is, where its run log goes, where its example
// set-ups are. Each answer is a path's text; an empty text means the system could not say.

// The folder that holds the running program, with every symbolic link resolved.
std::string ProgramFolder();

// The user's home folder: home ($HOME; null for unset), or the user's entry in the password
// database when that is unset or empty; empty when neither says.
std::string HomeFolder(const char* home);

// A path as the user reads it in a window: inside the home folder "~" stands for the home
// folder, as the shell and the file managers write it; any other path as it stands. A home
// folder that is the root is not written "~".
std::string PathAsRead(const std::string& path, const std::string& homeFolder);
// The same with this process's home folder.
std::string PathAsRead(const std::string& path);

// The user's state folder for the program: $XDG_STATE_HOME/velmot, or ~/.local/state/velmot
// when that variable is unset, empty or not an absolute path. The home folder is $HOME, or the
// user's entry in the password database when $HOME is unset or empty. Null stands for unset.
std::string StateFolder(const char* xdgStateHome, const char* home);
// The same from this process's environment.
std::string StateFolder();

// Whether the program in programFolder is installed: its data lies where the install puts it
// relative to the program (share/velmot beside the prefix's bin), as a package or
// "cmake --install" into any prefix leaves it.
bool Installed(const std::string& programFolder);

// Where the run log of a program in programFolder goes: "Velmot.dat" beside the program when
// it runs from a folder of its own (the build tree, a copy in a lab folder) and this user can
// write that folder (or the log already there), otherwise "Velmot.dat" in stateFolder; an
// installed program's always goes there, whoever runs it. Folder and name are joined as they
// stand, so the root folder gives "//".
std::string ChooseLogPath(const std::string& programFolder, const std::string& stateFolder);
// The same for this program and this user; it creates nothing.
std::string ChooseLogPath();

// The run log of this process, decided once, at the first call: ChooseLogPath(), with the state
// folder and its missing parents created (mode 0700) when the log goes there. A folder that
// cannot be created is left to the first append, which fails and says so as any failed append
// does.
const std::string& LogPath();

// Who may use the folders MakeFolders makes: the user alone (mode 0700, the state folder), or
// as the umask allows (mode 0777 less the umask, as mkdir -p makes them: a --log-dir).
enum class FolderAccess { Private, Usual };

// Creates the folder and its missing parents, keeping any that exist as they are. False when
// the folder does not exist afterwards.
bool MakeFolders(const std::string& folder, FolderAccess access = FolderAccess::Private);

// The example set-ups of a program in programFolder: share/velmot/examples of the installed
// layout (reached from the program's folder through ../share), else the folder "examples"
// beside the program (the build tree, or a copy of it in a lab folder); empty when neither is
// a folder.
std::string ExamplesFolder(const std::string& programFolder);
// The same for this program.
std::string ExamplesFolder();

}  // namespace velmot
