// velmora-cli inspect and cut: exit codes, messages, the JSON object's shape,
// BMP and PNG input, the annotated copy and the cut pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "imaging/bmp_file.h"
#include "imaging/png_file.h"
#include "platform/create_desktop.h"
#include "run_cli.h"
#include "scene.h"
#include "util/utf8_path.h"

namespace velmora::testing {
namespace {

using Json = nlohmann::json;

const std::string kFixtures = std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures";

// A 900 x 700 board screenshot, origin (333, 77), with two knobs.
Image BoardShot() {
  Image shot = BoardCanvas(900, 700, 333, 77);
  PasteCentred(shot, picture_id::kKnob, 333 - 150, 77 + 200);
  PasteCentred(shot, picture_id::kKnob, 333 - 150, 77 + 300);
  return shot;
}

TEST(InspectCliTest, PrintsOneJsonObjectWithTheKeysInOrder) {
  TempFolder folder;
  const std::string shot = folder.Path("board.png");
  ASSERT_TRUE(WritePngFile(BoardShot(), shot));
  const CliRun run =
      RunCli({"inspect", shot, "--json", "--settings", WriteReplaySettings(folder, 0)});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const nlohmann::ordered_json got = nlohmann::ordered_json::parse(run.out);
  std::vector<std::string> keys;
  for (const auto& item : got.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"located", "screenKind", "origin", "state", "regions",
                                            "stars", "levelWon", "plankObjects", "knobs",
                                            "slotTiles", "itemTiles", "baseTiles", "flavourTiles",
                                            "plates", "alertPlates"}));
  EXPECT_EQ(got["located"], true);
  EXPECT_EQ(got["screenKind"], 5);
  EXPECT_EQ(got["origin"], Json::array({333, 77}));
  EXPECT_EQ(got["state"], "..........");
  EXPECT_EQ(got["regions"].size(), 10u);
  EXPECT_EQ(got["regions"][2], Json::array({333 + 228, 77 + 234, 333 + 373, 77 + 285}));
  EXPECT_TRUE(got["stars"].is_null());
  EXPECT_EQ(got["knobs"], Json::parse("[[183, 277], [183, 377]]"));
  EXPECT_TRUE(got["plankObjects"].empty());
}

TEST(InspectCliTest, ABmpScreenshotReadsLikeItsPng) {
  TempFolder folder;
  const Image shot = BoardShot();
  ASSERT_TRUE(WritePngFile(shot, folder.Path("a.png")));
  ASSERT_TRUE(WriteBmpFile(shot, folder.Path("a.bmp")));
  const std::string settings = WriteReplaySettings(folder, 0);
  const CliRun png = RunCli({"inspect", folder.Path("a.png"), "--json", "--settings", settings});
  const CliRun bmp = RunCli({"inspect", folder.Path("a.bmp"), "--json", "--settings", settings});
  EXPECT_EQ(png.exit_code, 0);
  EXPECT_EQ(bmp.exit_code, 0);
  EXPECT_EQ(png.out, bmp.out);
}

TEST(InspectCliTest, ASmallScreenshotIsStillInspected) {
  TempFolder folder;
  Image shot(300, 200, kBackdrop);
  PasteCentred(shot, picture_id::kCornerGreenBar, 100, 60);
  ASSERT_TRUE(WritePngFile(shot, folder.Path("small.png")));
  const CliRun run = RunCli({"inspect", folder.Path("small.png"), "--json", "--settings",
                             WriteReplaySettings(folder, 0)});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Json got = Json::parse(run.out);
  EXPECT_EQ(got["screenKind"], 3);
  EXPECT_EQ(got["origin"], Json::array({100, 60}));
}

TEST(InspectCliTest, NoGameAreaExitsWithOne) {
  TempFolder folder;
  ASSERT_TRUE(WritePngFile(Image(900, 700, kBackdrop), folder.Path("empty.png")));
  const CliRun run = RunCli({"inspect", folder.Path("empty.png"), "--json", "--settings",
                             WriteReplaySettings(folder, 0)});
  EXPECT_EQ(run.exit_code, 1);
  const Json got = Json::parse(run.out);
  EXPECT_EQ(got["located"], false);
  EXPECT_EQ(got["screenKind"], 0);
  EXPECT_EQ(got["origin"], Json::array({0, 0}));
  EXPECT_EQ(got["state"], "..........");
}

TEST(InspectCliTest, TheSummaryNamesTheKindAndTheObjects) {
  TempFolder folder;
  ASSERT_TRUE(WritePngFile(BoardShot(), folder.Path("board.png")));
  const CliRun run =
      RunCli({"inspect", folder.Path("board.png"), "--settings", WriteReplaySettings(folder, 0)});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.out.find("screen kind: 5 (the play board)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("origin: (333, 77)"), std::string::npos);
  EXPECT_NE(run.out.find("knobs (2):"), std::string::npos);
}

struct BadInputCase {
  const char* name;
  const char* content;  // nullptr: no file at all
  size_t size;
  const char* message;
};

const BadInputCase kBadInputs[] = {
    {"missing_file", nullptr, 0, "no such file"},
    {"text_file", "hello\n", 6, "not a readable PNG or BMP picture"},
    {"truncated_png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16, "not a readable PNG or BMP picture"},
    {"truncated_bmp", "BM\x36\0\0\0", 6, "not a readable PNG or BMP picture"},
};

class BadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputTest, AnUnreadableFileExitsWithTwoNamingIt) {
  TempFolder folder;
  const std::string path = folder.Path(std::string(GetParam().name) + ".png");
  if (GetParam().content != nullptr) {
    std::ofstream(path, std::ios::binary) << std::string(GetParam().content, GetParam().size);
  }
  const CliRun run = RunCli({"inspect", path, "--json"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("'" + path + "'"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cli, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// A settings file that cannot serve would silently read as the defaults.
struct RefusedSettingsCase {
  const char* name;
  void (*make)(const std::string& path);
  const char* message;
};

const RefusedSettingsCase kRefusedSettings[] = {
    {"missing", [](const std::string&) {}, "there is no such file"},
    {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
     "not a regular file"},
#ifndef _WIN32  // symbolic links are POSIX's
    {"link_loop", [](const std::string& p) { std::filesystem::create_symlink(p, p); },
     "cannot be read"},
#endif
};

class RefusedSettingsTest : public ::testing::TestWithParam<RefusedSettingsCase> {};

TEST_P(RefusedSettingsTest, ExitsTwoNamingTheFile) {
  TempFolder folder;
  ASSERT_TRUE(WritePngFile(BoardShot(), folder.Path("board.png")));
  const std::string settings = folder.Path("settings.ini");
  GetParam().make(settings);
  const CliRun run = RunCli({"inspect", folder.Path("board.png"), "--settings", settings});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find("'" + settings + "'"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cli, RefusedSettingsTest, ::testing::ValuesIn(kRefusedSettings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InspectCliTest, UsageErrorsExitWithTwo) {
  EXPECT_EQ(RunCli({"inspect"}).exit_code, 2);
  EXPECT_EQ(RunCli({"inspect", "a.png", "--bogus"}).exit_code, 2);
  EXPECT_EQ(RunCli({"inspect", "a.png", "--annotate"}).exit_code, 2);
}

TEST(InspectCliTest, TheAnnotatedCopyOutlinesWhatWasFound) {
  TempFolder folder;
  const Image shot = BoardShot();
  ASSERT_TRUE(WritePngFile(shot, folder.Path("board.png")));
  for (const char* out : {"annotated.png", "annotated.bmp"}) {
    const CliRun run = RunCli({"inspect", folder.Path("board.png"), "--annotate", folder.Path(out),
                               "--settings", WriteReplaySettings(folder, 0)});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const Image annotated =
        IsPngFile(folder.Path(out)) ? ReadPngFile(folder.Path(out)) : ReadBmpFile(folder.Path(out));
    ASSERT_EQ(annotated.width(), shot.width()) << out;
    ASSERT_EQ(annotated.height(), shot.height());
    EXPECT_NE(annotated, shot);
    // The corner's outline, 9 pixels around the origin, and the first knob's.
    EXPECT_NE(annotated.GetPixel(333 - 9, 77 + 3), shot.GetPixel(333 - 9, 77 + 3));
    EXPECT_NE(annotated.GetPixel(183 + 8, 277), shot.GetPixel(183 + 8, 277));
    // Far from anything found, the picture is unchanged.
    EXPECT_EQ(annotated.GetPixel(880, 690), shot.GetPixel(880, 690));
  }
  EXPECT_TRUE(IsPngFile(folder.Path("annotated.png")));
  EXPECT_FALSE(IsPngFile(folder.Path("annotated.bmp")));
}

TEST(InspectCliTest, AnAnnotationThatCannotBeWrittenExitsWithTwo) {
  TempFolder folder;
  ASSERT_TRUE(WritePngFile(BoardShot(), folder.Path("board.png")));
  const CliRun run = RunCli(
      {"inspect", folder.Path("board.png"), "--annotate", folder.Path("no/such/folder/out.png")});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("out.png"), std::string::npos);
}

// --- cut ------------------------------------------------------------------------------

#ifndef _WIN32  // a Windows desktop is always there
// Without a display the probe says what velmora itself says, and exits 2.
TEST(ProbeCliTest, WithoutADisplayExitsTwoWithTheAssistantsMessage) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display != nullptr ? display : "";
  ::unsetenv("DISPLAY");
  std::string expected;
  EXPECT_EQ(CreateDesktop(&expected), nullptr);
  const CliRun run = RunCli({"probe", "--json"});
  if (display != nullptr) ::setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(expected.find("DISPLAY is not set"), std::string::npos) << expected;
  EXPECT_EQ(run.err, "velmora-cli probe: " + expected + "\n");
}
#endif

TEST(ProbeCliTest, UsageErrorsExitWithTwo) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"probe", "--bogus"}, {"probe", "--save"}, {"probe", "x"}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find("usage: velmora-cli probe"), std::string::npos) << run.err;
  }
}

// The arguments reach every verb with all their letters: files in a folder
// named in three scripts (on Windows, the Cyrillic and Greek letters are
// outside the ANSI code page of a Western system, which the narrow command
// line is read in).
TEST(CliArgumentsTest, FilesInAFolderNamedOutsideAsciiAreReadAndWritten) {
  TempFolder root;
  const std::string folder = root.Path("Ünïcødé торт κέικ");
  ASSERT_TRUE(std::filesystem::create_directories(PathFromUtf8(folder)));
  const std::string png = folder + "/board.png";
  const std::string bmp = folder + "/board.bmp";
  ASSERT_TRUE(WritePngFile(BoardShot(), png));
  ASSERT_TRUE(WriteBmpFile(BoardShot(), bmp));
  const std::string settings = folder + "/Tarnwick.ini";
  std::ofstream(PathFromUtf8(settings), std::ios::binary) << "[SPEED]\nPlaySpeed:=7\n";
  const std::string board = folder + "/board.json";
  std::ofstream(PathFromUtf8(board), std::ios::binary) << R"({"state": ".........."})";

  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string says;     // in the output
    std::string written;  // a file the verb makes, if any
  };
  const Case cases[] = {
      {"inspect a PNG",
       {"inspect", png, "--json", "--settings", settings},
       "\"origin\":[333,77]",
       ""},
      {"inspect a BMP", {"inspect", bmp, "--json"}, "\"origin\":[333,77]", ""},
      {"annotate",
       {"inspect", png, "--annotate", folder + "/annotated é.png"},
       "",
       folder + "/annotated é.png"},
      {"cut",
       {"cut", png, "--id", "157", "--at", "324,68", "--out", folder + "/pictures"},
       "",
       folder + "/pictures/157.bmp"},
      {"settings", {"settings", "--file", settings}, "\"PlaySpeed\":7", ""},
      {"decide", {"decide", board}, "\"lastState\":\"..........\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    if (!c.written.empty()) {
      EXPECT_TRUE(std::filesystem::is_regular_file(PathFromUtf8(c.written))) << c.written;
    }
  }
}

TEST(CutCliTest, CutsThePictureAtItsTableSize) {
  TempFolder folder;
  const Image shot = BoardShot();
  ASSERT_TRUE(WritePngFile(shot, folder.Path("board.png")));
  // The board corner is centred on the origin: its top-left is 9 up and left.
  const CliRun run = RunCli({"cut", folder.Path("board.png"), "--id", "157", "--at", "324,68",
                             "--out", folder.Path("pictures")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Image cut = ReadBmpFile(folder.Path("pictures/157.bmp"));
  EXPECT_EQ(cut, Picture(picture_id::kCornerBoard));
}

TEST(CutCliTest, TheLastPlaceThatFitsIsAccepted) {
  TempFolder folder;
  ASSERT_TRUE(WritePngFile(Image(100, 50, kBackdrop), folder.Path("shot.png")));
  const CliRun run = RunCli(
      {"cut", folder.Path("shot.png"), "--id", "986", "--at", "15,42", "--out", folder.path()});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Image cut = ReadBmpFile(folder.Path("986.bmp"));
  EXPECT_EQ(cut.width(), 85);
  EXPECT_EQ(cut.height(), 8);
}

struct RefusedCutCase {
  const char* name;
  std::vector<std::string> args;  // after the picture
  const char* message;
};

const RefusedCutCase kRefusedCuts[] = {
    {"one_column_too_far", {"--id", "986", "--at", "16,42"}, "does not fit"},
    {"one_row_too_far", {"--id", "986", "--at", "15,43"}, "does not fit"},
    {"negative_place", {"--id", "198", "--at", "-1,0"}, "does not fit"},
    {"far_beyond", {"--id", "198", "--at", "2147483647,0"}, "does not fit"},
    {"unknown_id", {"--id", "170", "--at", "0,0"}, "no picture with id 170"},
    {"id_not_a_number", {"--id", "1x", "--at", "0,0"}, "--id needs a number"},
    {"place_without_comma", {"--id", "198", "--at", "3"}, "--at needs X,Y"},
    {"no_place", {"--id", "198"}, "needed"},
};

class RefusedCutTest : public ::testing::TestWithParam<RefusedCutCase> {};

TEST_P(RefusedCutTest, IsRefusedWithExitTwoAndWritesNothing) {
  TempFolder folder;
  ASSERT_TRUE(WritePngFile(Image(100, 50, kBackdrop), folder.Path("shot.png")));
  std::vector<std::string> args = {"cut", folder.Path("shot.png")};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  args.insert(args.end(), {"--out", folder.Path("out")});
  const CliRun run = RunCli(args);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder.Path("out")));
}

INSTANTIATE_TEST_SUITE_P(Cli, RefusedCutTest, ::testing::ValuesIn(kRefusedCuts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CutCliTest, AnUnreadableScreenshotExitsWithTwoNamingIt) {
  TempFolder folder;
  const CliRun run = RunCli(
      {"cut", folder.Path("missing.png"), "--id", "198", "--at", "0,0", "--out", folder.path()});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("missing.png"), std::string::npos);
}

}  // namespace
}  // namespace velmora::testing
