// The end of a one-player game: the remark on the board's pattern, the main window restored,
// then the result offered to that board's Hall of Fame.
#include "base/shell_state.h"
#include "board/game_end.h"
#include "engine/game_state.h"
#include "halloffame/endings_fixture.h"

namespace endingstest {
namespace {

using namespace win;

class GameEndTest : public EndingsTest {
 protected:
  // The game as the last pair of a one-player game leaves it.
  void EndGame(std::int16_t boardSize, std::int16_t lapses, std::int16_t seconds) {
    gameState.settings.boardSize = boardSize;
    gameState.players[0].lapses = lapses;
    gameState.elapsedSeconds = seconds;
    gameState.phase = GamePhase::Over;
    gameState.currentPlayer = -1;
    NoteOnePlayerGameWon();
    FinishOnePlayerGame(shellState.boardWindow);
  }
  // A step that notes what the report box shows and closes it.
  std::function<void()> ReadReport() {
    return [this] {
      remark = reportBoxState.text;
      picture = reportBoxState.bitmap;
      PressKey(VK_RETURN);
    };
  }
  std::function<void()> Enter() {
    return [this] { PressKey(VK_RETURN); };
  }
  std::string remark;
  HBITMAP picture;
};

TEST_F(GameEndTest, ThreeLapsesOn6x6ReportWithPattern2AndEnterTheHallOfFame) {
  Start();
  ShowWindow(MainWindow(), SW_SHOWMAXIMIZED);
  const std::string player = gameState.settings.playerNames[0];
  bool restoredBeforeTheHallOfFame = false;
  WhileModal({ReadReport(),
              [&, this] {
                restoredBeforeTheHallOfFame = !IsZoomed(MainWindow());
                PressKey(VK_RETURN);  // NEW_NAME keeps the player's name
              },
              Enter()});

  EndGame(6, 3, 57);

  EXPECT_EQ(ModalStepsLeft(), 0u);
  EXPECT_EQ(remark, "Pretty good memory you've got \nthere...but I've seen better.");
  EXPECT_EQ(picture, drawingSet.patternBitmaps[1]);
  EXPECT_TRUE(restoredBeforeTheHallOfFame);
  ASSERT_EQ(hallOfFame[1].entryCount, 1);
  EXPECT_EQ(hallOfFame[1].entries[0].name, player);
  EXPECT_EQ(int{hallOfFame[1].entries[0].lapses}, 3);
  EXPECT_EQ(int{hallOfFame[1].entries[0].seconds}, 57);
  EXPECT_TRUE(hallOfFame[1].changed);
}

TEST_F(GameEndTest, APerfect8x8GameShowsRemark1001OnPattern3) {
  Start();
  WhileModal({ReadReport(), Enter(), Enter()});

  EndGame(8, 0, 300);

  EXPECT_EQ(ModalStepsLeft(), 0u);
  char expected[200] = "";
  LoadString(shellState.instance, 1001, expected, sizeof expected);
  EXPECT_NE(remark, "");
  EXPECT_EQ(remark, expected);
  EXPECT_EQ(picture, drawingSet.patternBitmaps[2]);
}

// Any further dialog would wait for a step that never comes and fail the test.
TEST_F(GameEndTest, AResultThatDoesNotRankShowsOnlyTheReportBox) {
  std::vector<HofRow> best;
  for (int k = 0; k < 5; ++k) best.push_back({"Ace", 0, 20 + k});
  WriteConfigFile("BOARD4.HOF", HofFileBytes(5, best));
  Start();
  WhileModal({ReadReport()});

  EndGame(4, 6, 80);

  EXPECT_EQ(ModalStepsLeft(), 0u);
  EXPECT_EQ(picture, drawingSet.patternBitmaps[0]);
  EXPECT_FALSE(hallOfFame[0].changed);
}

}  // namespace
}  // namespace endingstest
