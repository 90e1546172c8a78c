#include "cli/probe_checks.h"

#include <gtest/gtest.h>

namespace velmora::testing {

const ProbeJson* ListedWindow(const ProbeJson& probe, WindowId id) {
  for (const ProbeJson& w : probe["windows"]) {
    if (w["id"] == id) return &w;
  }
  return nullptr;
}

void ExpectNothingChosen(const ProbeJson& probe, WindowId decoy) {
  EXPECT_TRUE(probe["gameWindow"].is_null());
  EXPECT_EQ(probe["located"], false);
  const ProbeJson* listed = ListedWindow(probe, decoy);
  ASSERT_NE(listed, nullptr) << probe["windows"].dump();
  EXPECT_EQ((*listed)["verdict"], "not a browser");
}

void ExpectNothingChosenInText(const std::string& text, const std::string& line_end) {
  EXPECT_NE(text.find("not a browser  class \"Decoy\"  title \"Practice | screen=title decoy\""),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("game window: none" + line_end), std::string::npos) << text;
  EXPECT_NE(text.find("game area: not located"), std::string::npos) << text;
}

void ExpectWindowsListed(const ProbeJson& probe, Desktop& desktop,
                         const std::vector<ExpectedWindow>& expected) {
  for (const ExpectedWindow& e : expected) {
    SCOPED_TRACE(e.verdict);
    const ProbeJson* listed = ListedWindow(probe, e.id);
    ASSERT_NE(listed, nullptr) << probe["windows"].dump();
    EXPECT_EQ((*listed)["verdict"], e.verdict);
    EXPECT_EQ((*listed)["class"], e.class_name);
    EXPECT_EQ((*listed)["title"], desktop.Title(e.id));
  }
}

void ExpectListedInFrontOf(const ProbeJson& probe, WindowId front, WindowId behind) {
  size_t front_at = 0;
  size_t behind_at = 0;
  for (size_t i = 0; i < probe["windows"].size(); ++i) {
    if (probe["windows"][i]["id"] == front) front_at = i;
    if (probe["windows"][i]["id"] == behind) behind_at = i;
  }
  EXPECT_LT(front_at, behind_at);
}

void ExpectListedRect(const ProbeJson& probe, WindowId id, const Rect& frame) {
  const ProbeJson* listed = ListedWindow(probe, id);
  ASSERT_NE(listed, nullptr) << probe["windows"].dump();
  EXPECT_EQ((*listed)["rect"],
            ProbeJson::array({frame.left, frame.top, frame.right, frame.bottom}));
}

void ExpectLocatedProbeKeys(const ProbeJson& probe) {
  std::vector<std::string> keys;
  for (const auto& item : probe.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "windows",    "gameWindow",   "reads",  "waylandNotice", "located",
                      "screenKind", "origin",       "state",  "regions",       "stars",
                      "levelWon",   "plankObjects", "knobs",  "slotTiles",     "itemTiles",
                      "baseTiles",  "flavourTiles", "plates", "alertPlates",   "saved"}));
}

}  // namespace velmora::testing
