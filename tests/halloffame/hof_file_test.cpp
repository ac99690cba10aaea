// The Hall of Fame files: damaged and odd files load without a crash or a made-up record, saving
// writes exactly the changed tables, and a failed save leaves the old files whole and says so.
#include <filesystem>

#include "halloffame/endings_fixture.h"
#include "win/faults.h"

namespace endingstest {
namespace {

using namespace win;

// The tests put exact bytes in the config folder, load or change the global tables, save, and
// compare the files byte for byte. LoadHallOfFame returns the record count, and the tests that go
// on using the table store it in entryCount themselves. For failures, the faults module makes the
// nth call of one kind fail, and ExpectMessage queues the step that reads and closes the message
// box, so both must be set up before the load or save.
class HallOfFameFileTest : public EndingsTest {
 protected:
  void SetUp() override {
    EndingsTest::SetUp();
    Start();
  }
  // The path the program names in its messages: the file's real one.
  std::string ProgramPath(const std::string& name) const { return ConfigPath(name); }
  // The text is captured by value because the step runs later, when the message box is up and the
  // caller's temporary string is gone.
  void ExpectMessage(const std::string& text) {
    WhileModal({[this, text] {
      EXPECT_EQ(MessageText(), text);
      PressKey(VK_RETURN);
    }});
  }
};

struct LoadCase {
  const char* what;
  // Tells a missing file from an empty one: bytes is written only when this is true.
  bool present;
  std::string bytes;
  int taken;  // records taken, from the start of the file
};

TEST_F(HallOfFameFileTest, DamagedAndOddFilesGiveOnlyTheCompleteRecordsTheyHold) {
  const std::vector<HofRow> seven = {{"Ann", 1, 10}, {"Bob", 2, 20}, {"Cy", 3, 30},
                                     {"Di", 4, 40},  {"Ed", 5, 50},  {"Flo", 6, 60},
                                     {"Gus", 7, 70}};
  const std::vector<HofRow> two(seven.begin(), seven.begin() + 2);
  // The cases set the count byte against what the file really holds. Count 7 stops at the table's
  // five places, and count 3 with two records gives 2. The cut file has its 2 header bytes and 10
  // of the record's 19, so it gives 0. The wrong magic comes before a count of 1 and a whole
  // record, yet nothing may be taken.
  const LoadCase cases[] = {
      {"no file", false, "", 0},
      {"magic and count 0", true, HofFileBytes(0, {}), 0},
      {"wrong magic", true, "\x7F\x01" + HofRowBytes(seven[0]), 0},
      {"empty file", true, "", 0},
      {"count 7 with seven records", true, HofFileBytes(7, seven), 5},
      {"count 0x80", true, HofFileBytes(0x80, two), 0},
      {"count 3 with two records", true, HofFileBytes(3, two), 2},
      {"count 1 with half a record", true, HofFileBytes(1, {seven[0]}).substr(0, 2 + 10), 0},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(ConfigPath("BOARD4.HOF"));
    if (c.present) WriteConfigFile("BOARD4.HOF", c.bytes);
    // Clears the loaded flag and the entries of the previous case; otherwise the checks below
    // could pass on old data.
    hallOfFame[0] = HallOfFameTable{};

    const std::int16_t count = LoadHallOfFame(0);  // a message box would fail the test

    EXPECT_TRUE(hallOfFame[0].loaded);
    // The loop below uses count as its bound for entries and seven, so a wrong count has to end
    // the test here.
    ASSERT_EQ(count, c.taken);
    for (int k = 0; k < count; ++k)
      EXPECT_EQ(EntryBytes(hallOfFame[0].entries[k]), HofRowBytes(seven[k]));
  }
}

TEST_F(HallOfFameFileTest, ANameKeepsTheLeftoversAfterItsNulWhenWrittenBack) {
  const HofRow withLeftovers{std::string("Ann\0leftover", 12), 3, 42};
  WriteConfigFile("BOARD6.HOF", HofFileBytes(1, {withLeftovers}));
  hallOfFame[1].entryCount = LoadHallOfFame(1);
  ASSERT_EQ(hallOfFame[1].entryCount, 1);
  EXPECT_STREQ(hallOfFame[1].entries[0].name, "Ann");

  // Bob's 1 lapse ranks ahead of Ann's 3, so her record moves down a place, and the bytes behind
  // her NUL must move with it.
  AddResult(hallOfFame[1], Entry("Bob", 1, 10));
  ASSERT_EQ(SaveHallOfFame(), 1);
  EXPECT_EQ(ReadConfigFile("BOARD6.HOF"), HofFileBytes(2, {{"Bob", 1, 10}, withLeftovers}));
}

TEST_F(HallOfFameFileTest, SavesExactlyTheChangedTablesAtTwoPlusNineteenBytesARecord) {
  WriteConfigFile("BOARD4.HOF", HofFileBytes(1, {{"Old", 9, 99}}));
  AddResult(hallOfFame[1], Entry("Ann", 3, 42));
  // Each result has one lapse more than the one before, so each goes in last and the record with 0
  // lapses and 100 seconds stays first.
  for (int k = 0; k < 5; ++k) AddResult(hallOfFame[2], Entry("Pat", k, 100 + k));
  EXPECT_EQ(AnyHallOfFameChanged(), 1);

  ASSERT_EQ(SaveHallOfFame(), 1);

  EXPECT_EQ(ReadConfigFile("BOARD4.HOF"), HofFileBytes(1, {{"Old", 9, 99}}));
  EXPECT_EQ(ReadConfigFile("BOARD6.HOF"), HofFileBytes(1, {{"Ann", 3, 42}}));
  EXPECT_EQ(ReadConfigFile("BOARD6.HOF").size(), 21u);
  // Five records: 2 + 5 * 19 = 97.
  EXPECT_EQ(ReadConfigFile("BOARD8.HOF").size(), 97u);
  // The first 21 bytes are the header, whose count is 5, and the first record alone.
  EXPECT_EQ(ReadConfigFile("BOARD8.HOF").substr(0, 2 + 19), HofFileBytes(5, {{"Pat", 0, 100}}));
}

TEST_F(HallOfFameFileTest, NothingChangedMeansNothingToSave) {
  EXPECT_EQ(AnyHallOfFameChanged(), 0);
  // A save with nothing to do counts as a success, so 1 does not mean that a file was written.
  EXPECT_EQ(SaveHallOfFame(), 1);
  EXPECT_FALSE(ConfigFileExists("BOARD4.HOF"));
}

TEST_F(HallOfFameFileTest, WhenThe4x4FileCannotBeCreatedNoLaterBoardIsWritten) {
  // All three tables have something to save, so the missing 6x6 and 8x8 files show that the save
  // stopped at the first failure.
  for (HallOfFameTable& table : hallOfFame) AddResult(table, Entry("Ann", 1, 2));
  // Reset clears the call counts, so the nth call is counted from here and not from the setup.
  faults::Reset();
  faults::FailNth(faults::Site::OpenFile, 2);  // the file read again, then its creation
  ExpectMessage("Error 13 creating " + ProgramPath("BOARD4.HOF") + ".");

  EXPECT_EQ(SaveHallOfFame(), 0);

  EXPECT_EQ(ModalStepsLeft(), 0u);
  for (const char* name : {"BOARD4.HOF", "BOARD6.HOF", "BOARD8.HOF"})
    EXPECT_FALSE(ConfigFileExists(name)) << name;
}

// A failed write is told and the old file stays whole: nothing short is put in its place.
TEST_F(HallOfFameFileTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  const std::string old = HofFileBytes(1, {{"Old", 9, 99}});
  WriteConfigFile("BOARD6.HOF", old);
  AddResult(hallOfFame[1], Entry("Ann", 3, 42));
  AddResult(hallOfFame[2], Entry("Bob", 4, 44));
  // A table is written in two calls, the header and then the records. The second round needs the
  // results to be still pending after the first failed save, or there would be no write left to
  // fail.
  for (int nth : {1, 2}) {
    SCOPED_TRACE(nth == 1 ? "the header" : "the records");
    faults::Reset();
    faults::FailNth(faults::Site::WriteFile, nth);
    ExpectMessage("Error writing " + ProgramPath("BOARD6.HOF") + ".");

    EXPECT_EQ(SaveHallOfFame(), 0);

    EXPECT_EQ(ModalStepsLeft(), 0u);
    EXPECT_EQ(ReadConfigFile("BOARD6.HOF"), old);
    // The 8x8 table comes after the failed one and must not have been written.
    EXPECT_FALSE(ConfigFileExists("BOARD8.HOF"));
  }
}

TEST_F(HallOfFameFileTest, NoMemoryForTheReadBufferIsToldAndGivesAnEmptyTable) {
  WriteConfigFile("BOARD4.HOF", HofFileBytes(1, {{"Ann", 1, 2}}));
  faults::Reset();
  faults::FailNth(faults::Site::LocalAlloc, 1);
  ExpectMessage("Not enough memory to report.");

  // The file holds one record, so 0 comes from the failed allocation. The table still counts as
  // loaded, but empty.
  EXPECT_EQ(LoadHallOfFame(0), 0);

  EXPECT_EQ(ModalStepsLeft(), 0u);
  EXPECT_TRUE(hallOfFame[0].loaded);
}

}  // namespace
}  // namespace endingstest
