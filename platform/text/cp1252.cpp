/*
 * Converts between Windows-1252 bytes and UTF-8, with a Unicode value as the step between. Going
 * out, each byte is decoded through the 0x80..0x9F table and then encoded; coming in, a UTF-8
 * sequence is assembled, checked and looked up in the same table. The plain conversion to bytes
 * filters the result of the one that also reports unmappable characters, so both follow the same
 * decoding rules.
 */
#include "text/cp1252.h"

#include <array>
#include <cstdint>

namespace win::core {
namespace {

// 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t Decode1252(unsigned char c) {
  // Elsewhere a byte equals its Unicode value. 0x80 gives U+20AC, but 0x81 gives 0, which the
  // caller has to tell from a real NUL.
  return (c >= 0x80 && c < 0xA0) ? kHighControls[c - 0x80] : c;
}

void AppendUtf8(std::string& out, char32_t c) {
  const auto add = [&out](char32_t byte) { out += static_cast<char>(byte); };
  if (c < 0x80) {
    add(c);
  } else if (c < 0x800) {
    // U+00E9 becomes 0xC3 0xA9.
    add(0xC0 | (c >> 6)), add(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c < 0xE000) return;
    add(0xE0 | (c >> 12)), add(0x80 | ((c >> 6) & 0x3F)), add(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    add(0xF0 | (c >> 18)), add(0x80 | ((c >> 12) & 0x3F));
    add(0x80 | ((c >> 6) & 0x3F)), add(0x80 | (c & 0x3F));
  }
}

// -1 when the character has no place in the code page.
int Encode1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kHighControls[i] != 0 && kHighControls[i] == c) return 0x80 + i;
  return -1;
}

}  // namespace

std::string Cp1252ToUtf8(const std::string& text) {
  std::string out;
  // A hole decodes to 0 and is dropped; a NUL byte also decodes to 0 but is kept.
  for (unsigned char c : text)
    if (char32_t u = Decode1252(c); u != 0 || c == 0) AppendUtf8(out, u);
  return out;
}

std::u32string Utf8ToCp1252Characters(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                   : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {  // damaged: skip the byte
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    // A bad continuation costs only the lead byte, so in 0xC3 'A' the 'A' is still read.
    i += valid ? length : 1;
    if (!valid) continue;
    if (int b = Encode1252(c); b >= 0)
      out += static_cast<char32_t>(b);
    else if (c > 0xFF)
      out += c;
  }
  return out;
}

std::string UnicodeToUtf8(char32_t character) {
  std::string out;
  AppendUtf8(out, character);
  return out;
}

std::string Utf8ToCp1252(const std::string& text) {
  std::string out;
  for (char32_t c : Utf8ToCp1252Characters(text))
    if (c <= 0xFF) out += static_cast<char>(c);
  return out;
}

}  // namespace win::core
