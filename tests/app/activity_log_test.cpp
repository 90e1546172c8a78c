#include "app/activity_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/engine.h"
#include "support/fresh_folder.h"
#include "util/utf8_path.h"

namespace velmora {
namespace {

std::string TempPath(const char* name) {
  return ::testing::TempDir() + "/" + name + "-" + std::to_string(getpid());
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(PathFromUtf8(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The entry without its leading time stamp.
std::string Entry(const std::string& line) {
  return line.substr(line.find(' ') + 1);
}

TEST(ActivityLogTest, RecordsChangedStatusTextsGamesAndMoves) {
  const std::string path = TempPath("activity");
  std::remove(path.c_str());
  {
    auto log = ActivityLog::Open(path);
    ASSERT_NE(log, nullptr);
    log->StatusText(0, "Monitoring game...");
    log->StatusText(0, "Monitoring game...");  // unchanged: not recorded again
    log->StatusText(0, "Playing...");
    log->StatusText(9, "out of range");
    log->GameCounted(3, 2, 2, ".......X..");
    log->MovesExecuted({kClickTargetsMove}, 5, "..........",
                       {Point{1, 2}, Point{3, 4}, kUnsetPoint, kUnsetPoint});
    log->StatusText(3, "say \"hi\"\nthere");
    log->WindowPlaced("left", Point{-3, 40});
    log->MovesCut({kClickTargetsMove}, 5, "..........", 2, 3,
                  "window 0x2 \"notes\" (class C) came to the front");
  }
  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(Entry(lines[0]), "status index=0 text=\"Monitoring game...\"");
  EXPECT_EQ(Entry(lines[1]), "status index=0 text=\"Playing...\"");
  EXPECT_EQ(Entry(lines[2]), "game games=3 wins=2 kind=2 state=.......X..");
  EXPECT_EQ(Entry(lines[3]), "moves list=[9] kind=5 state=.......... targets=1,2;3,4;-1,-1;-1,-1");
  EXPECT_EQ(Entry(lines[4]), "status index=3 text=\"say \\\"hi\\\"\\x0Athere\"");
  EXPECT_EQ(Entry(lines[5]), "placed side=left at=-3,40");
  EXPECT_EQ(Entry(lines[6]),
            "cut list=[9] kind=5 state=.......... after=2 point=3 "
            "why=\"window 0x2 \\\"notes\\\" (class C) came to the front\"");
  EXPECT_EQ(lines[0].size() - Entry(lines[0]).size(), 24u) << "time stamp with milliseconds";
  std::remove(path.c_str());
}

// A log named by the environment in a folder whose name no single code page
// holds: the letters must reach the file system as they are.
TEST(ActivityLogTest, FolderNamedInAnyScript) {
  const std::string base = testing::MakeFreshFolder("activity-log-");
  ASSERT_FALSE(base.empty());
  const std::string folder = base + "/Ünïcødé торт κέικ";
  std::filesystem::create_directory(PathFromUtf8(folder));
  const std::string path = folder + "/activity.log";
  {
    testing::ScopedEnv named(ActivityLog::kEnvironmentVariable, path);
    auto log = ActivityLog::FromEnvironment();
    ASSERT_NE(log, nullptr);
    log->StatusText(1, "Games: 1");
  }
  const auto lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Entry(lines[0]), "status index=1 text=\"Games: 1\"");
  std::error_code ignored;
  std::filesystem::remove_all(PathFromUtf8(base), ignored);
}

TEST(ActivityLogTest, AFileThatCannotBeOpenedTurnsTheLogOff) {
  EXPECT_EQ(ActivityLog::Open("/proc/velmora-no-such-folder/log.txt"), nullptr);
  {
    testing::ScopedEnv empty(ActivityLog::kEnvironmentVariable, "");
    EXPECT_EQ(ActivityLog::FromEnvironment(), nullptr);
  }
  testing::ScopedEnv unset(ActivityLog::kEnvironmentVariable, std::nullopt);
  EXPECT_EQ(ActivityLog::FromEnvironment(), nullptr);
}

}  // namespace
}  // namespace velmora
