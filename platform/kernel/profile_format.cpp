#include "kernel/profile_format.h"

#include <climits>
#include <cstddef>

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
    line.name = Trim(text.substr(0, close));
    return line;
  }
  if (!text.empty() && text.front() == ';') return line;
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return line;
  line.kind = LineKind::Entry;
  line.name = Trim(text.substr(0, equals));
  line.value = Trim(text.substr(equals + 1));
  return line;
}

// Where a key lives or would go: the section header's line, the entry's line (if any) and the
// line after which a new entry is appended.
struct Place {
  std::optional<std::size_t> section;
  std::optional<std::size_t> entry;
  std::size_t appendAfter = 0;
};

Place Locate(const std::vector<ParsedLine>& lines, std::string_view section,
             std::string_view key) {
  Place place;
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    if (lines[i].kind == LineKind::Section && NamesEqual(lines[i].name, section)) break;
  }
  if (i == lines.size()) return place;
  place.section = i;
  place.appendAfter = i;
  for (++i; i < lines.size() && lines[i].kind != LineKind::Section; ++i) {
    if (!Trim(lines[i].raw).empty()) place.appendAfter = i;
    if (!place.entry && lines[i].kind == LineKind::Entry && NamesEqual(lines[i].name, key)) {
      place.entry = i;
    }
  }
  return place;
}

void AppendLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append("\r\n");
}

std::string EntryLine(std::string_view key, std::string_view value) {
  std::string line(Trim(key));
  line += '=';
  line.append(value);
  return line;
}

}  // namespace

std::vector<ParsedLine> ParseLines(std::string_view text) {
  std::vector<ParsedLine> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    lines.push_back(Classify(raw));
  }
  return lines;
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

std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
  const std::vector<ParsedLine> lines = ParseLines(text);
  const Place place = Locate(lines, section, key);
  if (!place.entry) return std::nullopt;
  return std::string(lines[*place.entry].value);
}

bool CanStore(std::string_view section, std::string_view key, std::string_view value) {
  const auto hasLineBreak = [](std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
  };
  if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
  if (section.find(']') != std::string_view::npos) return false;
  const std::string_view name = Trim(key);
  if (name.empty() || name.find('=') != std::string_view::npos) return false;
  return name.front() != '[' && name.front() != ';';
}

std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
  const std::vector<ParsedLine> lines = ParseLines(text);
  const Place place = Locate(lines, section, key);
  std::string out;
  out.reserve(text.size() + key.size() + value.size() + section.size() + 16);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (place.entry && i == *place.entry) {
      AppendLine(out, EntryLine(key, value));
      continue;
    }
    AppendLine(out, lines[i].raw);
    if (place.section && !place.entry && i == place.appendAfter) {
      AppendLine(out, EntryLine(key, value));
    }
  }
  if (!place.section) {
    // A blank line keeps the new section apart from what came before, as people write them.
    if (!lines.empty() && !Trim(lines.back().raw).empty()) AppendLine(out, "");
    std::string header(1, '[');  // built by appending: g++ 12 -O3 misreads "[" + string
    header.append(Trim(section)).append(1, ']');
    AppendLine(out, header);
    AppendLine(out, EntryLine(key, value));
  }
  return out;
}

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
    if (number > static_cast<long long>(INT_MAX) + 1) number = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-number);
  return number > INT_MAX ? INT_MAX : static_cast<int>(number);
}

}  // namespace win::profile
