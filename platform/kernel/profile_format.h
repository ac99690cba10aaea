// The profile file format, bytes in and bytes out, with no file system: kept pure so that it can
// be fuzzed on its own.
//
// A file is lines ending in "\r\n", "\n" or "\r". "[name]" starts a section, "key=value" is an
// entry, a line starting with ";" is a comment; blanks (space, tab) around names and values are
// not part of them. Names compare without regard to case (ASCII letters). Only the first
// section of a name and the first entry of a key in it count. Every function here takes time
// linear in the text and keeps no copy of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win::profile {

enum class LineKind { Section, Entry, Other };

struct ParsedLine {
  std::string_view raw;   // the line without its end
  LineKind kind = LineKind::Other;
  std::string_view name;  // section name or key, trimmed
  std::string_view value; // entry value, trimmed
};

// The lines of a text one at a time.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : rest_(text) {}
  bool Next(ParsedLine& line);
  // The next line without its end, not classified.
  bool NextRaw(std::string_view& raw);
  // Where the next line starts, as an offset into the text given.
  std::size_t Offset(std::string_view text) const {
    return static_cast<std::size_t>(rest_.data() - text.data());
  }

 private:
  std::string_view rest_;
  // The next CR and the next LF found (the text's end for none), each searched for again only
  // once the lines have passed it: the whole text is scanned once for each, whatever its line
  // ends, with memchr rather than a test per byte.
  const char* nextCr_ = nullptr;
  const char* nextLf_ = nullptr;
};

bool NamesEqual(std::string_view a, std::string_view b);

// The body of the first section of that name: the text from the line after its header to the
// next section's header. Nothing when there is no such section.
std::optional<std::string_view> SectionBody(std::string_view text, std::string_view section);

// The value of the first entry of the key in a section's body.
std::optional<std::string> ValueInBody(std::string_view body, std::string_view key);

// The value of the key in the section, or nothing when either is missing.
std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// False for what a line of the file cannot keep: a line break anywhere, "]" in the section, an
// empty key or one holding "=" or starting like a section or a comment.
bool CanStore(std::string_view section, std::string_view key, std::string_view value);

struct KeyValue {
  std::string_view key;
  std::string_view value;
  bool onlyWhenMissing = false;  // an entry of the key already there stays as it is
};

// The file with each key set to its value, as if WithValue were applied to each in turn, in
// one pass: an entry is replaced in place (unless the key is only to be added where missing), or
// appended after the last line of its section, or a new section is appended at the end. Every
// other line is kept as it was; all lines are written with "\r\n". Requires CanStore for each.
std::string WithValues(std::string_view text, std::string_view section,
                       const std::vector<KeyValue>& entries);
std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value);

// The decimal number at the start of a value, with an optional "-"; 0 when there is none.
// Saturates instead of overflowing.
int ParseInt(std::string_view value);

}  // namespace win::profile
