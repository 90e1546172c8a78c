#include "platform/x11/page_area_lookup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "support/fresh_folder.h"

namespace velmora::x11 {
namespace {

// Long enough for a shell to start on a loaded machine; the hanging helpers
// below would never answer in any time.
constexpr int kTimeoutMs = 1500;

// Helper programs made of shell scripts in a folder of their own.
class FakeHelpers {
 public:
  FakeHelpers() : folder_(testing::MakeFreshFolder("velmora-page-area-test")) {}
  ~FakeHelpers() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& folder() const { return folder_; }

  // A helper that runs `body` in /bin/sh; its path.
  std::string Make(const std::string& name, const std::string& body) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
    return path;
  }

  // How many lines the helpers wrote to the file `name` in the folder.
  int Lines(const std::string& name) const {
    std::ifstream in(folder_ + "/" + name);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }

 private:
  std::string folder_;
};

struct ParseCase {
  const char* answer;
  std::optional<Rect> page;
};

class ParsePageAreaAnswerTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParsePageAreaAnswerTest, GivesThePageOnlyForOneWellFormedRectangle) {
  const ParseCase& c = GetParam();
  SCOPED_TRACE(c.answer);
  EXPECT_EQ(ParsePageAreaAnswer(c.answer), c.page);
}

INSTANTIATE_TEST_SUITE_P(Answers, ParsePageAreaAnswerTest,
                         ::testing::Values(ParseCase{"50 127 1000 713\n", Rect{50, 127, 1050, 840}},
                                           ParseCase{"-8 -30 848 600", Rect{-8, -30, 840, 570}},
                                           ParseCase{"0 0 1 1\n", Rect{0, 0, 1, 1}},
                                           ParseCase{"", std::nullopt},
                                           ParseCase{"50 127 1000\n", std::nullopt},
                                           ParseCase{"50 127 1000 713 9\n", std::nullopt},
                                           ParseCase{"50 127 0 713\n", std::nullopt},
                                           ParseCase{"50 127 1000 -1\n", std::nullopt},
                                           ParseCase{"40000 0 10 10\n", std::nullopt},
                                           ParseCase{"0 0 99999999999 10\n", std::nullopt},
                                           ParseCase{"a b c d\n", std::nullopt}));

struct HelperCase {
  const char* what;
  const char* body;
  std::optional<Rect> page;
  bool unsettled;
};

class AskPageAreaHelperTest : public ::testing::TestWithParam<HelperCase> {
 protected:
  FakeHelpers helpers_;
};

TEST_P(AskPageAreaHelperTest, TakesOnlyAnAnswerGivenInTimeWithSuccessAndSaysNothing) {
  const HelperCase& c = GetParam();
  SCOPED_TRACE(c.what);
  const std::string helper = helpers_.Make("helper", c.body);
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  const PageAreaAnswer answer =
      AskPageAreaHelper(helper, 4242, Rect{10, 20, 1010, 820}, kTimeoutMs);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(answer.page, c.page);
  EXPECT_EQ(answer.unsettled, c.unsettled);
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, AskPageAreaHelperTest,
    ::testing::Values(
        HelperCase{"answers", "echo 10 107 1000 713", Rect{10, 107, 1010, 820}, false},
        HelperCase{"is handed the process and the client area",
                   "[ \"$*\" = \"4242 10 20 1000 800\" ] && echo 1 2 3 4", Rect{1, 2, 4, 6}, false},
        HelperCase{"cannot tell", "echo oops >&2; exit 1", std::nullopt, false},
        HelperCase{"answers, then fails", "echo 10 107 1000 713; exit 1", std::nullopt, false},
        HelperCase{"has not caught up with the size", "exit 3", std::nullopt, true},
        HelperCase{"crashes", "echo 10 107 1000 713; kill -SEGV $$", std::nullopt, false},
        HelperCase{"hangs", "exec sleep 60", std::nullopt, false},
        HelperCase{"answers and hangs", "echo 10 107 1000 713; exec sleep 60", std::nullopt, false},
        HelperCase{"closes its output and hangs", "exec >&-; exec sleep 60", std::nullopt, false},
        HelperCase{"floods", "yes 1", std::nullopt, false}));

TEST(AskPageAreaHelper, AMissingHelperIsNotKnownQuietly) {
  FakeHelpers helpers;
  ::testing::internal::CaptureStderr();
  const PageAreaAnswer missing =
      AskPageAreaHelper(helpers.folder() + "/none", 4242, Rect{0, 0, 10, 10}, kTimeoutMs);
  const PageAreaAnswer none = AskPageAreaHelper("", 4242, Rect{0, 0, 10, 10}, kTimeoutMs);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(missing.page, std::nullopt);
  EXPECT_EQ(none.page, std::nullopt);
}

TEST(AskPageAreaHelper, AHelperThatHangsIsEndedWithWhatItStarted) {
  FakeHelpers helpers;
  // The helper leaves a process of its own behind, as a bus launcher would.
  const std::string helper = helpers.Make(
      "helper", "sleep 60 & echo $! > \"" + helpers.folder() + "/started\"; exec sleep 60");
  EXPECT_EQ(AskPageAreaHelper(helper, 4242, Rect{0, 0, 10, 10}, 500).page, std::nullopt);
  std::ifstream in(helpers.folder() + "/started");
  pid_t started = 0;
  ASSERT_TRUE(in >> started);
  // The killed process may still be a zombie of its adopted parent for a
  // moment; it takes no more signals then, and is reaped soon after.
  bool gone = false;
  for (int i = 0; i < 200 && !gone; ++i) {
    std::ifstream stat("/proc/" + std::to_string(started) + "/stat");
    std::string text;
    std::getline(stat, text);
    gone = !stat || text.find(") Z") != std::string::npos;
    if (!gone) usleep(10000);
  }
  EXPECT_TRUE(gone) << "process " << started << " outlived the helper";
  if (!gone) kill(started, SIGKILL);
}

class PageAreaCacheTest : public ::testing::Test {
 protected:
  // A helper that counts its runs and puts the page 80 pixels below the top
  // of whatever client area it is given, as wide as it.
  std::string CountingHelper() {
    return helpers_.Make("helper", "echo run >> \"" + helpers_.folder() +
                                       "/runs\"; echo $(($2)) $(($3 + 80)) $4 $(($5 - 80))");
  }
  int Runs() const { return helpers_.Lines("runs"); }
  FakeHelpers helpers_;
};

TEST_F(PageAreaCacheTest, AsksOncePerWindowAndSizeAndMovesThePageWithItsWindow) {
  PageAreaCache cache(CountingHelper(), kTimeoutMs);
  EXPECT_EQ(cache.PageArea(7, 100, {10, 20, 1010, 820}), (Rect{10, 100, 1010, 820}));
  EXPECT_EQ(cache.PageArea(7, 100, {10, 20, 1010, 820}), (Rect{10, 100, 1010, 820}));
  EXPECT_EQ(Runs(), 1);
  // Moved: the page moves along, nothing is asked.
  EXPECT_EQ(cache.PageArea(7, 100, {110, 40, 1110, 840}), (Rect{110, 120, 1110, 840}));
  EXPECT_EQ(Runs(), 1);
  // Resized: asked again.
  EXPECT_EQ(cache.PageArea(7, 100, {110, 40, 958, 720}), (Rect{110, 120, 958, 720}));
  EXPECT_EQ(Runs(), 2);
  // Another window, or the same id for another program: asked of its own.
  EXPECT_EQ(cache.PageArea(8, 100, {110, 40, 958, 720}), (Rect{110, 120, 958, 720}));
  EXPECT_EQ(cache.PageArea(7, 101, {110, 40, 958, 720}), (Rect{110, 120, 958, 720}));
  EXPECT_EQ(Runs(), 4);
  EXPECT_EQ(cache.helper_runs(), 4);
}

TEST_F(PageAreaCacheTest, AnUnknownPageIsNotAskedAgainUntilTheSizeChanges) {
  const std::string helper =
      helpers_.Make("helper", "echo run >> \"" + helpers_.folder() + "/runs\"; exit 1");
  PageAreaCache cache(helper, kTimeoutMs);
  EXPECT_EQ(cache.PageArea(7, 100, {0, 0, 800, 600}), std::nullopt);
  EXPECT_EQ(cache.PageArea(7, 100, {0, 0, 800, 600}), std::nullopt);
  EXPECT_EQ(Runs(), 1);
  EXPECT_EQ(cache.PageArea(7, 100, {0, 0, 801, 600}), std::nullopt);
  EXPECT_EQ(Runs(), 2);
}

TEST_F(PageAreaCacheTest, ABrowserBehindANewSizeIsAskedAgainUntilItCatchesUp) {
  // Not settled for the first two runs, then the page.
  const std::string helper = helpers_.Make(
      "helper", "echo run >> \"" + helpers_.folder() + "/runs\"; [ $(wc -l < \"" +
                    helpers_.folder() +
                    "/runs\") -gt 2 ] || exit 3; echo $2 $(($3 + 80)) $4 $(($5 - 80))");
  PageAreaCache cache(helper, kTimeoutMs);
  std::optional<Rect> page;
  for (int i = 0; i < 100 && !page; ++i) {
    page = cache.PageArea(7, 100, {0, 0, 800, 600});
    if (!page) usleep(20000);
  }
  EXPECT_EQ(page, (Rect{0, 80, 800, 600}));
  EXPECT_EQ(Runs(), 3);
}

TEST_F(PageAreaCacheTest, ABrowserThatNeverCatchesUpIsGivenUpOn) {
  const std::string helper =
      helpers_.Make("helper", "echo run >> \"" + helpers_.folder() + "/runs\"; exit 3");
  PageAreaCache cache(helper, kTimeoutMs);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(cache.PageArea(7, 100, {0, 0, 800, 600}), std::nullopt);
    usleep(20000);
  }
  // Four seconds of asking at most a few times a second: it stopped.
  const int runs = Runs();
  EXPECT_GT(runs, 1);
  EXPECT_LT(runs, 16);
}

TEST_F(PageAreaCacheTest, WithoutAHelperNothingIsKnown) {
  PageAreaCache cache("", kTimeoutMs);
  EXPECT_EQ(cache.PageArea(7, 100, {0, 0, 800, 600}), std::nullopt);
  EXPECT_EQ(cache.helper_runs(), 0);
}

}  // namespace
}  // namespace velmora::x11
