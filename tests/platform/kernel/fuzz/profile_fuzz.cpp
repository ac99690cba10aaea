// Arbitrary bytes as a profile file, and an arbitrary key to write into it: nothing may crash,
// a written key reads back, every other key keeps its value, and writing twice changes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "kernel/profile_format.h"

namespace {

using namespace win::profile;

std::string Trimmed(std::string s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && blank(s[start])) ++start;
  return s.substr(start);
}

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckOtherKeysKept(const std::string& before, const std::string& after,
                        const std::string& section, const std::string& key) {
  std::optional<ParsedLine> header;
  LineReader lines(before);
  for (ParsedLine line; lines.Next(line);) {
    if (line.kind == LineKind::Section) header = line;
    if (line.kind != LineKind::Entry || !header) continue;
    if (NamesEqual(header->name, section) && NamesEqual(line.name, key)) continue;
    Require(FindValue(after, header->name, line.name) == FindValue(before, header->name, line.name));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(24);
  const std::string key = input.ConsumeRandomLengthString(24);
  const std::string value = input.ConsumeRandomLengthString(48);
  const std::string file = input.ConsumeRemainingBytesAsString();

  (void)FindValue(file, section, key);
  (void)ParseInt(value);
  if (!CanStore(section, key, value)) return 0;

  const std::string written = WithValue(file, section, key, value);
  Require(FindValue(written, section, key) == Trimmed(value));
  CheckOtherKeysKept(file, written, section, key);
  Require(WithValue(written, section, key, value) == written);
  return 0;
}
