// Saving a Hall of Fame that another running copy saved in the meantime: the file is read again
// and only this run's results are merged into it by the ranking rule, the best five kept; a file
// that cannot be read again is kept as it is.
#include <filesystem>

#include "halloffame/endings_fixture.h"
#include "win/faults.h"

namespace endingstest {
namespace {

using namespace win;

class HallOfFameMergeTest : public EndingsTest {
 protected:
  void SetUp() override {
    EndingsTest::SetUp();
    Start();
  }
  // The rows of a saved file.
  std::vector<HofRow> SavedRows(const std::string& name) const {
    return testsupport::ParseHofFile(ReadConfigFile(name)).rows;
  }
};

struct MergeCase {
  const char* what;
  std::vector<HofRow> atLoad;       // the file when this copy first needed the table
  std::vector<HofRow> ours;         // results this copy added, in the order of its games
  std::vector<HofRow> otherSaved;   // the file when this copy saves: another copy saved it
  std::vector<HofRow> expected;     // the file after this copy's save
};

TEST_F(HallOfFameMergeTest, ThisRunsResultsAreMergedIntoWhatAnotherCopySaved) {
  const HofRow a{"A", 1, 10}, b{"B", 2, 20}, c{"C", 3, 30}, d{"D", 4, 40}, e{"E", 5, 50};
  const MergeCase cases[] = {
      {"both copies add, theirs better", {}, {{"Ann", 2, 25}}, {{"Bob", 1, 5}},
       {{"Bob", 1, 5}, {"Ann", 2, 25}}},
      {"both copies add, ours better", {a}, {{"Ann", 0, 99}}, {a, {"Bob", 3, 5}},
       {{"Ann", 0, 99}, a, {"Bob", 3, 5}}},
      {"ours pushed out by five better ones of theirs", {a, b, c, d}, {{"Ann", 5, 60}},
       {{"X", 0, 1}, {"Y", 0, 2}, a, b, c}, {{"X", 0, 1}, {"Y", 0, 2}, a, b, c}},
      {"one of ours stays, the other is pushed out", {a, b}, {{"Ann", 1, 5}, {"Amy", 9, 9}},
       {{"X", 0, 1}, {"Y", 0, 2}, a, b, c}, {{"X", 0, 1}, {"Y", 0, 2}, {"Ann", 1, 5}, a, b}},
      {"an equal result of theirs: ours is the newer and goes first", {}, {{"Ann", 2, 20}},
       {{"Bob", 2, 20}}, {{"Ann", 2, 20}, {"Bob", 2, 20}}},
      {"two equal results of ours keep their order, the newer first", {},
       {{"Old", 2, 20}, {"New", 2, 20}}, {{"Bob", 2, 20}},
       {{"New", 2, 20}, {"Old", 2, 20}, {"Bob", 2, 20}}},
      {"a full table: the first place shifts the rest down", {a, b, c, d, e}, {{"Ann", 0, 1}},
       {a, b, c, d, {"Bob", 4, 41}}, {{"Ann", 0, 1}, a, b, c, d}},
      {"entries the other copy pushed out stay out", {a, b, c, d, e}, {{"Ann", 3, 31}},
       {{"X", 0, 1}, a, b, c, d}, {{"X", 0, 1}, a, b, c, {"Ann", 3, 31}}},
      {"the file was removed meanwhile: this run's results alone", {a, b}, {{"Ann", 3, 31}},
       {}, {{"Ann", 3, 31}}},
  };
  for (const MergeCase& m : cases) {
    SCOPED_TRACE(m.what);
    hallOfFame[0] = HallOfFameTable{};
    WriteConfigFile("BOARD4.HOF", HofFileBytes(static_cast<int>(m.atLoad.size()), m.atLoad));
    hallOfFame[0].entryCount = LoadHallOfFame(0);
    for (const HofRow& row : m.ours) {
      const int place = PlaceHallOfFameResult(hallOfFame[0], static_cast<std::int16_t>(row.lapses),
                                              static_cast<std::int16_t>(row.seconds));
      ASSERT_GE(place, 0);
      std::strcpy(hallOfFame[0].entries[place].name, row.name.c_str());
    }
    std::filesystem::remove(ConfigPath("BOARD4.HOF"));
    if (!m.otherSaved.empty())
      WriteConfigFile("BOARD4.HOF",
                      HofFileBytes(static_cast<int>(m.otherSaved.size()), m.otherSaved));

    EXPECT_EQ(SaveHallOfFame(), 1);  // a message box would fail the test

    const testsupport::HofContents saved = testsupport::ParseHofFile(ReadConfigFile("BOARD4.HOF"));
    EXPECT_EQ(saved.rows, m.expected);
    EXPECT_EQ(saved.countByte, static_cast<int>(m.expected.size()));
  }
}

// Once saved, the table is the file's: a second save (the session's end, then the close) adds
// nothing twice, and a save with nothing new writes nothing.
TEST_F(HallOfFameMergeTest, ASecondSaveAddsNothingTwice) {
  WriteConfigFile("BOARD6.HOF", HofFileBytes(1, {{"Bob", 1, 5}}));
  AddResult(hallOfFame[1], Entry("Ann", 2, 20));
  ASSERT_EQ(SaveHallOfFame(), 1);
  const std::vector<HofRow> once = {{"Bob", 1, 5}, {"Ann", 2, 20}};
  EXPECT_EQ(SavedRows("BOARD6.HOF"), once);
  EXPECT_EQ(hallOfFame[1].entryCount, 2) << "the table is the file's now";

  faults::Reset();
  EXPECT_EQ(SaveHallOfFame(), 1);
  EXPECT_EQ(faults::CallCount(faults::Site::OpenFile), 0) << "nothing to save, nothing read";
  EXPECT_EQ(SavedRows("BOARD6.HOF"), once);
  EXPECT_EQ(AnyHallOfFameChanged(), 1) << "the close still asks";
}

// A copy that only looked at a table writes nothing, however the file changed meanwhile.
TEST_F(HallOfFameMergeTest, OnlyLookingAtATableWritesNothing) {
  WriteConfigFile("BOARD4.HOF", HofFileBytes(1, {{"Old", 1, 5}}));
  hallOfFame[0].entryCount = LoadHallOfFame(0);
  const std::string savedByTheOther = HofFileBytes(1, {{"New", 0, 1}});
  WriteConfigFile("BOARD4.HOF", savedByTheOther);
  EXPECT_EQ(SaveHallOfFame(), 1);
  EXPECT_EQ(ReadConfigFile("BOARD4.HOF"), savedByTheOther);
}

// Replacing a file that is there but cannot be read again with this run's results alone would
// lose what it holds: it is kept, the player is told, and the other boards are still saved.
TEST_F(HallOfFameMergeTest, AFileThatCannotBeReadAgainIsKeptAndTold) {
  const std::string old = HofFileBytes(2, {{"Old", 1, 5}, {"Older", 2, 6}});
  const faults::Site sites[] = {faults::Site::OpenFile, faults::Site::SeekFile,
                                faults::Site::ReadFile};
  for (const faults::Site site : sites) {
    SCOPED_TRACE(static_cast<int>(site));
    for (HallOfFameTable& table : hallOfFame) table = HallOfFameTable{};
    std::filesystem::remove(ConfigPath("BOARD6.HOF"));
    WriteConfigFile("BOARD4.HOF", old);
    hallOfFame[0].entryCount = LoadHallOfFame(0);
    AddResult(hallOfFame[0], Entry("Ann", 0, 1));
    AddResult(hallOfFame[1], Entry("Bob", 0, 1));
    faults::Reset();
    faults::FailNth(site, 1);
    std::string shown;
    WhileModal({[this, &shown] {
      shown = MessageText();
      PressKey(VK_RETURN);
    }});

    EXPECT_EQ(SaveHallOfFame(), 0);

    EXPECT_EQ(ModalStepsLeft(), 0u);
    EXPECT_EQ(shown, "Could not read " + ConfigPath("BOARD4.HOF") +
                         ", so the new results were not saved in it.");
    EXPECT_EQ(ReadConfigFile("BOARD4.HOF"), old);
    EXPECT_EQ(SavedRows("BOARD6.HOF"), (std::vector<HofRow>{{"Bob", 0, 1}}));
    EXPECT_EQ(faults::OpenFileHandles(), 0);
  }
}

}  // namespace
}  // namespace endingstest
