// The computer's turns in the real program on the headless desktop: the pauses before its
// tiles, the path a click takes, people's input ignored meanwhile, and what cancels its move.
#include <cstring>

#include "board/board_fixture.h"
#include "engine/computer_player.h"
#include "resources/resource_ids.h"
#include "testing/headless.h"
#include "win/user.h"

namespace boardtest {
namespace {

using namespace win;

class ComputerTurnTest : public BoardTest {
 protected:
  // A person as player 1 and the computer as player 2, with a good memory, unless told.
  void BootAgainstComputer(int boardSize, const char* extraKeys = "Computer2=1\r\n") {
    WriteConfigFile("Bemaze.ini", "[Bemazement]\r\nBoardSize=" + std::to_string(boardSize) +
                                      "\r\nNumPlayer=2\r\n" + extraKeys);
    Start();
  }
  int OpenCells() const {
    int open = 0;
    for (int c = 0; c < gameState.settings.boardSize; ++c)
      for (int r = 0; r < gameState.settings.boardSize; ++r)
        open += gameState.cellState[c][r] == CellState::OpenNew ||
                gameState.cellState[c][r] == CellState::OpenSeen;
    return open;
  }
  // The person misses, so the turn goes to the computer; returns the second cell clicked when
  // that sequence has ended.
  Cell PersonMisses() {
    const Cell a = HiddenPair().first;
    const Cell b = HiddenCellNotMatching({a});
    ClickCell(a);
    ClickCell(b);
    EXPECT_EQ(gameState.currentPlayer, 1);
    return b;
  }
  bool PassEnabled() const { return IsWindowEnabled(shellState.passButton) != FALSE; }
};

TEST_F(ComputerTurnTest, ItTurnsItsTilesAfterAPauseOfAbout08And06Seconds) {
  BootAgainstComputer(4);
  PersonMisses();
  AdvanceClock(799);
  EXPECT_EQ(OpenCells(), 0) << "not before 0.8 s";
  AdvanceClock(1);
  EXPECT_EQ(OpenCells(), 1) << "its first tile, at 0.8 s";
  EXPECT_FALSE(gameState.firstPickPending);
  EXPECT_TRUE(PassEnabled()) << "PASS follows its turn as a person's";
  AdvanceClock(599);
  EXPECT_FALSE(gameState.firstPickPending) << "not before 0.6 s";
  AdvanceClock(1);
  EXPECT_TRUE(gameState.firstPickPending) << "its second tile, at 0.6 s";
  EXPECT_FALSE(PassEnabled());
  EXPECT_EQ(gameState.phase, GamePhase::Running) << "its pick started the clock as a click does";
}

// Clicks on the board, the board's keys and PASS (button, command, key) while the computer
// has its first tile up change nothing of the game.
TEST_F(ComputerTurnTest, PeoplesClicksKeysAndPassAreIgnoredDuringItsTurn) {
  BootAgainstComputer(4);
  const Cell lastClicked = PersonMisses();
  AdvanceClock(800);
  ASSERT_EQ(OpenCells(), 1);
  const GameState before = gameState;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) ClickCell({c, r});
  for (UINT key : {VK_RIGHT, VK_DOWN, VK_SPACE, VK_RETURN, UINT{'P'}}) PressKey(key);
  SendMessage(Panel(), WM_COMMAND, PassButtonId, 0);
  RECT pass;
  GetClientRect(shellState.passButton, &pass);
  Click(shellState.passButton, pass.right / 2, pass.bottom / 2);
  EXPECT_EQ(std::memcmp(&before, &gameState, sizeof before), 0);
  // A release after its turn matches no press made during it.
  AdvanceClock(600);
  while (gameState.currentPlayer == 1 && gameState.phase != GamePhase::Over) AdvanceClock(800);
  const GameState personsTurn = gameState;
  const int x = lastClicked.column * Tile + Tile / 2, y = lastClicked.row * Tile + Tile / 2;
  PostMessage(Board(), WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));  // still the computer's turn
  gameState.currentPlayer = 1;
  ASSERT_TRUE(IsComputerTurn());
  Pump();
  gameState.currentPlayer = personsTurn.currentPlayer;
  PostMessage(Board(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  Pump();
  EXPECT_EQ(std::memcmp(&personsTurn, &gameState, sizeof personsTurn), 0);
}

TEST_F(ComputerTurnTest, TheCursorWhenShownGoesToEachTileItPicks) {
  BootAgainstComputer(4);
  // The person misses by keyboard, so the cursor stays in sight.
  const Cell a = HiddenPair().first;
  const Cell b = HiddenCellNotMatching({a});
  for (Cell cell : {a, b}) {
    for (UINT key : {VK_HOME, VK_PRIOR}) PressKey(key);
    for (int c = 0; c < cell.column; ++c) PressKey(VK_RIGHT);
    for (int r = 0; r < cell.row; ++r) PressKey(VK_DOWN);
    PressKey(VK_SPACE);
  }
  ASSERT_EQ(gameState.currentPlayer, 1);
  auto ringAt = [&](Cell cell) {
    return Pixel(Board(), cell.column * Tile + 2, cell.row * Tile + 2) == 0xFF0000u;
  };
  AdvanceClock(800);
  const Cell first{gameState.firstPickColumn, gameState.firstPickRow};
  EXPECT_TRUE(ringAt(first)) << "the ring is on its first tile";
  GameState before = gameState;
  AdvanceClock(600);
  Cell second{-1, -1};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if ((c != first.column || r != first.row) && before.cellState[c][r] != gameState.cellState[c][r])
        second = {c, r};
  ASSERT_GE(second.column, 0);
  EXPECT_TRUE(ringAt(second)) << "and then on its second";
  EXPECT_FALSE(ringAt(first));
}

// A new deal, a change of players and the close each cancel the move it had pending.
TEST_F(ComputerTurnTest, ANewDealOrAChangeOfPlayersCancelsItsPendingMove) {
  BootAgainstComputer(4);
  PersonMisses();
  Command(NewGameCommand);
  AdvanceClock(3000);
  EXPECT_EQ(OpenCells(), 0);
  EXPECT_EQ(gameState.currentPlayer, 0);

  PersonMisses();
  WhileModal({[&] { ClickItem(ActiveWindow(), FirstPlayerCountButton + 2); },
              [&] { ClickItem(ActiveWindow(), IDOK); }});
  Command(PreferencesCommand);
  ASSERT_EQ(gameState.settings.playerCount, 3);
  AdvanceClock(3000);
  EXPECT_EQ(OpenCells(), 0);
  EXPECT_EQ(gameState.currentPlayer, 0);

  PersonMisses();
  EXPECT_EQ(Close(), 0) << "closed with its move pending";
}

// While a modal box is up it waits; once the box has gone it moves at its timer's next tick.
TEST_F(ComputerTurnTest, ItWaitsWhileAModalBoxIsUp) {
  BootAgainstComputer(4);
  PersonMisses();
  int openDuringBox = -1;
  WhileModal({[&] { AdvanceClock(3000); },
              [&] {
                openDuringBox = OpenCells();
                PressKey(VK_RETURN);
              }});
  Command(AboutCommand);
  EXPECT_EQ(openDuringBox, 0);
  for (int waited = 0; gameState.firstPickPending && waited < 800; waited += 100) AdvanceClock(100);
  EXPECT_FALSE(gameState.firstPickPending) << "its first tile is up within 0.8 s of the box";
}

// Two computers play a whole 4x4 game: every pair is scored, nobody ever passes.
TEST_F(ComputerTurnTest, TwoComputersPlayAGameToItsEnd) {
  BootAgainstComputer(4, "Computer1=1\r\nComputer2=1\r\nComputerMemory=2\r\n");
  for (int ticks = 0; gameState.phase != GamePhase::Over && ticks < 200; ++ticks) AdvanceClock(800);
  EXPECT_EQ(gameState.phase, GamePhase::Over);
  EXPECT_EQ(gameState.players[0].pairs + gameState.players[1].pairs, 8);
  EXPECT_EQ(gameState.players[0].lapses + gameState.players[1].lapses, 0);
  EXPECT_EQ(Close(), 0);
}

// One player: the one-player game, whatever the keys say.
TEST_F(ComputerTurnTest, AOnePlayerGameHasNoComputer) {
  WriteConfigFile("Bemaze.ini", "[Bemazement]\r\nNumPlayer=1\r\nComputer1=1\r\n");
  Start();
  AdvanceClock(3000);
  EXPECT_EQ(OpenCells(), 0);
  EXPECT_EQ(gameState.phase, GamePhase::Ready);
  const auto [a, b] = HiddenPair();
  ClickCell(a);
  EXPECT_EQ(OpenCells(), 1) << "the person plays";
}

}  // namespace
}  // namespace boardtest
