// The Hall of Fame bytes the tests hand the program and read back, against the format's bytes
// written out one by one.
#include "support/hof_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {
namespace {

TEST(HofBytes, BuildsTheMagicTheCountByteAndNineteenBytesARecord) {
  const std::string expected = std::string("\x7E\x02", 2) + "Ann" + std::string(12, '\0') +
                               std::string("\x03\x00\x2A\x00", 4) + "ABCDEFGHIJKLMNO" +
                               std::string("\xFD\xFF\xFF\x7F", 4);
  // The second name is cut to its field; -3 and 32767 as 16-bit words.
  EXPECT_EQ(HofFileBytes(2, {{"Ann", 3, 42}, {"ABCDEFGHIJKLMNOP", -3, 32767}}), expected);
}

TEST(HofBytes, ReadsNamesToTheirNulSignedWordsAndOnlyWholeRecords) {
  const std::string file =
      HofFileBytes(200, {{std::string("Ann\0left", 8), -1, 256}, {"ABCDEFGHIJKLMNO", 4, 5}}) +
      HofRowBytes({"Part", 1, 1}).substr(0, 18);
  const HofContents contents = ParseHofFile(file);
  EXPECT_EQ(contents.magic, 0x7E);
  EXPECT_EQ(contents.countByte, 200);
  EXPECT_EQ(contents.rows, (std::vector<HofRow>{{"Ann", -1, 256}, {"ABCDEFGHIJKLMNO", 4, 5}}));

  const std::vector<std::uint8_t> lone = {0x7F};
  const HofContents header = ParseHofFile(lone);
  EXPECT_EQ(header.magic, 0x7F);
  EXPECT_EQ(header.countByte, -1);
  EXPECT_TRUE(header.rows.empty());
  EXPECT_EQ(ParseHofFile("").magic, -1);
}

}  // namespace
}  // namespace testsupport
