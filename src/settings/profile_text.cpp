#include "settings/profile_text.h"

namespace velmora {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

bool HasLineBreakOrNul(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

}  // namespace

ProfileText::ProfileText(std::string_view text) {
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    Line line;
    if (newline == std::string_view::npos) {
      line.content = std::string(text);
      text = {};
    } else {
      const bool crlf = newline > 0 && text[newline - 1] == '\r';
      line.content = std::string(text.substr(0, crlf ? newline - 1 : newline));
      line.ending = crlf ? "\r\n" : "\n";
      text.remove_prefix(newline + 1);
    }
    lines_.push_back(std::move(line));
  }
}

std::string_view ProfileText::Stripped(size_t index) const {
  std::string_view s = lines_[index].content;
  if (index == 0 && s.starts_with(kByteOrderMark)) s.remove_prefix(kByteOrderMark.size());
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

std::optional<std::string_view> ProfileText::SectionName(size_t index) const {
  const std::string_view s = Stripped(index);
  if (!s.starts_with('[')) return std::nullopt;
  const size_t close = s.rfind(']');
  if (close == std::string_view::npos || close == 0) return std::nullopt;
  return s.substr(1, close - 1);
}

std::optional<std::string_view> ProfileText::EntryKey(size_t index) const {
  const std::string_view s = Stripped(index);
  if (s.starts_with(';')) return std::nullopt;
  const size_t equals = s.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Trim(s.substr(0, equals));
}

std::optional<size_t> ProfileText::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(i);
    if (name && EqualsIgnoringCase(*name, section)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileText::Find(std::string_view section, std::string_view key) const {
  const auto heading = FindSection(section);
  if (!heading) return std::nullopt;
  for (size_t i = *heading + 1; i < lines_.size() && !SectionName(i); ++i) {
    const auto name = EntryKey(i);
    if (name && EqualsIgnoringCase(*name, key)) {
      const std::string& content = lines_[i].content;
      return content.substr(content.find('=') + 1);
    }
  }
  return std::nullopt;
}

std::string ProfileText::NewLineEnding() const {
  for (const Line& line : lines_) {
    if (!line.ending.empty()) return line.ending;
  }
  return "\n";
}

bool ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (section.empty() || key.empty() || HasLineBreakOrNul(section) || HasLineBreakOrNul(key) ||
      HasLineBreakOrNul(value) || section.find(']') != section.npos || key.find('=') != key.npos) {
    return false;
  }
  const std::string ending = NewLineEnding();
  const std::string entry = std::string(key) + "=" + std::string(value);
  const auto heading = FindSection(section);
  if (!heading) {
    if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = ending;
    lines_.push_back({"[" + std::string(section) + "]", ending});
    lines_.push_back({entry, ending});
    return true;
  }
  size_t last_entry = *heading;
  for (size_t i = *heading + 1; i < lines_.size() && !SectionName(i); ++i) {
    const auto name = EntryKey(i);
    if (!name) {
      // A key without '=' still belongs to the section's entries.
      const std::string_view s = Stripped(i);
      if (!Trim(s).empty() && !s.starts_with(';')) last_entry = i;
      continue;
    }
    if (EqualsIgnoringCase(*name, key)) {
      std::string& content = lines_[i].content;
      content = content.substr(0, content.find('=') + 1) + std::string(value);
      return true;
    }
    last_entry = i;
  }
  if (lines_[last_entry].ending.empty()) lines_[last_entry].ending = ending;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last_entry) + 1, Line{entry, ending});
  return true;
}

std::string ProfileText::text() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.content;
    out += line.ending;
  }
  return out;
}

}  // namespace velmora
