// Resolution of the start-up sound's file name. Thread-safe; never fails (an
// unresolvable name gives the empty text, which plays nothing).
#pragma once

#include <string>

#include "util/portable/path_style.h"

namespace velmora {

// The full path of the sound file `name` for the program folder `folder`, as
// the platform's own paths work:
// - a name the platform calls absolute is used as it is: on Linux one
//   starting with '/'; on Windows one with a drive ("D:\Media\ding.wav",
//   also "D:ding.wav") or naming a share ("\\server\share\ding.wav");
// - any other name is taken relative to the folder (to the current folder
//   when the folder is empty, i.e. unknown), with backslashes and slashes
//   both read as separators, so "sounds\ding.wav" written on Windows works
//   on Linux too; a name that starts with a single separator but has no
//   drive still goes below the folder on Windows, as it always has there;
// - on Linux a name with a Windows drive names a place that does not exist
//   here: the empty text.
// The result uses the platform's separator, with runs of separators folded
// into one (but for the two that start a share's name on Windows).
// Pure.
std::string ResolveSoundPath(const std::string& folder, const std::string& name);
// The same by the rules of `style`, whatever the platform; for tests.
std::string ResolveSoundPath(const std::string& folder, const std::string& name,
                             portable::PathStyle style);

// The sound file `name` for the running program: resolved against the
// program folder, and, when no file is there, against the installed data
// folder (an installed program keeps its own sound there, not beside the
// executable). When neither is a file, the first resolution, whose playing
// then fails as any missing file does. Looks at the file system.
std::string FindSoundFile(const std::string& name);
// FindSoundFile for the program in `program_folder`; exposed for tests.
std::string FindSoundFile(const std::string& program_folder, const std::string& name);

}  // namespace velmora
