// Reads and writes single values of a profile (INI) file on disk, with the
// results the Windows profile functions give. Each call reads the file afresh;
// no state is kept, so calls are thread-safe as far as the file system is.
// Failures are quiet: reads fall back to the default, writes return false and
// leave the file as it was.
//
// Only the first kSettingsFileSizeLimit bytes of a file are read (up to the
// last whole line in them); a longer file is never rewritten, since writing
// back what was read would cut it.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The value stored for the key, cleaned as CleanProfileValue does; the default
// when the file, the section or the key is missing. An entry with an empty
// value gives the empty text, not the default.
std::string GetProfileString(const std::string& path, std::string_view section,
                             std::string_view key, std::string_view default_value);

// The value stored for the key read as ParseProfileInt does; the default when
// the file, the section or the key is missing or the value is empty. A value
// without digits reads 0.
int GetProfileInt(const std::string& path, std::string_view section, std::string_view key,
                  int default_value);

// Stores the value as ProfileText::Set does and replaces the file atomically
// (ReplaceFileAtomically). A missing file is created; its folder is not. On
// false, `why` (when given) says for a person what stood in the way.
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value, std::string* why = nullptr);

}  // namespace velmora
