// Access to the settings file, one value at a time. A CConfig is a short-lived
// local: it keeps only the path, so every read goes to the file. Not
// thread-safe with respect to other writers of the same file. Failures are
// quiet: reads give the default, writes return false and leave the file as it
// was.
#pragma once

#include <string>

#include "settings/settings_path.h"

namespace velmora {

class CConfig {
 public:
  // The settings file of this process (SettingsFilePath); a file in the user's
  // configuration folder gets its folders made on the first write.
  CConfig();
  // An explicit file; its folder must exist for writes to succeed.
  explicit CConfig(std::string path);
  // A chosen location; see ChooseSettingsLocation.
  explicit CConfig(SettingsLocation location);
  virtual ~CConfig() = default;

  const std::string& path() const { return path_; }

  // See GetProfileInt: the default when the file, section or key is missing or
  // the value is empty; otherwise the value read as a Windows profile integer.
  int GetInt(const std::string& section, const std::string& key, int default_value) const;
  // See GetProfileString: the stored text (surrounding blanks and one pair of
  // quotes removed), or the default when the key is missing.
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& default_value) const;

  // Writes the value in decimal. On false, `why` (when given) says for a
  // person what stood in the way (see WriteProfileString).
  bool WriteInt(const std::string& section, const std::string& key, int value,
                std::string* why = nullptr);
  // Writes the text as it is; text with a line break or NUL is refused.
  bool WriteString(const std::string& section, const std::string& key, const std::string& text,
                   std::string* why = nullptr);

 private:
  std::string path_;
  bool make_folders_ = false;
};

}  // namespace velmora
