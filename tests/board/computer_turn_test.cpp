// The computer's turns in the real program on the headless desktop: the pauses before its
// tiles, the path a click takes, people's input ignored meanwhile, and what cancels its move.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "engine/computer_player.h"
#include "halloffame/hof_dialogs.h"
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
  EXPECT_FALSE(PassEnabled()) << "PASS looks as it acts: a press on the computer's turn does nothing";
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

// A person clicks face-down tiles and presses the board's keys while the computer's tiles turn
// and its miss shows; that input waits with the desktop until the computer's sequence is over,
// when the turn may be the person's again: it does nothing then either, and the person's next
// click plays.
TEST_F(ComputerTurnTest, InputMadeWhileItsTilesTurnDoesNothingInThePersonsTurn) {
  BootAgainstComputer(4);
  PersonMisses();
  const PlayerStats person = gameState.players[0];
  // Its two flips take ten sleeps, its miss's pause five more and the flips back ten; the miss
  // gives the turn back before its second tile turns.
  int made = 0;
  bool handedBack = false;
  SetSleepObserver([&] {
    handedBack = handedBack || gameState.currentPlayer == 0;
    if (made == 20) return;
    const Cell cell = HiddenCellNotMatching({});
    headless::Click(Board(), cell.column * Tile + Tile / 2, cell.row * Tile + Tile / 2);
    for (UINT key : {VK_SPACE, VK_RETURN, VK_RIGHT, VK_SPACE}) {
      headless::Key(backend::EventType::KeyDown, key);
      headless::Key(backend::EventType::KeyUp, key);
    }
    ++made;
  });
  for (int waited = 0; !handedBack && waited < 30000; waited += 100) AdvanceClock(100);
  SetSleepObserver(nullptr);
  ASSERT_TRUE(handedBack) << "the computer never missed";
  ASSERT_EQ(made, 20) << "input made in the frames of its flips and in its miss's pause";
  EXPECT_EQ(OpenCells(), 0) << "a tile turned up by itself in the person's turn";
  EXPECT_TRUE(gameState.firstPickPending);
  EXPECT_EQ(gameState.currentPlayer, 0) << "the person's turn was played";
  EXPECT_EQ(gameState.players[0].pairs, person.pairs);
  EXPECT_EQ(gameState.players[0].lapses, person.lapses);
  const Cell next = HiddenCellNotMatching({});
  ClickCell(next);
  EXPECT_EQ(OpenCells(), 1) << "the person's own click plays";
}

// Between people a click made during one player's miss still plays when the next one's turn
// has come, as it always did.
TEST_F(ComputerTurnTest, APersonsOwnMissKeepsTheClicksMadeDuringIt) {
  BootAgainstComputer(4, "");
  const Cell a = HiddenPair().first;
  const Cell b = HiddenCellNotMatching({a});
  ClickCell(a);
  Cell next{-1, -1};
  SetSleepObserver([&] {
    if (next.column >= 0 || !gameState.firstPickPending) return;  // the miss has been applied
    next = HiddenCellNotMatching({});
    headless::Click(Board(), next.column * Tile + Tile / 2, next.row * Tile + Tile / 2);
  });
  ClickCell(b);
  SetSleepObserver(nullptr);
  ASSERT_GE(next.column, 0);
  EXPECT_EQ(gameState.currentPlayer, 1);
  EXPECT_EQ(gameState.firstPickColumn, next.column) << "the next player's first tile";
  EXPECT_EQ(gameState.firstPickRow, next.row);
  EXPECT_FALSE(gameState.firstPickPending);
}

// Alt+G, P and Return typed during its miss: the Preferences dialog opens once the sequence is
// over, and Return, which came before the dialog, turns no tile.
TEST_F(ComputerTurnTest, AMenuTypedDuringItsMissOpensAndTheKeysAfterItTurnNoTile) {
  BootAgainstComputer(4);
  PersonMisses();
  bool typed = false;
  SetSleepObserver([&] {
    if (typed || gameState.currentPlayer != 0) return;  // its miss: the turn is the person's already
    typed = true;
    headless::Key(backend::EventType::KeyDown, 'G', backend::ModAlt);
    headless::Key(backend::EventType::KeyUp, 'G', backend::ModAlt);
    for (UINT key : {UINT{'P'}, VK_RETURN}) {
      headless::Key(backend::EventType::KeyDown, key);
      headless::Key(backend::EventType::KeyUp, key);
    }
  });
  std::string dialogTitle;
  int openInDialog = -1;
  WhileModal({[&] {
    char title[64] = "";
    GetWindowText(ActiveWindow(), title, sizeof title);
    dialogTitle = title;
    openInDialog = OpenCells();
    PressKey(VK_ESCAPE);
  }});
  for (int ticks = 0; ticks < 10 && !typed; ++ticks) AdvanceClock(800);
  while (gameState.currentPlayer == 1 && gameState.phase != GamePhase::Over) AdvanceClock(800);
  SetSleepObserver(nullptr);
  ASSERT_TRUE(typed) << "the computer never missed";
  Pump();
  EXPECT_EQ(dialogTitle, "Settings Board");
  EXPECT_EQ(openInDialog, 0) << "Return turned a tile up before the dialog came";
  EXPECT_EQ(OpenCells(), 0);
  EXPECT_EQ(ModalStepsLeft(), 0u);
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

// A new deal and a change of players each cancel the move it had pending.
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

}

// A modal loop takes the timer due first: the steps' own, due every millisecond, runs a step
// before the computer's timer, long due, gets its tick. A second step lets it come.
std::vector<std::function<void()>> AfterAPauseOf3s(std::function<void()> then) {
  return {[] { headless::AdvanceClock(3000); }, [] { headless::AdvanceClock(1); }, std::move(then)};
}

// Closed with its move pending: no tile turns while the close asks "Save Hall of Fame?", long
// past its pause, nor once the windows have gone.
TEST_F(ComputerTurnTest, TheCloseCancelsItsPendingMove) {
  BootAgainstComputer(4);
  PersonMisses();
  KeepHallOfFameResult("Ann", 0, 2, 40);  // so that the close asks
  const GameState pending = gameState;
  // The clock goes on while the box is up; the tiles and the turn stay.
  auto moved = [&] {
    return std::memcmp(pending.cellState, gameState.cellState, sizeof pending.cellState) != 0 ||
           gameState.firstPickPending != pending.firstPickPending ||
           gameState.currentPlayer != pending.currentPlayer;
  };
  std::vector<std::string> asked;
  bool movedDuringQuestion = true;
  WhileModal(AfterAPauseOf3s([&] {
    asked = ItemTexts(ActiveWindow());
    movedDuringQuestion = moved();
    ClickItem(ActiveWindow(), IDNO);
  }));
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"Save Hall of Fame?", "&Yes", "&No"}));
  EXPECT_FALSE(movedDuringQuestion);
  AdvanceClock(3000);
  EXPECT_FALSE(moved()) << "it moved after the close";
}

// While a modal box is up it waits; once the box has gone it moves at its timer's next tick.
TEST_F(ComputerTurnTest, ItWaitsWhileAModalBoxIsUp) {
  BootAgainstComputer(4);
  PersonMisses();
  int openDuringBox = -1;
  WhileModal(AfterAPauseOf3s([&] {
    openDuringBox = OpenCells();
    PressKey(VK_RETURN);
  }));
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
