// Hall of Fame files as bytes, for tests that hand the program a file or read back the one it
// saved: the magic byte 0x7E, a count byte, then records of 19 bytes each: 15 name bytes
// (Windows-1252, a shorter name padded with NULs), the lapses and the seconds (each 16 bits,
// signed, little-endian).
//
//   WriteConfigFile("BOARD4.HOF", HofFileBytes(1, {{"Old", 9, 99}}));
//   EXPECT_EQ(ParseHofFile(saved).rows, (std::vector<HofRow>{{"Ann", 3, 42}}));
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

inline constexpr std::size_t HofHeaderSize = 2;
inline constexpr std::size_t HofNameSize = 15;
inline constexpr std::size_t HofRecordSize = HofNameSize + 4;

// One record. Written, the name is the field's bytes as given (leftovers after a NUL
// included), cut or padded with NULs to 15; read back, it is the name as the program takes
// it: up to its NUL or the field's end.
struct HofRow {
  std::string name;
  int lapses = 0;
  int seconds = 0;

  bool operator==(const HofRow&) const = default;
};

// Failure messages show a row as {"name", lapses, seconds}, bytes that are no ASCII as \xNN.
inline void PrintTo(const HofRow& row, std::ostream* out) {
  *out << "{\"";
  for (const char c : row.name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      *out << c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      *out << escaped;
    }
  }
  *out << "\", " << row.lapses << ", " << row.seconds << "}";
}

inline std::string HofRowBytes(const HofRow& row) {
  std::string bytes = row.name.substr(0, HofNameSize);
  bytes.resize(HofNameSize, '\0');
  for (const int value : {row.lapses, row.seconds}) {
    const auto word = static_cast<std::uint16_t>(value);
    bytes += static_cast<char>(word & 0xFF);
    bytes += static_cast<char>(word >> 8);
  }
  return bytes;
}

// The magic, `countByte` (which need not match the records: damaged files are made this way),
// and the records.
inline std::string HofFileBytes(int countByte, const std::vector<HofRow>& rows) {
  std::string bytes = {'\x7E', static_cast<char>(countByte)};
  for (const HofRow& row : rows) bytes += HofRowBytes(row);
  return bytes;
}

struct HofContents {
  int magic = -1;      // -1: the file is too short to hold it
  int countByte = -1;  // 0 to 255; -1: the file is too short to hold it
  std::vector<HofRow> rows;  // every whole record after the header, whatever the count byte says
};

// What a file holds, read as the format has it; a part record at the end is left out.
inline HofContents ParseHofFile(std::string_view bytes) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const auto word = [&](std::size_t k) { return static_cast<std::int16_t>(at(k) | at(k + 1) << 8); };
  HofContents contents;
  if (bytes.size() >= 1) contents.magic = at(0);
  if (bytes.size() >= 2) contents.countByte = at(1);
  for (std::size_t k = HofHeaderSize; k + HofRecordSize <= bytes.size(); k += HofRecordSize) {
    const std::string_view field = bytes.substr(k, HofNameSize);
    contents.rows.push_back({std::string(field.substr(0, field.find('\0'))), word(k + HofNameSize),
                             word(k + HofNameSize + 2)});
  }
  return contents;
}
inline HofContents ParseHofFile(const std::vector<std::uint8_t>& bytes) {
  return ParseHofFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace testsupport
