/*
 * Holds the remark strings to the code that picks among them. The id returned by ChooseVerdict is
 * used directly as a key into StringTable(), so table and chooser have to change together. The
 * tests walk the table afresh and share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/verdict.h"
#include "resources/string_table.h"

namespace {

const char* RemarkText(unsigned id) {
  for (const auto& entry : StringTable())
    if (entry.id == id) return entry.text;
  return nullptr;
}

TEST(RemarkStringsTest, HoldsExactlyTheRemarkIds) {
  const std::vector<unsigned> expected = {
      1000, 1001, 1010, 1011, 1012, 1020, 1021, 1030, 1031, 1032, 1040, 1041, 1042, 1050,
      1051, 1052, 1060, 1061, 1062, 1070, 1071, 1072, 1080, 1081, 1082, 1090, 1091, 1092,
      1101, 1102, 1111, 1112, 1121, 1122, 1131, 1132, 1141, 1142, 1151, 1152, 1162};
  std::vector<unsigned> ids;
  for (const auto& entry : StringTable()) ids.push_back(entry.id);
  // Sorting makes the table's own order irrelevant. Duplicates are kept, so an id entered twice
  // fails as surely as a missing one.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, expected);
}

TEST(RemarkStringsTest, EveryVerdictHasItsText) {
  // Runs through 18 lapse counts on 3 boards, 54 verdicts in all.
  for (std::int16_t lapses = 0; lapses <= 17; ++lapses)
    for (std::int16_t board = 0; board <= 2; ++board)
      EXPECT_NE(RemarkText(ChooseVerdict(lapses, board)), nullptr)
          << lapses << " lapses, board index " << board;
}

TEST(RemarkStringsTest, TextsAreKeptToTheByte) {
  const struct {
    unsigned id;
    std::string_view text;
  } cases[] = {
      {1000,
       "You have an excellent memory,\nbut just wait till you play \nmy next level. You won't "
       "\nstand a chance!"},
      {1050, "What ? Are you asleep? \n    WAKE UP!"},
      {1070, "Oh, if I only had a 2x2 board \n  for you to play!"},
      {1151, "You're way out of your leaque. \nYou'd better try the 4x4 board."},
      {1162, "You're way out of your leaque. \nYou'd better try the 6x6 board."},
  };
  for (const auto& c : cases) {
    const char* text = RemarkText(c.id);
    ASSERT_NE(text, nullptr) << c.id;
    // The spaces around line breaks count as well. The views compare contents, where two char
    // pointers would compare addresses.
    EXPECT_EQ(std::string_view(text), c.text) << c.id;
  }
}

TEST(RemarkStringsTest, TheLongestTextFitsTheReportBuffer) {
  std::size_t longest = 0;
  for (const auto& entry : StringTable()) longest = std::max(longest, std::strlen(entry.text));
  // An exact length, not an upper bound, so any change of the longest text shows up here. strlen
  // leaves out the terminating zero: holding this text takes 102 bytes.
  EXPECT_EQ(longest, 101u);
}

}  // namespace
