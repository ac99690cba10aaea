// The ranking rule: fewer lapses first, then fewer seconds, the newer of two equal results
// first; a full table drops its last entry, and a result worse than all five is dropped.
#include "halloffame/endings_fixture.h"

namespace endingstest {
namespace {

using Result = std::pair<int, int>;  // lapses, seconds

// Rank cases go through the table as pairs: this function fills a table from them,
// PlaceHallOfFameResult inserts the offered result, and ResultsOf turns the table back into pairs
// to compare. The pairs are stored as given, without ranking, so they must already be in order and
// be at most five. The record tests further down go through RecordHallOfFameResult instead, with
// its file and its dialogs.
HallOfFameTable TableOf(const std::vector<Result>& results) {
  HallOfFameTable table{};
  for (const Result& r : results) {
    HallOfFameEntry& e = table.entries[table.entryCount++];
    e.lapses = static_cast<std::int16_t>(r.first);
    e.seconds = static_cast<std::int16_t>(r.second);
  }
  return table;
}

// Reads only the first entryCount entries, so a wrong count shows up as a list of the wrong
// length.
std::vector<Result> ResultsOf(const HallOfFameTable& table) {
  std::vector<Result> results;
  for (int k = 0; k < table.entryCount; ++k)
    results.emplace_back(int{table.entries[k].lapses}, int{table.entries[k].seconds});
  return results;
}

struct RankCase {
  std::vector<Result> before;
  Result offered;
  // Zero-based, so 4 is the last of the five places.
  int place;  // -1: dropped
  std::vector<Result> after;
};

TEST(HallOfFameRanking, PlacesAResultByLapsesThenSecondsNewerFirst) {
  const std::vector<Result> three = {{2, 100}, {2, 150}, {5, 40}};
  const std::vector<Result> full = {{1, 50}, {2, 60}, {3, 70}, {4, 100}, {4, 200}};
  // Offering {2, 150} to three passes {2, 100} but stops at its equal, which gives place 1. {9, 0}
  // goes last because its 0 seconds cannot make up for 9 lapses. In the full table {4, 200} takes
  // place 4 from its equal, while {4, 201} is one second too slow and is dropped.
  const RankCase cases[] = {
      {{}, {7, 300}, 0, {{7, 300}}},
      {three, {2, 150}, 1, {{2, 100}, {2, 150}, {2, 150}, {5, 40}}},
      {three, {3, 10}, 2, {{2, 100}, {2, 150}, {3, 10}, {5, 40}}},
      {three, {1, 999}, 0, {{1, 999}, {2, 100}, {2, 150}, {5, 40}}},
      {three, {9, 0}, 3, {{2, 100}, {2, 150}, {5, 40}, {9, 0}}},
      {full, {4, 200}, 4, {{1, 50}, {2, 60}, {3, 70}, {4, 100}, {4, 200}}},
      {full, {0, 1}, 0, {{0, 1}, {1, 50}, {2, 60}, {3, 70}, {4, 100}}},
      {full, {4, 201}, -1, full},
      {full, {5, 0}, -1, full},
  };
  for (const RankCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.before) + " + " + ::testing::PrintToString(c.offered));
    HallOfFameTable table = TableOf(c.before);
    const HallOfFameTable untouched = table;

    const int place = PlaceHallOfFameResult(table, static_cast<std::int16_t>(c.offered.first),
                                            static_cast<std::int16_t>(c.offered.second));

    EXPECT_EQ(place, c.place);
    EXPECT_EQ(ResultsOf(table), c.after);
    EXPECT_EQ(table.changed, place >= 0);
    if (place < 0) {
      // Compares the whole table, not just the results, so a dropped result may not touch names,
      // count or flags either.
      EXPECT_EQ(std::memcmp(&table, &untouched, sizeof table), 0);
    }
  }
}

TEST(HallOfFameRanking, EntriesBelowTheNewPlaceKeepTheirNames) {
  HallOfFameTable table = TableOf({{1, 50}, {2, 60}});
  std::strcpy(table.entries[0].name, "Ann");
  std::strcpy(table.entries[1].name, "Bob");
  // The offered result equals the first entry and goes ahead of it, so both names move down one
  // place. The call takes no name; filling in the new entry's is left to the caller.
  ASSERT_EQ(PlaceHallOfFameResult(table, 1, 50), 0);
  EXPECT_STREQ(table.entries[1].name, "Ann");
  EXPECT_STREQ(table.entries[2].name, "Bob");
}

class HallOfFameRecordTest : public EndingsTest {};

// A dialog would wait for a step that never comes and fail the test.
TEST_F(HallOfFameRecordTest, AResultThatDoesNotRankIsDroppedWithoutADialog) {
  // All five places hold 1 lapse and 10 seconds, so the table is full and its worst result is
  // known.
  const std::string file = HofFileBytes(5, std::vector<HofRow>(5, {"Pat", 1, 10}));
  WriteConfigFile("BOARD4.HOF", file);
  Start();

  RecordHallOfFameResult("Ann", 0, 1, 11);  // one second behind the worst

  // Nothing loaded the table beforehand, so the call had to read the file itself before it could
  // rank the result.
  EXPECT_TRUE(hallOfFame[0].loaded);
  EXPECT_FALSE(hallOfFame[0].changed);
  EXPECT_EQ(AnyHallOfFameChanged(), 0);
  EXPECT_EQ(hallOfFame[0].entryCount, 5);
}

TEST_F(HallOfFameRecordTest, AClearedNameIsStoredEmpty) {
  Start();
  // A starting value other than "" tells an empty name cell from a step that did not run.
  std::string shownName = "unset";
  // Delete leaves NEW_NAME open, so Return needs a step of its own; the third step is for HOF.
  WhileModal({[this] { PressKey(win::VK_DELETE); },  // the whole name is selected
              [this] { PressKey(win::VK_RETURN); },
              [&, this] {
                shownName = ItemText(ActiveWindow(), 600);
                PressKey(win::VK_RETURN);
              }});

  RecordHallOfFameResult("Player 1", 1, 3, 42);

  EXPECT_EQ(ModalStepsLeft(), 0u);
  EXPECT_EQ(shownName, "");
  EXPECT_STREQ(hallOfFame[1].entries[0].name, "");
  // An empty name does not cancel the result: its lapses and seconds are stored and the table is
  // marked as changed.
  EXPECT_EQ(int{hallOfFame[1].entries[0].lapses}, 3);
  EXPECT_EQ(int{hallOfFame[1].entries[0].seconds}, 42);
  EXPECT_TRUE(hallOfFame[1].changed);
}

}  // namespace
}  // namespace endingstest
