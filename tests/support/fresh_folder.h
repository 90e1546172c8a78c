// Temporary folders and environment variables for tests, on every platform.
#pragma once

#include <optional>
#include <string>

namespace velmora::testing {

// Makes a new, empty folder under the system's temporary folder whose name
// starts with `prefix`; its UTF-8 path, or empty when none could be made.
std::string MakeFreshFolder(const std::string& prefix);

// Sets (or, with nullopt, removes) an environment variable for the life of
// the object and puts the old value back at the end.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The environment variable's value in UTF-8, or nullopt when it is not set.
std::optional<std::string> GetEnv(const char* name);
// Sets or removes an environment variable of this process (value in UTF-8).
void SetEnv(const char* name, const std::optional<std::string>& value);

}  // namespace velmora::testing
