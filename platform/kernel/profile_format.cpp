/*
 * Reads and rewrites settings text made of [section] headers, key=value entries and ';' comments,
 * all in memory. LineReader cuts the text into raw lines, and Classify gives each its kind, name
 * and value. A lookup narrows the text to one section's body, then scans that for the key. Writing
 * goes over the text twice: the first pass finds where the keys stand or belong, the second copies
 * the lines and puts the new values in. Lines the change does not concern keep their content,
 * though their endings become CR LF.
 */
#include "kernel/profile_format.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

namespace win::profile {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

ParsedLine Classify(std::string_view raw) {
  ParsedLine line;
  line.raw = raw;
  std::string_view text = Trim(raw);
  if (!text.empty() && text.front() == '[') {
    text.remove_prefix(1);
    const std::size_t close = text.find(']');
    line.kind = LineKind::Section;
    // Without a closing bracket close is npos and the name runs to the end of the line, so "[Main"
    // and "[ Main ]" both name "Main".
    line.name = Trim(text.substr(0, close));
    return line;
  }
  // Tested before the search for '=', so that ";a=1" stays a comment and is not taken for an
  // entry.
  if (!text.empty() && text.front() == ';') return line;
  // The first '=' divides the line, so "a=b=c" is the key "a" with the value "b=c".
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return line;
  line.kind = LineKind::Entry;
  line.name = Trim(text.substr(0, equals));
  line.value = Trim(text.substr(equals + 1));
  return line;
}

void AppendLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append("\r\n");
}

void AppendEntry(std::string& out, std::string_view key, std::string_view value) {
  out.append(Trim(key));
  out += '=';
  out.append(value);
  out.append("\r\n");
}

// The keys to set, each once: a key given twice takes its last value and spelling, as writing
// them in turn would leave it.
struct KeyToSet {
  KeyValue last;
  bool found = false;
  std::size_t line = 0;  // the entry's line in the section, when found
};

// For a=1, b=2, A=3 the result is A=3, b=2: the later entry takes the earlier one's place in the
// order.
std::vector<KeyToSet> DistinctKeys(const std::vector<KeyValue>& entries) {
  std::vector<KeyToSet> keys;
  for (const KeyValue& entry : entries) {
    bool known = false;
    for (KeyToSet& key : keys) {
      if (NamesEqual(key.last.key, entry.key)) {
        key.last = entry;
        known = true;
        break;
      }
    }
    if (!known) keys.push_back({entry});
  }
  return keys;
}

// Where the keys live or would go: the section header's line, the line after which new entries
// are appended, whether the text's last line holds anything, and the size of the text with
// every line ended by CR LF.
struct Places {
  std::optional<std::size_t> section;
  std::size_t appendAfter = 0;
  bool lastLineBlank = true;
  std::size_t sizeInCrLf = 0;
};

Places Locate(std::string_view text, std::string_view section, std::vector<KeyToSet>& keys) {
  Places places;
  LineReader reader(text);
  ParsedLine line;
  bool inSection = false;
  for (std::size_t i = 0; reader.Next(line); ++i) {
    places.sizeInCrLf += line.raw.size() + 2;
    places.lastLineBlank = Trim(line.raw).empty();
    if (line.kind == LineKind::Section) {
      // Only the first section of that name is used, as in SectionBody; a later one with the same
      // name is left alone.
      inSection = !places.section && NamesEqual(line.name, section);
      if (inSection) {
        places.section = i;
        // Until a line with content follows, new entries go right below the header.
        places.appendAfter = i;
      }
      continue;
    }
    if (!inSection) continue;
    if (!places.lastLineBlank) places.appendAfter = i;
    if (line.kind != LineKind::Entry) continue;
    for (KeyToSet& key : keys) {
      // The first line with the key is the one replaced, because ValueInBody reads the first too;
      // repeats further down stay as they are.
      if (!key.found && NamesEqual(line.name, key.last.key)) {
        key.found = true;
        key.line = i;
        break;
      }
    }
  }
  return places;
}

// The first c at or after from (end when there is none), kept in found until the reading
// passes it.
const char* NextOf(char c, const char*& found, const char* from, const char* end) {
  // Keeping the last hit spares a search per line: in a file with only LF endings, the one search
  // for CR runs to the end and is not repeated.
  if (found == nullptr || found < from) {
    const void* at = std::memchr(from, c, static_cast<std::size_t>(end - from));
    found = at != nullptr ? static_cast<const char*>(at) : end;
  }
  return found;
}

}  // namespace

bool LineReader::NextRaw(std::string_view& raw) {
  // Text ending in a line break gives no extra empty line after it.
  if (rest_.empty()) return false;
  const char* const from = rest_.data();
  const char* const end = from + rest_.size();
  const char* const stop =
      std::min(NextOf('\r', nextCr_, from, end), NextOf('\n', nextLf_, from, end));
  raw = std::string_view(from, static_cast<std::size_t>(stop - from));
  if (stop == end) {
    rest_.remove_prefix(rest_.size());  // keeps its place at the end, for Offset
  } else {
    // CR LF is one break; a lone CR or a lone LF also ends a line.
    const bool crlf = *stop == '\r' && stop + 1 < end && stop[1] == '\n';
    rest_.remove_prefix(raw.size() + (crlf ? 2 : 1));
  }
  return true;
}

bool LineReader::Next(ParsedLine& line) {
  std::string_view raw;
  if (!NextRaw(raw)) return false;
  line = Classify(raw);
  return true;
}

bool NamesEqual(std::string_view a, std::string_view b) {
  a = Trim(a);
  b = Trim(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// The result is a view into text and lives no longer than it. A section with nothing under its
// header gives an empty view, and nothing is returned only when the header is missing.
std::optional<std::string_view> SectionBody(std::string_view text, std::string_view section) {
  LineReader reader(text);
  ParsedLine line;
  std::optional<std::size_t> start;
  std::size_t lineStart = 0;
  while (reader.Next(line)) {
    const std::size_t next = reader.Offset(text);
    if (line.kind == LineKind::Section) {
      // Any next header ends the body, which stops at the start of that header's line.
      if (start) return text.substr(*start, lineStart - *start);
      if (NamesEqual(line.name, section)) start = next;
    }
    lineStart = next;
  }
  if (!start) return std::nullopt;
  return text.substr(*start);
}

std::optional<std::string> ValueInBody(std::string_view body, std::string_view key) {
  LineReader reader(body);
  ParsedLine line;
  while (reader.Next(line)) {
    // An entry with nothing after '=' gives an empty string, which differs from a missing key.
    if (line.kind == LineKind::Entry && NamesEqual(line.name, key)) return std::string(line.value);
  }
  return std::nullopt;
}

std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
  const std::optional<std::string_view> body = SectionBody(text, section);
  if (!body) return std::nullopt;
  return ValueInBody(*body, key);
}

// Refuses what would not read back as the same entry: a line break would start another line, and a
// ']' would end the section's name early.
bool CanStore(std::string_view section, std::string_view key, std::string_view value) {
  const auto hasLineBreak = [](std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
  };
  if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
  if (section.find(']') != std::string_view::npos) return false;
  const std::string_view name = Trim(key);
  if (name.empty() || name.find('=') != std::string_view::npos) return false;
  // Such a first character would make Classify take the line for a header or a comment.
  return name.front() != '[' && name.front() != ';';
}

std::string WithValues(std::string_view text, std::string_view section,
                       const std::vector<KeyValue>& entries) {
  std::vector<KeyToSet> keys = DistinctKeys(entries);
  // The line numbers found here hold in the loop below because both passes cut lines with NextRaw.
  const Places places = Locate(text, section, keys);
  // Room for the text with every line end made CR LF and the new lines, so that a big file is
  // built without growing (which would hold two copies of it for a moment).
  std::size_t room = places.sizeInCrLf + section.size() + 8;
  // Each new entry needs three characters beyond key and value, for '=' and CR LF; the 8 above
  // covers the brackets, their line end and a blank line.
  for (const KeyToSet& key : keys) room += key.last.key.size() + key.last.value.size() + 4;
  std::string out;
  out.reserve(room);
  const auto appendNewKeys = [&] {
    for (const KeyToSet& key : keys)
      if (!key.found) AppendEntry(out, key.last.key, key.last.value);
  };
  LineReader reader(text);
  std::string_view raw;
  for (std::size_t i = 0; reader.NextRaw(raw); ++i) {
    bool replaced = false;
    for (const KeyToSet& key : keys) {
      // A key that is present but marked onlyWhenMissing matches nothing here, so its old line is
      // copied.
      if (key.found && key.line == i && !key.last.onlyWhenMissing) {
        AppendEntry(out, key.last.key, key.last.value);
        replaced = true;
        break;
      }
    }
    if (!replaced) AppendLine(out, raw);
    if (places.section && i == places.appendAfter) appendNewKeys();
  }
  // With no keys to set, a missing section is not created.
  if (!places.section && !keys.empty()) {
    // A blank line keeps the new section apart from what came before, as people write them.
    if (!places.lastLineBlank) AppendLine(out, "");
    out += '[';
    out.append(Trim(section));
    out.append("]\r\n");
    appendNewKeys();
  }
  return out;
}

std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
  return WithValues(text, section, {{key, value}});
}

// Reads leading digits and stops at the first other character: "12px" gives 12, and "px" or an
// empty value gives 0.
int ParseInt(std::string_view value) {
  value = Trim(value);
  bool negative = false;
  if (!value.empty() && value.front() == '-') {
    negative = true;
    value.remove_prefix(1);
  }
  long long number = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    // Held at 2147483648 so that long digit strings cannot overflow; negated, that is exactly
    // INT_MIN, while a positive value is cut to INT_MAX below.
    if (number > static_cast<long long>(INT_MAX) + 1) number = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-number);
  return number > INT_MAX ? INT_MAX : static_cast<int>(number);
}

}  // namespace win::profile
