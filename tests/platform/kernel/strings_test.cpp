/*
 * Pins down the string helpers and the printf-like formatter at their edges: null pointers, sizes
 * that include the terminator, padding, unknown conversions and the output limit. The formatter
 * tests mostly go through a variadic helper that also checks the returned length.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>

#include "win/kernel.h"

namespace {

using namespace win;

TEST(StringsTest, CopyAppendCompareAndLength) {
  char buffer[16] = "#############";
  EXPECT_EQ(lstrcpy(buffer, "Bemaze"), buffer);
  EXPECT_STREQ(lstrcat(buffer, "\\BOARD"), "Bemaze\\BOARD");
  EXPECT_EQ(lstrlen(buffer), 12);
  EXPECT_STREQ(lstrcpyn(buffer, "Fourteen chars", 6), "Fourt") << "size counts the NUL";
  EXPECT_STREQ(lstrcpyn(buffer, "ab", 6), "ab");
  EXPECT_LT(lstrcmp("Ann", "Bob"), 0);
  EXPECT_GT(lstrcmp("Ann", "An"), 0);
  EXPECT_EQ(lstrcmp("Ann", "Ann"), 0);
  // 0xE9 is 233 unsigned and sorts after 'e' (101); as a signed char it would be -23 and sort
  // before it.
  EXPECT_GT(lstrcmp("\xE9", "e"), 0) << "bytes compare unsigned (Windows-1252 letters)";
}

TEST(StringsTest, NullPointersReadAsEmptyAndAreNeverWritten) {
  char buffer[4] = "abc";
  EXPECT_EQ(lstrlen(nullptr), 0);
  EXPECT_STREQ(lstrcpy(buffer, nullptr), "");
  EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
  EXPECT_EQ(lstrcat(nullptr, "x"), nullptr);
  EXPECT_EQ(lstrcmp(nullptr, ""), 0);
  char kept[4] = "abc";
  lstrcpyn(kept, "xyz", 0);
  EXPECT_STREQ(kept, "abc");
}

// Forwards its arguments as a va_list. The buffer is larger than the output limit, and arguments
// must have the types that the format names.
std::string Format(const char* format, ...) {
  char out[WSPRINTF_LIMIT + 64];
  std::va_list arguments;
  va_start(arguments, format);
  const int length = wvsprintf(out, format, arguments);
  va_end(arguments);
  EXPECT_EQ(length, lstrlen(out));
  return out;
}

TEST(WsprintfTest, Conversions) {
  EXPECT_EQ(Format("%d", 151), "151");
  EXPECT_EQ(Format("Error %d creating %s.", 13, "/x/BOARD4.HOF"), "Error 13 creating /x/BOARD4.HOF.");
  EXPECT_EQ(Format("%d|%i|%ld", -42, 0, -2147483647 - 1), "-42|0|-2147483648");
  EXPECT_EQ(Format("%u %x %X", 4000000000u, 0xBEEFu, 0xBEEFu), "4000000000 beef BEEF");
  EXPECT_EQ(Format("%c%c%%", 'o', 'k'), "ok%");
  EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
}

TEST(WsprintfTest, WidthAndFlags) {
  EXPECT_EQ(Format("[%5d]", 42), "[   42]");
  EXPECT_EQ(Format("[%-5d]", 42), "[42   ]");
  // The sign counts towards the width and comes before the zeros: one sign, two zeros and two
  // digits make five.
  EXPECT_EQ(Format("[%05d]", -42), "[-0042]");
  EXPECT_EQ(Format("[%03u]", 7u), "[007]");
  EXPECT_EQ(Format("[%-04x]", 0xAu), "[a   ]") << "'-' wins over '0'";
  EXPECT_EQ(Format("[%6s|%-6s]", "ab", "cd"), "[    ab|cd    ]");
  EXPECT_EQ(Format("[%04s]", "ab"), "[  ab]") << "texts pad with blanks";
  EXPECT_EQ(Format("[%1d]", 12345), "[12345]") << "a width never cuts";
}

TEST(WsprintfTest, UnknownConversionsStandAsWrittenAndTakeNoArgument) {
  // Had %q consumed an argument, %d would have nothing left to read; getting 5 shows that it did
  // not.
  EXPECT_EQ(Format("%q %d", 5), "%q 5");
  EXPECT_EQ(Format("%f|%d", 9), "%f|9");
  EXPECT_EQ(Format("trailing %"), "trailing %");
  EXPECT_EQ(Format("trailing %-0"), "trailing %-0");
}

TEST(WsprintfTest, OutputStopsAt1024BytesWithTheNul) {
  const std::string longName(2000, 'n');
  char out[WSPRINTF_LIMIT + 64];
  // The filler past the limit reveals a write that goes too far.
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(wsprintf(out, "%s!", longName.c_str()), WSPRINTF_LIMIT - 1);
  EXPECT_EQ(out[WSPRINTF_LIMIT - 1], '\0');
  EXPECT_EQ(out[WSPRINTF_LIMIT], '#') << "nothing past the limit is touched";
  // Padding is held to the same limit as text, so a width of 5000 still returns 1023.
  EXPECT_EQ(wsprintf(out, "%5000d", 1), WSPRINTF_LIMIT - 1);
}

}  // namespace
