// The profile file format, bytes in and bytes out, with no file system: kept pure so that it can
// be fuzzed on its own.
//
// A file is lines ending in "\n" or "\r\n". "[name]" starts a section, "key=value" is an entry,
// a line starting with ";" is a comment; blanks (space, tab) around names and values are not
// part of them. Names compare without regard to case (ASCII letters). Only the first section of
// a name and the first entry of a key in it count.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win::profile {

enum class LineKind { Section, Entry, Other };

struct ParsedLine {
  std::string_view raw;   // the line without its end ("\n" or "\r\n")
  LineKind kind = LineKind::Other;
  std::string_view name;  // section name or key, trimmed
  std::string_view value; // entry value, trimmed
};

std::vector<ParsedLine> ParseLines(std::string_view text);

bool NamesEqual(std::string_view a, std::string_view b);

// The value of the key in the section, or nothing when either is missing.
std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// False for what a line of the file cannot keep: a line break anywhere, "]" in the section, an
// empty key or one holding "=" or starting like a section or a comment.
bool CanStore(std::string_view section, std::string_view key, std::string_view value);

// The file with the key set to value: the entry is replaced in place, or appended after the
// last line of its section, or a new section is appended at the end. Every other line is kept
// as it was; all lines are written with "\r\n". Requires CanStore.
std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value);

// The decimal number at the start of a value, with an optional "-"; 0 when there is none.
// Saturates instead of overflowing.
int ParseInt(std::string_view value);

}  // namespace win::profile
