// A settings file that is garbage, enormous, not UTF-8, read-only or in a
// folder that cannot be written. Loading falls back to the defaults key by
// key; a save that cannot be made returns false and leaves the file exactly
// as it was, so the next load brings the old values back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "reliability/read_all.h"
#include "settings/settings.h"
#include "util/random_source.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "velmora-settings-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

constexpr char kValidFile[] =
    "[SPEED]\nPlaySpeed:=8\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\nAlwaysOnTop:=0\n"
    "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\n[SOUND]\nPlaySoundOnStart2:=1\n"
    "SoundFile:=chime.wav\n[GAME]\nreplaylevels=2\n";

Settings ValidFileSettings() {
  Settings s;
  s.PlaySpeed = 8;
  s.AlwaysHint = false;
  s.MinimizeToTray = true;
  s.AlwaysOnTop = false;
  s.AlwaysPlayAgain = false;
  s.PlayTime = 6;
  s.PlaySoundOnStart = true;
  s.SoundFile = "chime.wav";
  s.ReplayLevels = 2;
  return s;
}

Settings ChangedSettings() {
  Settings s;
  s.PlaySpeed = 9;
  s.SoundFile = "other.wav";
  return s;
}

std::string Garbage(size_t size, uint32_t seed) {
  SeededRandom random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random.Next() & 0xFF);
  return bytes;
}

TEST(SettingsFaults, GarbageLoadsAsDefaultsAndSavesReadBack) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"random bytes", Garbage(4096, 1)},
      {"NUL bytes", std::string(512, '\0')},
      {"no line breaks", std::string(70000, '[')},
      {"a heading and nonsense", "[SPEED]\n\xff\xfe=\x01\nPlaySpeed:\n=PlaySpeed:=9\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path file = folder.path() / "Tarnwick.ini";
    WriteAll(file, c.bytes);
    LoadSettings(file.string());
    EXPECT_EQ(g_settings, Settings{});
    ASSERT_TRUE(SaveSettings(ChangedSettings(), file.string()));
    LoadSettings(file.string());
    EXPECT_EQ(g_settings, ChangedSettings());
  }
}

TEST(SettingsFaults, EnormousFileIsReadUpToTheLimitAndNeverRewritten) {
  TempFolder folder;
  const fs::path file = folder.path() / "Tarnwick.ini";
  // The real values first, then 3 MB of comment lines, then a value that lies
  // beyond what is read.
  std::string bytes = kValidFile;
  const std::string filler = "; " + std::string(97, 'x') + "\n";
  while (bytes.size() < 3 * 1024 * 1024) bytes += filler;
  bytes += "[GAME]\nreplaylevels=1\n";
  WriteAll(file, bytes);

  LoadSettings(file.string());
  EXPECT_EQ(g_settings, ValidFileSettings());
  EXPECT_FALSE(SaveSettings(ChangedSettings(), file.string()));
  EXPECT_EQ(ReadAll(file), bytes) << "a file too long to read whole is never rewritten";
}

TEST(SettingsFaults, TextThatIsNotUtf8KeepsItsBytes) {
  TempFolder folder;
  const fs::path file = folder.path() / "Tarnwick.ini";
  // Latin-1 and a lone continuation byte in the sound file's name.
  WriteAll(file, "[SOUND]\r\nSoundFile:=m\xfcsic\x80\\start.wav\r\n");
  LoadSettings(file.string());
  EXPECT_EQ(g_settings.SoundFile, "m\xfcsic\x80\\start.wav");
  Settings changed = g_settings;
  changed.SoundFile = "\xe9t\xe9.wav";
  ASSERT_TRUE(SaveSettings(changed, file.string()));
  LoadSettings(file.string());
  EXPECT_EQ(g_settings.SoundFile, "\xe9t\xe9.wav");
}

TEST(SettingsFaults, FolderThatIsAFileRefusesTheSaveQuietly) {
  TempFolder folder;
  const fs::path not_a_folder = folder.path() / "plain-file";
  WriteAll(not_a_folder, "not a folder");
  const fs::path file = not_a_folder / "Tarnwick.ini";
  LoadSettings(file.string());
  EXPECT_EQ(g_settings, Settings{});
  EXPECT_FALSE(SaveSettings(ChangedSettings(), file.string()));
  EXPECT_EQ(ReadAll(not_a_folder), "not a folder");
}

// Runs SaveSettings as a user who lacks the permission: in a child process
// that drops to "nobody" when the tests run as root (whom permission bits do
// not stop), or in this process otherwise. Returns what SaveSettings said, or
// nothing when no such user can be had.
std::optional<bool> SaveAsUnprivilegedUser(const Settings& values, const fs::path& file) {
  if (geteuid() != 0) return SaveSettings(values, file.string());
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(3);
    _exit(SaveSettings(values, file.string()) ? 1 : 0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
  if (WEXITSTATUS(status) == 3) return std::nullopt;
  return WEXITSTATUS(status) == 1;
}

TEST(SettingsFaults, ReadOnlyFileOrFolderLeavesTheOldValues) {
  struct Case {
    const char* name;
    fs::perms folder;
    fs::perms file;
  } cases[] = {
      // Anyone may create files in the folder, but the file itself is
      // read-only: replacing it by renaming over it would defeat that.
      {"read-only file in a writable folder", fs::perms::all,
       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read},
      {"writable file in a read-only folder",
       fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
       fs::perms::all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder outer;
    fs::permissions(outer.path(), fs::perms::all);
    const fs::path folder = outer.path() / "program";
    fs::create_directory(folder);
    const fs::path file = folder / "Tarnwick.ini";
    WriteAll(file, kValidFile);
    fs::permissions(file, c.file);
    fs::permissions(folder, c.folder);

    const std::optional<bool> saved = SaveAsUnprivilegedUser(ChangedSettings(), file);
    if (!saved) GTEST_SKIP() << "no unprivileged user to run the save as";
    EXPECT_FALSE(*saved);
    EXPECT_EQ(ReadAll(file), kValidFile);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    LoadSettings(file.string());
    EXPECT_EQ(g_settings, ValidFileSettings()) << "the next load brings the old values back";
    std::error_code ignored;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder, ignored), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
  }
}

}  // namespace
}  // namespace velmora
