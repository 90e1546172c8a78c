#include "app/activity_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include "util/portable/environment.h"
#include "util/portable/local_time.h"
#include "util/utf8_path.h"

namespace velmora {

namespace {

std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  const std::tm local = portable::LocalTime(seconds);
  char text[40];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(ms.count()));
  return text;
}

std::string MoveListText(const std::vector<int32_t>& moves) {
  std::string text = "[";
  for (size_t i = 0; i < moves.size(); ++i) {
    if (i > 0) text += ",";
    text += std::to_string(moves[i]);
  }
  return text + "]";
}

}  // namespace

std::string QuoteForLog(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::unique_ptr<ActivityLog> ActivityLog::FromEnvironment() {
  const std::optional<std::string> path = portable::EnvironmentVariable(kEnvironmentVariable);
  if (!path || path->empty()) return nullptr;
  return Open(*path);
}

std::unique_ptr<ActivityLog> ActivityLog::Open(const std::string& path) {
  // Binary: every line ends in "\n" on every platform, for the readers
  // that follow the file. Opened through a path, which keeps every letter
  // of a folder's name on Windows.
  std::ofstream file(PathFromUtf8(path), std::ios::binary | std::ios::app);
  if (!file.is_open()) return nullptr;
  return std::unique_ptr<ActivityLog>(new ActivityLog(std::move(file)));
}

void ActivityLog::Write(const std::string& line) {
  if (!file_.is_open()) return;
  const std::string full = Timestamp() + " " + line + "\n";
  // Flushed at once: readers follow the file while the assistant runs.
  file_.write(full.data(), static_cast<std::streamsize>(full.size()));
  file_.flush();
  if (!file_) file_.close();
}

void ActivityLog::StatusText(int index, const std::string& text) {
  if (index < 0 || index >= static_cast<int>(last_status_.size())) return;
  const size_t i = static_cast<size_t>(index);
  if (status_seen_[i] && last_status_[i] == text) return;
  status_seen_[i] = true;
  last_status_[i] = text;
  Write("status index=" + std::to_string(index) + " text=" + QuoteForLog(text));
}

void ActivityLog::GameCounted(int32_t games, int32_t wins, int screen_kind,
                              const std::string& state) {
  Write("game games=" + std::to_string(games) + " wins=" + std::to_string(wins) +
        " kind=" + std::to_string(screen_kind) + " state=" + state);
}

void ActivityLog::MovesExecuted(const std::vector<int32_t>& moves, int screen_kind,
                                const std::string& state, const std::array<Point, 4>& targets) {
  std::string points;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (i > 0) points += ";";
    points += std::to_string(targets[i].x) + "," + std::to_string(targets[i].y);
  }
  Write("moves list=" + MoveListText(moves) + " kind=" + std::to_string(screen_kind) +
        " state=" + state + " targets=" + points);
}

void ActivityLog::MovesNotSent(const std::vector<int32_t>& moves, int screen_kind,
                               const std::string& state, const std::string& why) {
  Write("not-sent list=" + MoveListText(moves) + " kind=" + std::to_string(screen_kind) +
        " state=" + state + " why=" + QuoteForLog("not sent: " + why));
}

void ActivityLog::MovesCut(const std::vector<int32_t>& moves, int screen_kind,
                           const std::string& state, int after, int point, const std::string& why) {
  Write("cut list=" + MoveListText(moves) + " kind=" + std::to_string(screen_kind) +
        " state=" + state + " after=" + std::to_string(after) + " point=" + std::to_string(point) +
        " why=" + QuoteForLog(why));
}

void ActivityLog::WindowPlaced(const std::string& side, Point top_left) {
  Write("placed side=" + side + " at=" + std::to_string(top_left.x) + "," +
        std::to_string(top_left.y));
}

}  // namespace velmora
