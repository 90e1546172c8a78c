// Where the files that ship with the program, and the user's own data, are
// found: beside the executable when the program runs from its build folder,
// in the installed data folders (<prefix>/share/velmora and the documentation
// folder) when it runs from an installation.
//
// Thread-safety: the functions read the environment and the file system and
// keep no state; safe from any thread as long as nobody changes the
// environment meanwhile.
// Failure behaviour: a folder that cannot be told is the empty text; nothing
// here creates or writes anything.
#pragma once

#include <string>
#include <vector>

namespace velmora {

// <program folder>/<bin-to-data>, e.g. /usr/bin -> /usr/share/velmora: where
// an installation keeps the practice game and the start-up sound. Computed
// from the install layout the program was built for, whether or not the
// folder exists; empty for an empty program folder.
std::string InstalledDataFolder(const std::string& program_folder);
// The same for the documentation folder (/usr/share/doc/velmora).
std::string InstalledDocFolder(const std::string& program_folder);

// True when the program at `program_folder` runs from an installation: its
// installed data folder exists.
bool RunsInstalled(const std::string& program_folder);

// On Linux $XDG_DATA_HOME/velmora when that is an absolute path, else
// $HOME/.local/share/velmora (the home folder from the user database when
// HOME is unset); on Windows %APPDATA%\Velmora; empty when it cannot be
// told. For the user's own files that an installed program cannot keep in
// its own, read-only folder.
std::string UserDataFolder();

// The folders whose `<id>.bmp` files replace the built-in pictures, in the
// order they are looked at: `pictures` beside the executable, then
// <user data folder>/pictures. Empty folders are left out.
std::vector<std::string> PictureFolders(const std::string& program_folder,
                                        const std::string& user_data_folder);
// Where new replacement pictures go: <user data folder>/pictures for an
// installed program, whose own folder belongs to the system; otherwise
// `pictures` beside the executable when it can be written (or made), else
// the user's folder, which the program reads too.
// Empty when neither folder can be told.
std::string ChoosePictureWriteFolder(const std::string& program_folder,
                                     const std::string& user_data_folder);

// Where a shipped file is looked for, in this order: beside the executable
// (<program folder>/<relative>), in the installation (<installed
// folder>/<installed relative>), and in the source tree the program was built
// from (a program run from its build folder). Empty folders are left out.
struct ShippedFile {
  const char* relative;  // in the source tree and beside the executable
  bool documentation;    // installed in the documentation folder, not the data folder
  const char* installed_relative;
};
inline constexpr ShippedFile kManualFile{"docs/manual.md", true, "manual.md"};
inline constexpr ShippedFile kPracticeGameFile{"practice/index.html", false, "practice/index.html"};

std::vector<std::string> ShippedFileCandidates(const ShippedFile& file,
                                               const std::string& program_folder,
                                               const std::string& source_folder);
// The first candidate for the running program that is a regular file, made
// absolute and tidy; empty when there is none.
std::string FindShippedFile(const ShippedFile& file);

// The source tree this program was built from.
std::string SourceFolder();

}  // namespace velmora
