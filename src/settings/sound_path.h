// Resolution of the start-up sound's file name. Thread-safe; never fails (an
// unresolvable name gives the empty text, which plays nothing).
#pragma once

#include <string>

namespace velmora {

// The full path of the sound file `name` for the program folder `folder`:
// - a name starting with '/' is an absolute path and is used as it is;
// - a name written on Windows has its backslashes read as separators, so
//   "sounds\ding.wav" works here too; as on Windows, a name that starts with
//   a backslash but has no drive still goes below the folder;
// - a name with a Windows drive ("D:\Media\ding.wav", "D:ding.wav") names a
//   place that does not exist here: the empty text;
// - any other name is taken relative to the folder (to the current folder
//   when the folder is empty, i.e. unknown).
// Runs of separators in the result are folded into one.
// Pure.
std::string ResolveSoundPath(const std::string& folder, const std::string& name);

// The sound file `name` for the running program: resolved against the
// program folder, and, when no file is there, against the installed data
// folder (an installed program keeps its own sound there, not beside the
// executable). When neither is a file, the first resolution, whose playing
// then fails as any missing file does. Looks at the file system.
std::string FindSoundFile(const std::string& name);
// FindSoundFile for the program in `program_folder`; exposed for tests.
std::string FindSoundFile(const std::string& program_folder, const std::string& name);

}  // namespace velmora
