#include "settings/profile_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

using namespace std::string_literals;

TEST(ProfileTextTest, FindsValuesTheWayTheProfileReaderDoes) {
  const std::string text =
      "key=before any section\n"
      "[SPEED]\n"
      "PlaySpeed:=7\n"
      "PlaySpeed=9\n"
      "[general]\r\n"
      "  alwayshint:  =  1  \r\n"
      "; AlwaysOnTop:=0\n"
      "AlwaysOnTop\n"
      "Empty:=\n"
      "Twice=first\n"
      "Twice=second\n"
      "  [Sound] trailing words\n"
      "SoundFile:=a=b.wav\n"
      "[SPEED]\n"
      "Hidden=in a second section of the same name\n"
      "[[odd]]\n"
      "x=1\n"
      "[Last]\n"
      "NoNewline=yes";
  const ProfileText profile(text);
  struct Case {
    std::string section;
    std::string key;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"SPEED", "PlaySpeed:", "7"},
      {"speed", "PLAYSPEED:", "7"},
      {"SPEED", "PlaySpeed", "9"},  // the colon is part of the key
      {"GENERAL", "AlwaysHint:", "  1  "},
      {"GENERAL", "AlwaysOnTop:", std::nullopt},  // commented out
      {"GENERAL", "AlwaysOnTop", std::nullopt},   // no '=': no value
      {"GENERAL", "Empty:", ""},
      {"GENERAL", "Twice", "first"},
      {"SOUND", "SoundFile:", "a=b.wav"},
      {"SPEED", "Hidden", std::nullopt},  // only the first section of a name counts
      {"[odd]", "x", "1"},
      {"Last", "NoNewline", "yes"},
      {"", "key", std::nullopt},
      {"MISSING", "PlaySpeed:", std::nullopt},
      {"GENERAL", "PlaySpeed:", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(profile.Find(c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
}

TEST(ProfileTextTest, ByteOrderMarkIsSkippedForReadingAndKept) {
  ProfileText profile("\xEF\xBB\xBF[SPEED]\nPlaySpeed:=8\n");
  EXPECT_EQ(profile.Find("SPEED", "PlaySpeed:"), "8");
  ASSERT_TRUE(profile.Set("SPEED", "PlaySpeed:", "9"));
  EXPECT_EQ(profile.text(), "\xEF\xBB\xBF[SPEED]\nPlaySpeed:=9\n");
}

TEST(ProfileTextTest, SetChangesOnlyItsOwnLine) {
  struct Case {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
  };
  const Case cases[] = {
      {"replaces the value and keeps the key's spelling", "; top\n[Speed]\nplayspeed: = 7 \n",
       "SPEED", "PlaySpeed:", "5", "; top\n[Speed]\nplayspeed: =5\n"},
      {"new key after the last entry, before trailing comments and blanks",
       "[GENERAL]\nA=1\n\n; about sound\n[SOUND]\n", "GENERAL", "B", "2",
       "[GENERAL]\nA=1\nB=2\n\n; about sound\n[SOUND]\n"},
      {"new key in an empty section goes right after the heading", "[GAME]\n\n[X]\ny=1\n", "game",
       "replaylevels", "0", "[GAME]\nreplaylevels=0\n\n[X]\ny=1\n"},
      {"a key without '=' counts as an entry for placing", "[S]\nbare\n; c\n", "S", "k", "v",
       "[S]\nbare\nk=v\n; c\n"},
      {"new section at the end", "[A]\na=1\n", "B", "b", "2", "[A]\na=1\n[B]\nb=2\n"},
      {"new section after a last line without a line break", "[A]\na=1", "B", "b", "2",
       "[A]\na=1\n[B]\nb=2\n"},
      {"rewrite of a last line without a line break keeps it so", "[A]\na=1", "A", "a", "2",
       "[A]\na=2"},
      {"new key after a last line without a line break", "[A]\na=1", "A", "b", "2",
       "[A]\na=1\nb=2\n"},
      {"CRLF file keeps CRLF, new lines too", "[A]\r\na=1\r\n; c\r\n", "A", "b", "2",
       "[A]\r\na=1\r\nb=2\r\n; c\r\n"},
      {"CRLF new section", "[A]\r\na=1\r\n", "B", "b", "", "[A]\r\na=1\r\n[B]\r\nb=\r\n"},
      {"empty text", "", "SPEED", "PlaySpeed:", "5", "[SPEED]\nPlaySpeed:=5\n"},
      {"garbage lines are kept byte for byte", "\x01\xFF\xFE garbage\0x\n[A]\n"s, "A", "k", "v",
       "\x01\xFF\xFE garbage\0x\n[A]\nk=v\n"s},
      {"only the first section of a name is written", "[A]\n[a]\nk=old\n", "A", "k", "new",
       "[A]\nk=new\n[a]\nk=old\n"},
  };
  for (const Case& c : cases) {
    ProfileText profile(c.before);
    ASSERT_TRUE(profile.Set(c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(profile.text(), c.after) << c.name;
    EXPECT_EQ(profile.Find(c.section, c.key), c.value) << c.name;
  }
}

TEST(ProfileTextTest, RefusesWhatCouldNotBeReadBackAsWritten) {
  struct Case {
    std::string section;
    std::string key;
    std::string value;
  };
  const Case cases[] = {
      {"", "k", "v"},
      {"S", "", "v"},
      {"S", "k", "two\nlines"},
      {"S", "k", "a\r"},
      {"S", "k\n[GAME]\nreplaylevels", "2"},
      {"S]", "k", "v"},
      {"S", "k=", "v"},
      {"S", "k", "nul\0inside"s},
  };
  const std::string before = "[S]\nk=old\n";
  for (const Case& c : cases) {
    ProfileText profile(before);
    EXPECT_FALSE(profile.Set(c.section, c.key, c.value)) << c.section << "/" << c.key;
    EXPECT_EQ(profile.text(), before);
  }
}

TEST(ProfileTextTest, TextRoundTripsUntouched) {
  const std::string texts[] = {
      "", "no newline", "\n\n\n", "a\r\nb\nc\r\r\n", "lone\rcarriage\rreturns", "\0\0\0"s,
  };
  for (const std::string& t : texts) EXPECT_EQ(ProfileText(t).text(), t);
}

}  // namespace
}  // namespace velmora
