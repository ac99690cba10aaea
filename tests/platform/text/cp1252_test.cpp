// Typed and pasted UTF-8 on its way to Windows-1252: what the code page holds arrives as its
// byte, what it does not as a character above 0xFF for the field to refuse, nothing silently.
#include <gtest/gtest.h>

#include "text/cp1252.h"

namespace {

using win::core::Cp1252ToUtf8;
using win::core::Utf8ToCp1252;
using win::core::UnicodeToUtf8;
using win::core::Utf8ToCp1252Characters;

TEST(Cp1252Test, EveryCharacterArrivesAsItsByteOrAsOneTheFieldMustRefuse) {
  struct Case {
    const char* utf8;
    std::u32string characters;
  } cases[] = {
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xE6\x9D\xB1\xE4\xBA\xAC ok",  // Ivan, Tokyo
       {0x418, 0x432, 0x430, 0x43D, ' ', 0x6771, 0x4EAC, ' ', 'o', 'k'}},
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA",  // Lodz: L with stroke has no place, the rest has
       {0x141, 0xF3, 'd', 0x17A}},
      {"\xE2\x82\xAC\xE2\x80\xA6\xC5\xB8", {0x80, 0x85, 0x9F}},  // euro, ellipsis, Y diaeresis
      {"\xF0\x9F\x98\x80!", {0x1F600, '!'}},                       // outside the basic plane
      {"a\xC2\x85" "b", {'a', 'b'}},                                // a C1 control: no text
      {"a\xFF\xC3(b\xE2\x82", {'a', '(', 'b'}},                     // damaged bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToCp1252Characters(c.utf8), c.characters);
  }
  EXPECT_EQ(Utf8ToCp1252("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xE6\x9D\xB1\xE4\xBA\xAC ok"), "  ok");
}

TEST(Cp1252Test, EveryByteTheCodePageHoldsGoesThereAndBack) {
  for (int b = 0x20; b <= 0xFF; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const bool hole = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    SCOPED_TRACE(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(byte)), hole ? "" : byte);
  }
}

TEST(Cp1252Test, AUnicodeValueIsWrittenAsItsUtf8AndReadBackAsTheSameCharacter) {
  struct Case {
    char32_t character;
    const char* utf8;
    char32_t readBack;  // Windows-1252 where the code page holds it
  } cases[] = {
      {'A', "A", 'A'},
      {0xE9, "\xC3\xA9", 0xE9},
      {0x20AC, "\xE2\x82\xAC", 0x80},
      {0x418, "\xD0\x98", 0x418},
      {0xFFFD, "\xEF\xBF\xBD", 0xFFFD},
      {0x1F600, "\xF0\x9F\x98\x80", 0x1F600},
      {0x10FFFF, "\xF4\x8F\xBF\xBF", 0x10FFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.character));
    EXPECT_EQ(UnicodeToUtf8(c.character), c.utf8);
    EXPECT_EQ(Utf8ToCp1252Characters(UnicodeToUtf8(c.character)), std::u32string(1, c.readBack));
  }
  for (char32_t none : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}})
    EXPECT_EQ(UnicodeToUtf8(none), "") << static_cast<unsigned>(none);
}

}  // namespace
