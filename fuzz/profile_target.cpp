#include <string>

#include "byte_source.h"
#include "check.h"
#include "settings/config.h"
#include "settings/profile_file.h"
#include "settings/profile_text.h"
#include "settings/profile_value.h"
#include "settings/settings.h"
#include "targets.h"
#include "temp_file.h"

namespace velmora::fuzz {
namespace {

// Names the way the program writes them: letters, digits and the few
// punctuation marks its section and key names use.
std::string NameFrom(ByteSource& input) {
  static constexpr char kAlphabet[] = "AaBbPpSs019-_:. ";
  std::string name;
  const size_t length = static_cast<size_t>(input.Int(1, 12));
  for (size_t i = 0; i < length; ++i) {
    name += kAlphabet[input.Int(0, sizeof kAlphabet - 2)];
  }
  // Blanks around a name are not part of it when it is read back.
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  return name.empty() ? "K" : name;
}

void CheckInMemory(const std::string& text, const std::string& section, const std::string& key,
                   const std::string& value) {
  ProfileText profile(text);
  VELMORA_FUZZ_CHECK(profile.text() == text);
  for (const char* known : {"SPEED", "GENERAL", "AUTO-PLAY", "SOUND", "GAME"}) {
    (void)profile.Find(known, "PlaySpeed:");
  }
  (void)profile.Find(section, key);

  if (!profile.Set(section, key, value)) return;
  const ProfileText reread(profile.text());
  const auto found = reread.Find(section, key);
  VELMORA_FUZZ_CHECK(found.has_value());
  VELMORA_FUZZ_CHECK(*found == value);
}

void CheckOnDisk(const uint8_t* data, size_t size) {
  const std::string& path = WriteScratchFile(data, size);
  (void)GetProfileInt(path, "SPEED", "PlaySpeed:", 5);
  const std::string sound = GetProfileString(path, "SOUND", "SoundFile:", "Tarnwick.wav");
  VELMORA_FUZZ_CHECK(sound.size() <= kProfileValueLimit);

  const Settings settings = ReadSettings(CConfig(path));
  VELMORA_FUZZ_CHECK(settings.PlaySpeed >= 5 && settings.PlaySpeed <= 10);
  VELMORA_FUZZ_CHECK(settings.PlayTime >= 6 || settings.AlwaysPlayAgain);
  VELMORA_FUZZ_CHECK(settings.SoundFile.size() <= kProfileValueLimit);
}

}  // namespace

void RunProfileInput(const uint8_t* data, size_t size) {
  CheckOnDisk(data, size);

  ByteSource input(data, size);
  const std::string section = NameFrom(input);
  const std::string key = NameFrom(input);
  const std::string value = input.String(64);
  const std::string text = input.Rest();
  (void)ParseProfileInt(text);
  VELMORA_FUZZ_CHECK(CleanProfileValue(text).size() <= kProfileValueLimit);
  CheckInMemory(text, section, key, value);
}

}  // namespace velmora::fuzz
