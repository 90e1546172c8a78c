// velmora-cli inspect on the practice game's screenshots, against what the
// game says it drew on each, under each replay setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_cli.h"

namespace velmora::testing {
namespace {

using Json = nlohmann::json;

const std::filesystem::path kFixtures =
    std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/fixtures";

std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kFixtures, ec)) {
    const std::filesystem::path& p = entry.path();
    if (p.extension() == ".png" &&
        std::filesystem::exists(p.parent_path() / (p.stem().string() + ".json"))) {
      names.push_back(p.stem().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

Json Points(const Json& list) {
  Json out = Json::array();
  for (const Json& p : list) out.push_back(Json::array({p.at("x"), p.at("y")}));
  return out;
}

Json Tiles(const Json& list) {
  Json out = Json::array();
  for (const Json& t : list) {
    out.push_back(Json{{"marker", t.value("marker", false)},
                       {"row", t.value("row", 0)},
                       {"column", t.value("column", 0)},
                       {"count", t.value("count", 0)},
                       {"x", t.at("x")},
                       {"y", t.at("y")}});
  }
  return out;
}

Json Plates(const Json& list, bool alert_only) {
  Json out = Json::array();
  for (const Json& p : list) {
    if (alert_only && p.at("kind") != 2) continue;
    out.push_back(Json{{"x", p.at("x")},
                       {"y", p.at("y")},
                       {"colourClass", p.at("colourClass")},
                       {"markPixels", p.at("markPixels")},
                       {"kind", p.at("kind")}});
  }
  return out;
}

Json ButtonRect(const Json& fixture, int region) {
  for (const Json& b : fixture.at("buttons")) {
    if (b.at("region") == region) return b.at("rect");
  }
  return Json();
}

bool Shows(const Json& fixture, int region) {
  return !ButtonRect(fixture, region).is_null();
}

// The region whose button the reader chooses on a result screen (2 next, 3
// replay), or 0 when it finds none.
int ChosenResultButton(int kind, int stars, int replay_levels, bool next, bool replay) {
  const bool replay_first =
      kind == 1 ? (replay_levels == 0 || replay_levels == 2 || (replay_levels == 1 && stars != 3))
                : (replay_levels == 2 || (replay_levels == 1 && stars != 3));
  if (replay_first && replay) return 3;
  if (next) return 2;
  if (kind == 1 && replay) return 3;
  return 0;
}

struct FixtureCase {
  std::string name;
  int replay_levels;
};

void PrintTo(const FixtureCase& c, std::ostream* os) {
  *os << c.name << " with replaylevels " << c.replay_levels;
}

Json ReadFixture(const std::string& name) {
  std::ifstream in(kFixtures / (name + ".json"));
  return Json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Every fixture with the default setting; the result screens also with the
// other two, where the setting decides which button is pressed.
std::vector<FixtureCase> FixtureCases() {
  std::vector<FixtureCase> cases;
  for (const std::string& name : FixtureNames()) {
    const Json fixture = ReadFixture(name);
    const int kind = fixture.is_object() ? fixture.value("screenKind", 0) : 0;
    const int last = kind == 1 || kind == 2 ? 2 : 0;
    for (int r = 0; r <= last; ++r) cases.push_back({name, r});
  }
  return cases;
}

class FixtureTest : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureTest, InspectReadsWhatTheGameDrew) {
  const FixtureCase& c = GetParam();
  const Json fixture = ReadFixture(c.name);
  ASSERT_TRUE(fixture.is_object()) << c.name << ".json is not readable";
  const int kind = fixture.at("screenKind");
  const bool result_screen = kind == 1 || kind == 2;

  TempFolder folder;
  const CliRun run = RunCli({"inspect", (kFixtures / (c.name + ".png")).string(), "--json",
                             "--settings", WriteReplaySettings(folder, c.replay_levels)});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Json got = Json::parse(run.out);

  EXPECT_EQ(got.at("located"), true);
  EXPECT_EQ(got.at("screenKind"), kind);
  EXPECT_EQ(got.at("origin"), fixture.at("origin"));
  EXPECT_EQ(got.at("levelWon"), kind == 2);
  EXPECT_EQ(got.at("plankObjects"), Points(fixture.at("plankObjects")));
  EXPECT_EQ(got.at("knobs"), Points(fixture.at("knobs")));
  EXPECT_EQ(got.at("slotTiles"), Tiles(fixture.at("slotTiles")));
  EXPECT_EQ(got.at("itemTiles"), Tiles(fixture.at("itemTiles")));
  EXPECT_EQ(got.at("baseTiles"), Tiles(fixture.at("baseTiles")));
  EXPECT_EQ(got.at("flavourTiles"), Tiles(fixture.at("flavourTiles")));
  EXPECT_EQ(got.at("plates"), Plates(fixture.at("plates"), false));
  EXPECT_EQ(got.at("alertPlates"), Plates(fixture.at("plates"), true));

  for (const Json& b : fixture.at("buttons")) {
    const int region = b.at("region");
    EXPECT_EQ(got.at("regions").at(region), b.at("rect")) << "region " << region;
  }
  if (!result_screen) {
    EXPECT_EQ(got.at("state"), fixture.at("state"));
    EXPECT_TRUE(got.at("stars").is_null());
    return;
  }
  EXPECT_EQ(got.at("stars"), fixture.at("stars"));
  const int chosen = ChosenResultButton(kind, fixture.at("stars"), c.replay_levels,
                                        Shows(fixture, 2), Shows(fixture, 3));
  std::string state(10, '.');
  if (chosen != 0) state[7] = 'X';
  EXPECT_EQ(got.at("state"), state);
  if (c.replay_levels == 0) {
    EXPECT_EQ(got.at("state"), fixture.at("state"));
  }
  if (chosen != 0) {
    EXPECT_EQ(got.at("regions").at(7), ButtonRect(fixture, chosen));
  }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FixtureTest);
INSTANTIATE_TEST_SUITE_P(Practice, FixtureTest, ::testing::ValuesIn(FixtureCases()),
                         [](const auto& info) {
                           std::string name = info.param.name + "_replay" +
                                              std::to_string(info.param.replay_levels);
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace velmora::testing
