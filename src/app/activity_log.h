// An optional record of what the assistant did, for users who want to see why
// a move was made and for the end-to-end tests. Off unless the environment
// variable VELMORA_ACTIVITY_LOG names a file; lines are appended, one per
// status-text change, counted game, move list that sent at least one click,
// move list that stopped at a click that was not sent, move list the user cut
// short between its clicks (after N clicks, before target point K) and move
// of the assistant's own window:
//
//   2026-12-13T10:15:02.123 status index=0 text="Playing..."
//   2026-12-13T10:15:03.456 game games=3 wins=2 kind=2 state=.......X..
//   2026-12-13T10:15:04.789 moves list=[9] kind=5 state=.......... targets=1,2;3,4;-1,-1;-1,-1
//   2026-12-13T10:15:05.012 not-sent list=[9] kind=5 state=.......... why="not sent: ..."
//   2026-12-13T10:15:05.210 cut list=[9] kind=5 state=.......... after=2 point=2 why="..."
//   2026-12-13T10:15:06.345 placed side=right at=1000,260
//
// Ownership: the log owns its file. Thread-safety: user-interface thread only.
// Failure behaviour: a file that cannot be opened or written turns the log
// off quietly; the assistant never stops for its log.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/geometry.h"

namespace velmora {

class ActivityLog {
 public:
  static constexpr const char* kEnvironmentVariable = "VELMORA_ACTIVITY_LOG";

  // The log named by the environment, or null when it is not set or the file
  // cannot be opened.
  static std::unique_ptr<ActivityLog> FromEnvironment();
  static std::unique_ptr<ActivityLog> Open(const std::string& path);

  ~ActivityLog() = default;
  ActivityLog(const ActivityLog&) = delete;
  ActivityLog& operator=(const ActivityLog&) = delete;

  // Records the text only when it differs from the slot's previous text.
  void StatusText(int index, const std::string& text);
  void GameCounted(int32_t games, int32_t wins, int screen_kind, const std::string& state);
  void MovesExecuted(const std::vector<int32_t>& moves, int screen_kind, const std::string& state,
                     const std::array<Point, 4>& targets);
  // A move list that stopped at a click that did not arrive, and why.
  void MovesNotSent(const std::vector<int32_t>& moves, int screen_kind, const std::string& state,
                    const std::string& why);
  // A move list cut short after `after` clicks, before target point `point`
  // (-1 when the list stopped at no target point), and why.
  void MovesCut(const std::vector<int32_t>& moves, int screen_kind, const std::string& state,
                int after, int point, const std::string& why);
  // The assistant moved its own window out of the game's area.
  void WindowPlaced(const std::string& side, Point top_left);

 private:
  explicit ActivityLog(std::ofstream file) : file_(std::move(file)) {}
  void Write(const std::string& line);

  std::ofstream file_;
  std::array<std::string, 6> last_status_;
  std::array<bool, 6> status_seen_{};
};

// "Text with \"quotes\"" with quotes, backslashes and control characters
// escaped, so every entry stays on one line.
std::string QuoteForLog(const std::string& text);

}  // namespace velmora
