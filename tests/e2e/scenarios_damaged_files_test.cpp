// Scenario: damaged files. A settings file of garbage gives the defaults; Hall of Fame files
// with each kind of damage show what the rules make of them; nothing crashes, and a file the
// program had no reason to write keeps every byte.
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

using testsupport::HofContents;
using testsupport::HofFileBytes;
using testsupport::HofRowBytes;
using testsupport::ParseHofFile;

// Every value out of range or not a number, lines without "=", a broken section header, and a
// long run of bytes that are no text.
const std::string GarbageSettings = Bytes({0, 0xFF, 0xFE, '\r', '\n'}) +
                                    "[Bemazement\r\nBoardSize=5\r\n[Bemazement]\r\nBoardSize=five\r\n"
                                    "NumPlayer=0\r\nNumPlayer=7\r\nSound=1\r\nBoardSize\r\n=6\r\n" +
                                    std::string(3000, '\x9C') + "\r\n[Other]\r\nNumPlayer=3\r\n";

std::vector<HofRow> SevenRows() {
  std::vector<HofRow> rows;
  for (int k = 1; k <= 7; ++k) rows.push_back({"Seven" + std::to_string(k), k, 10 * k});
  return rows;
}
const std::vector<HofRow> Seven = SevenRows();

struct DamageRun {
  const char* what;
  std::map<std::string, std::string> files;  // in the program's folder
  std::vector<HofRow> shown[3];              // what each board's Hall of Fame shows
};

const DamageRun Runs[] = {
    {"garbage settings; bad magic; seven records; a negative count",
     {{"Bemaze.ini", GarbageSettings},
      {"BOARD4.HOF", Bytes({0x7F, 1}) + HofRowBytes({"Wrong", 1, 1})},
      {"BOARD6.HOF", HofFileBytes(7, Seven)},
      {"BOARD8.HOF", HofFileBytes(200, {{"Negative", 1, 1}})}},
     {{}, {Seven.begin(), Seven.begin() + 5}, {}}},
    {"an empty file; no records; a count beyond the file's end",
     {{"BOARD4.HOF", ""},
      {"BOARD6.HOF", HofFileBytes(0, {})},
      {"BOARD8.HOF", HofFileBytes(3, {{"Whole", 2, 30}}) + HofRowBytes({"Half", 3, 40}).substr(0, 9)}},
     {{}, {}, {{"Whole", 2, 30}}}},
    {"names: 15 letters without NUL, leftovers after the NUL; odd numbers; a lone magic byte",
     {{"BOARD4.HOF", HofFileBytes(3, {{"iiiiiiiiiiiiiii", 4, 200}, {Bytes({'A', 'n', 'n', 0}) + "leftovers!!", 2, 100},
                                      {"Neg", -3, 999}})},
      {"BOARD6.HOF", Bytes({0x7E})},
      {"BOARD8.HOF", HofFileBytes(1, {{"Big", 32767, -1}})}},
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
  const HofRow ann{Bytes({'A', 'n', 'n', 0}) + "leftovers!!", 2, 100};
  const HofRow iris{"Iris", 4, 200};
  const std::map<std::string, std::string> files = {
      {"Bemaze.ini", GarbageSettings},
      {"BOARD4.HOF", HofFileBytes(9, {ann, iris})},  // the count promises more than there is
      {"BOARD6.HOF", HofFileBytes(7, Seven)}};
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
  const HofContents table = ParseHofFile(saved);
  EXPECT_EQ(table.magic, 0x7E);
  EXPECT_EQ(table.countByte, 3);
  EXPECT_EQ(table.rows[0], (HofRow{"Neo", 0, 5}));
  EXPECT_EQ(saved.substr(2 + 19, 19), HofRowBytes(ann)) << "Ann's record, leftovers included";
  EXPECT_EQ(saved.substr(2 + 38, 19), HofRowBytes(iris));
  EXPECT_EQ(ReadFileText(folder / "BOARD6.HOF"), files.at("BOARD6.HOF")) << "never loaded, never written";
  EXPECT_EQ(ReadFileText(folder / "Bemaze.ini"), files.at("Bemaze.ini"));
  EXPECT_FALSE(std::filesystem::exists(folder / "BOARD8.HOF"));
}

}  // namespace
}  // namespace e2e::game
