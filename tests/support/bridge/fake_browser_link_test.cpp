#include "bridge/fake_browser_link.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace velmora::bridge {
namespace {

// Bounds that only stop a hung test.
constexpr int kTimeoutMs = 10000;

// A stand-in for the fake browser: a shell that answers as it does.
std::vector<std::string> Shell(const std::string& script) {
  return {"/bin/sh", "-c", script};
}

const char kAnswering[] =
    "echo 'ready 0x1 0x2'; "
    "while read -r line; do case \"$line\" in "
    "where) printf 'ok where 0x1 0x2 0,0,10,10 1,1,9,9\\r\\n' ;; "
    "close) echo 'ok close'; exit 0 ;; "
    "title*) echo 'noise'; echo 'ok title' ;; "
    "*) echo \"error unknown command: $line\" ;; esac; done";

TEST(FakeBrowserLinkTest, HandsBackTheAnswerToEachCommand) {
  std::string error;
  std::unique_ptr<FakeBrowserLink> link =
      FakeBrowserLink::Start(Shell(kAnswering), kTimeoutMs, &error);
  ASSERT_NE(link, nullptr) << error;
  EXPECT_EQ(link->ready_line(), "ready 0x1 0x2");
  struct Case {
    std::string command;
    bool ok;
    std::string answer;
  };
  const Case cases[] = {
      {"where", true, "ok where 0x1 0x2 0,0,10,10 1,1,9,9"},  // CR LF read as a line end
      {"title Practice | screen=title", true, "ok title"},    // other lines passed over
      {"jump", false, "error unknown command: jump"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::string answer;
    EXPECT_EQ(link->Command(c.command, kTimeoutMs, &answer), c.ok);
    EXPECT_EQ(answer, c.answer);
  }
  EXPECT_TRUE(link->Running());
}

TEST(FakeBrowserLinkTest, ABrowserThatNeverSaysReadyIsNotStarted) {
  const std::vector<std::vector<std::string>> commands = {
      Shell("echo hello; exec sleep 30"),  // ready never comes: the bound ends the wait
      Shell("exit 3"),                     // ends at once
      {"/nonexistent/fake_browser"},       // cannot be run
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.back());
    std::string error;
    EXPECT_EQ(FakeBrowserLink::Start(command, 1000, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

TEST(FakeBrowserLinkTest, ACommandToABrowserThatEndedFails) {
  std::string error;
  std::unique_ptr<FakeBrowserLink> link = FakeBrowserLink::Start(
      Shell("echo 'ready 0x1 0x2'; read -r line; exit 0"), kTimeoutMs, &error);
  ASSERT_NE(link, nullptr) << error;
  std::string answer;
  EXPECT_FALSE(link->Command("where", kTimeoutMs, &answer));
  EXPECT_EQ(answer.substr(0, 5), "error");
  for (int i = 0; i < 100 && link->Running(); ++i) usleep(50 * 1000);
  EXPECT_FALSE(link->Running());
  EXPECT_FALSE(link->Command("where", kTimeoutMs, &answer));
}

}  // namespace
}  // namespace velmora::bridge
