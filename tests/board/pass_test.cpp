// PASS follows the turn: clickable only while a first pick waits, in games of two or more.
#include "board/board_fixture.h"
#include "resources/resource_ids.h"
#include "testing/headless.h"
#include "win/sound.h"
#include "win/user.h"

using namespace win;

namespace boardtest {
namespace {


// Both helpers go through the button's window, so the tests meet PASS as a player does and not
// through a flag in the game state.
class PassTest : public BoardTest {
 protected:
  bool PassEnabled() const { return IsWindowEnabled(shellState.passButton); }
  void ClickPass() { Click(shellState.passButton, 29, 14); }
};

TEST_F(PassTest, EnabledOnlyOnceTheFirstPickHasTurnedUp) {
  Boot(4, 2);
  EXPECT_FALSE(PassEnabled());
  bool enabledDuringAFlip = false;
  // The observer runs at the program's sleeps; or-ing the samples keeps even one enabled moment in
  // the middle of a flip.
  SetSleepObserver([&] { enabledDuringAFlip |= PassEnabled(); });

  const Cell a = HiddenPair().first;
  ClickCell(a);
  EXPECT_TRUE(PassEnabled());
  EXPECT_FALSE(enabledDuringAFlip);

  // Leaving out the match of a makes this a miss, which ends the turn, so PASS must be off again.
  ClickCell(HiddenCellNotMatching({a}));  // the second pick
  EXPECT_FALSE(PassEnabled());

  const Cell c = HiddenPair().first;
  ClickCell(c);
  ASSERT_TRUE(PassEnabled());
  // Drops the notes of the earlier picks, so the list compared below holds the pass's own note
  // alone.
  sound_test::ClearPlayedNotes();
  const DWORD start = headless::Now();
  ClickPass();
  EXPECT_FALSE(PassEnabled());
  EXPECT_EQ(gameState.cellState[c.column][c.row], CellState::HiddenSeen);
  EXPECT_EQ(gameState.currentPlayer, 0);
  EXPECT_EQ(headless::Now() - start, 500u);  // the first pick turns back
  EXPECT_EQ(sound_test::PlayedNotes(), (std::vector<sound_test::PlayedNote>{{1500, 20}}));

  // A new first pick enables PASS again; otherwise the check after the deal would hold without the
  // deal doing anything.
  ClickCell(HiddenPair().first);
  ASSERT_TRUE(PassEnabled());
  Command(NewGameCommand);  // every deal
  EXPECT_FALSE(PassEnabled());
}

TEST_F(PassTest, NeverEnabledInAOnePlayerGame) {
  Boot(4, 1);
  bool everEnabled = false;
  SetSleepObserver([&] { everEnabled |= PassEnabled(); });
  const auto [a, partner] = HiddenPair();
  ClickCell(a);
  // The observer samples only during sleeps, so the settled state after a pick is read by hand.
  everEnabled |= PassEnabled();
  ClickCell(HiddenCellNotMatching({a}));
  ClickCell(a);
  everEnabled |= PassEnabled();
  ClickCell(partner);
  EXPECT_FALSE(everEnabled || PassEnabled());
}

// A PASS command with no first pick waiting, or once the game is over, changes nothing.
TEST_F(PassTest, AStrayPassDoesNothing) {
  Boot(4, 2);
  const Cell a = HiddenPair().first;
  for (bool gameOver : {false, true}) {
    SCOPED_TRACE(gameOver ? "game over with a first pick up" : "no first pick");
    if (gameOver) {
      ClickCell(a);
      gameState.phase = GamePhase::Over;
    }
    // Copied after the game-over setup, so that the comparisons show only what the command
    // changes.
    const GameState before = gameState;
    const DWORD start = headless::Now();
    const int presents = headless::PresentCount();
    sound_test::ClearPlayedNotes();
    // Sent to the panel directly, because in the first case the button is disabled and a click on
    // it would send no command.
    SendMessage(Panel(), WM_COMMAND, PassButtonId, 0);
    Pump();
    EXPECT_EQ(headless::Now(), start);
    EXPECT_EQ(headless::PresentCount(), presents);
    EXPECT_TRUE(sound_test::PlayedNotes().empty());
    EXPECT_EQ(gameState.currentPlayer, before.currentPlayer);
    EXPECT_EQ(gameState.firstPickPending, before.firstPickPending);
    EXPECT_EQ(gameState.cellState[a.column][a.row], before.cellState[a.column][a.row]);
    EXPECT_EQ(gameState.players[0].lapses, before.players[0].lapses);
  }
}

}  // namespace
}  // namespace boardtest
