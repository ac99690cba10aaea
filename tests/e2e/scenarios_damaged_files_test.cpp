// Scenario: damaged files. A settings file of garbage gives the defaults; Hall of Fame files
// with each kind of damage show what the rules make of them; nothing crashes, and a file the
// program had no reason to write keeps every byte.
#include <cstdint>
#include <map>

#include "e2e/driver/file_bytes.h"
#include "e2e/game/endings.h"
#include "e2e/game/game_test.h"
#include "e2e/game/main_window_picture.h"
#include "e2e/game/start_screen.h"

namespace e2e::game {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

// One 19-byte record: the 15 bytes of the name field as given (padded with NULs), then the
// lapses and the seconds, little-endian.
std::string Record(const std::string& nameField, std::int16_t lapses, std::int16_t seconds) {
  std::string record = nameField;
  record.resize(15, '\0');
  for (std::int16_t v : {lapses, seconds}) {
    record += static_cast<char>(v & 0xFF);
    record += static_cast<char>((v >> 8) & 0xFF);
  }
  return record;
}

std::string HallOfFameFile(int countByte, const std::vector<std::string>& records) {
  std::string file = Bytes({0x7E, countByte});
  for (const std::string& r : records) file += r;
  return file;
}

// Every value out of range or not a number, lines without "=", a broken section header, and a
// long run of bytes that are no text.
const std::string GarbageSettings = Bytes({0, 0xFF, 0xFE, '\r', '\n'}) +
                                    "[Bemazement\r\nBoardSize=5\r\n[Bemazement]\r\nBoardSize=five\r\n"
                                    "NumPlayer=0\r\nNumPlayer=7\r\nSound=1\r\nBoardSize\r\n=6\r\n" +
                                    std::string(3000, '\x9C') + "\r\n[Other]\r\nNumPlayer=3\r\n";

std::vector<std::string> SevenRecords() {
  std::vector<std::string> records;
  for (int k = 1; k <= 7; ++k) records.push_back(Record("Seven" + std::to_string(k), k, 10 * k));
  return records;
}
std::vector<HallOfFameRow> FirstFiveOfSeven() {
  std::vector<HallOfFameRow> rows;
  for (int k = 1; k <= 5; ++k) rows.push_back({"Seven" + std::to_string(k), k, 10 * k});
  return rows;
}

struct DamageRun {
  const char* what;
  std::map<std::string, std::string> files;  // in the program's folder
  std::vector<HallOfFameRow> shown[3];       // what each board's Hall of Fame shows
};

const DamageRun Runs[] = {
    {"garbage settings; bad magic; seven records; a negative count",
     {{"Bemaze.ini", GarbageSettings},
      {"BOARD4.HOF", Bytes({0x7F, 1}) + Record("Wrong", 1, 1)},
      {"BOARD6.HOF", HallOfFameFile(7, SevenRecords())},
      {"BOARD8.HOF", HallOfFameFile(200, {Record("Negative", 1, 1)})}},
     {{}, FirstFiveOfSeven(), {}}},
    {"an empty file; no records; a count beyond the file's end",
     {{"BOARD4.HOF", ""},
      {"BOARD6.HOF", Bytes({0x7E, 0})},
      {"BOARD8.HOF", HallOfFameFile(3, {Record("Whole", 2, 30), Record("Half", 3, 40).substr(0, 9)})}},
     {{}, {}, {{"Whole", 2, 30}}}},
    {"names: 15 letters without NUL, leftovers after the NUL; odd numbers; a lone magic byte",
     {{"BOARD4.HOF", HallOfFameFile(3, {Record("iiiiiiiiiiiiiii", 4, 200), Record(Bytes({'A', 'n', 'n', 0}) + "leftovers!!", 2, 100),
                                        Record("Neg", -3, 999)})},
      {"BOARD6.HOF", Bytes({0x7E})},
      {"BOARD8.HOF", HallOfFameFile(1, {Record("Big", 32767, -1)})}},
     {{{"iiiiiiiiiiiiiii", 4, 200}, {"Ann", 2, 100}, {"Neg", -3, 999}}, {}, {{"Big", 32767, -1}}}},
};

class DamagedFilesScenario : public GameTest, public ::testing::WithParamInterface<DamageRun> {};

TEST_P(DamagedFilesScenario, StartsWithDefaultsShowsWhatTheRulesSayAndTouchesNothing) {
  const DamageRun& run = GetParam();
  SCOPED_TRACE(run.what);
  GameStart start;
  start.configHome = ConfigWith({run.files.begin(), run.files.end()});
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  ASSERT_NO_FATAL_FAILURE(CheckStartScreen(*game));
  const MenuCommand boards[] = {MenuCommand::HallOfFame4, MenuCommand::HallOfFame6, MenuCommand::HallOfFame8};
  for (int b = 0; b < 3; ++b) {
    ASSERT_TRUE(game->Command(boards[b]));
    ASSERT_NO_FATAL_FAILURE(CheckAndCloseHallOfFame(*game, 4 + 2 * b, run.shown[b]));
  }
  ASSERT_TRUE(game->Command(MenuCommand::Exit));
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  ASSERT_TRUE(status) << "closing asked something: " << game->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  for (const auto& [name, bytes] : run.files) {
    EXPECT_EQ(ReadFileText(start.configHome / "bemazement" / name), bytes) << name << " was changed";
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, DamagedFilesScenario, ::testing::ValuesIn(Runs));

// A result entering a table loaded from a damaged file: the file is written anew, the old
// records in it byte for byte (leftovers after a name's NUL included), the other files not.
class DamagedTableSaveScenario : public GameTest {};

TEST_F(DamagedTableSaveScenario, ResultSavedIntoADamagedTableKeepsItsRecordsAndLeavesTheOthers) {
  const std::string ann = Record(Bytes({'A', 'n', 'n', 0}) + "leftovers!!", 2, 100);
  const std::string iris = Record("Iris", 4, 200);
  const std::map<std::string, std::string> files = {
      {"Bemaze.ini", GarbageSettings},
      {"BOARD4.HOF", HallOfFameFile(9, {ann, iris})},  // the count promises more than there is
      {"BOARD6.HOF", HallOfFameFile(7, SevenRecords())}};
  GameStart start;
  start.configHome = ConfigWith({files.begin(), files.end()});
  start.environment = {{"BEMAZE_TEST_RESULT", "0,5"}};  // as if a 4x4 game had just ended
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  ASSERT_NO_FATAL_FAILURE(EnterHallOfFameName(*game, "Player1", "Neo"));
  ASSERT_NO_FATAL_FAILURE(CheckAndCloseHallOfFame(*game, 4, {{"Neo", 0, 5}, {"Ann", 2, 100}, {"Iris", 4, 200}}));
  ASSERT_TRUE(game->Command(MenuCommand::Exit));
  ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(*game, "Save Hall of Fame?", "y"));
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  ASSERT_TRUE(status) << game->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();

  const std::filesystem::path folder = start.configHome / "bemazement";
  const std::string saved = ReadFileText(folder / "BOARD4.HOF");
  ASSERT_EQ(saved.size(), 2u + 3 * 19) << "three records";
  EXPECT_EQ(saved.substr(0, 2), Bytes({0x7E, 3}));
  EXPECT_EQ(std::string(saved.c_str() + 2), "Neo");
  EXPECT_EQ(saved.substr(2 + 15, 4), Bytes({0, 0, 5, 0}));
  EXPECT_EQ(saved.substr(2 + 19, 19), ann) << "Ann's record, leftovers included";
  EXPECT_EQ(saved.substr(2 + 38, 19), iris);
  EXPECT_EQ(ReadFileText(folder / "BOARD6.HOF"), files.at("BOARD6.HOF")) << "never loaded, never written";
  EXPECT_EQ(ReadFileText(folder / "Bemaze.ini"), files.at("Bemaze.ini"));
  EXPECT_FALSE(std::filesystem::exists(folder / "BOARD8.HOF"));
}

}  // namespace
}  // namespace e2e::game
