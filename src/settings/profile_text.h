// The text of a profile (INI) file held in memory, looked up and edited the way
// the Windows profile functions do it. Owns its copy of the text; not
// thread-safe; operations never fail on odd input, they only find less.
//
// The format: lines end with LF or CRLF; a line whose first non-blank character
// is '[' and that holds a ']' later heads the section named between them; a
// line holding '=' is an entry, its key the trimmed text before the first '='
// and its raw value the text after it; lines starting with ';' are comments.
// Section and key names are compared without regard to ASCII letter case, and
// only the first section of a name and the first entry of a key in it count.
// A UTF-8 byte-order mark at the start is skipped and kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class ProfileText {
 public:
  ProfileText() = default;
  explicit ProfileText(std::string_view text);

  // The raw value stored for the key (uncleaned), or nothing when the section
  // or the key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  // Stores value for the key. An existing entry keeps everything up to its '='
  // and gets the new value; a new entry goes after the last entry of its
  // section (or right after the heading); a new section goes to the end. Every
  // other byte stays as it was; new lines take the file's line ending (LF for
  // an empty file). Refuses (false, nothing changed) names or values that
  // could not be read back as written: an empty name, a line break or NUL
  // anywhere, '=' in a key or ']' in a section name.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // The whole text, byte for byte as read apart from the edits made.
  std::string text() const;

 private:
  struct Line {
    std::string content;  // without its line ending
    std::string ending;   // "\n", "\r\n" or "" for a last line without one
  };

  // The section heading's name when the line is one.
  std::optional<std::string_view> SectionName(size_t index) const;
  // The key when the line is an entry.
  std::optional<std::string_view> EntryKey(size_t index) const;
  // The first heading of the section, or nothing.
  std::optional<size_t> FindSection(std::string_view section) const;
  // The line's content without a leading byte-order mark and blanks.
  std::string_view Stripped(size_t index) const;
  std::string NewLineEnding() const;

  std::vector<Line> lines_;
};

}  // namespace velmora
