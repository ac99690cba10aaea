// Scenario: two players share the board. The current-player mark follows the turns, PASS is
// offered between the two picks of a turn and costs the lapse the rules give, a change of
// turn and a pair sound their notes, and the lapses show for both at the end.
#include <cmath>
#include <cstdlib>

#include "e2e/driver/png_codec.h"
#include "e2e/game/game_test.h"
#include "e2e/game/memory_bot.h"

namespace e2e::game {
namespace {

constexpr int SampleRate = 48000;
constexpr Milliseconds NoReport{1000};

class TwoPlayerScenario : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    GameStart start;
    start.configHome = ConfigWith({{"Bemaze.ini", "[Bemazement]\r\nNumPlayer=2\r\n"}});
    start.audio = AudioMode::Capture;
    start.geometry = {4, 2};
    game_ = StartGame(start);
    ASSERT_TRUE(game_);
  }

  Image Shot() const {
    std::optional<Image> shot = game_->Shot();
    return shot ? *shot : Image{};
  }
  Image PassButton() const { return Crop(Shot(), game_->Geometry().PassButton()); }

  // The notes played since the last Clear, once `count` are whole.
  std::vector<Note> Notes(std::size_t count) const { return WaitForNotes(*game_->Program().Audio(), SampleRate, count); }

  // One turn and the notes it sounds, whole: the pair's figure, or the note of the turn that
  // passes to the other player.
  ::testing::AssertionResult PlayTurn(MemoryBot& bot, TurnReport* turn, std::vector<Note>* notes) const {
    game_->Program().Audio()->Clear();
    if (auto played = bot.PlayTurn(TurnStyle::Perfect, turn); !played) return played;
    *notes = Notes(turn->matched ? 3 : 1);
    return ::testing::AssertionSuccess();
  }

  // The current-player mark on exactly this player's name.
  ::testing::AssertionResult MarkedOnly(int player) const {
    const Image shot = Shot();
    for (int p = 0; p < 2; ++p) {
      if (game_->IsMarkedCurrent(shot, p) != (p == player)) {
        return ::testing::AssertionFailure() << "player " << p + 1 << (p == player ? " is not" : " is")
                                             << " marked as the current player";
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<GameSession> game_;
};

::testing::AssertionResult IsNote(const Note& note, double hz) {
  if (std::abs(note.frequencyHz - hz) <= hz / 100) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "a note of " << note.frequencyHz << " Hz, not " << hz;
}

TEST_F(TwoPlayerScenario, MarkPassLapsesAndNotesFollowTheRules) {
  AudioCapture& audio = *game_->Program().Audio();
  MemoryBot bot(*game_, 2);
  std::vector<Note> notes;
  EXPECT_TRUE(MarkedOnly(0));
  const Image passDisabled = PassButton();

  // Player 1 plays until a miss hands the turn over, with its note.
  TurnReport turn;
  do {
    ASSERT_TRUE(PlayTurn(bot, &turn, &notes)) << game_->Describe();
  } while (turn.matched);
  const std::vector<Note> turnNote = notes;
  ASSERT_EQ(turnNote.size(), 1u) << DescribeNotes(turnNote);
  EXPECT_TRUE(IsNote(turnNote[0], 1500)) << DescribeNotes(turnNote);
  EXPECT_TRUE(MarkedOnly(1)) << "after player 1's miss";

  // Player 2 turns up a tile it has seen, so passing costs a lapse.
  const int lapsesBefore = bot.Lapses(1);
  ASSERT_TRUE(bot.PickFirstOnly()) << game_->Describe();
  EXPECT_TRUE(FirstDifference(PassButton(), passDisabled)) << "PASS is not offered after a first pick";
  audio.Clear();
  ASSERT_TRUE(bot.Pass()) << game_->Describe();
  EXPECT_EQ(bot.Lapses(1), lapsesBefore + 1) << "a seen tile passed on costs a lapse by the rules";
  ASSERT_TRUE(WaitUntil([&] { return !FirstDifference(PassButton(), passDisabled); }))
      << "PASS is still offered after passing";
  const std::vector<Note> passNote = Notes(1);
  ASSERT_EQ(passNote.size(), 1u) << DescribeNotes(passNote);
  EXPECT_TRUE(IsNote(passNote[0], 1500)) << DescribeNotes(passNote);
  EXPECT_TRUE(MarkedOnly(0)) << "after player 2 passed";

  // To the end; the last turn finds the last pair, with the three-note figure.
  while (!bot.GameOver()) {
    const char* screenshot = std::getenv("BEMAZE_E2E_SCREENSHOT");
    if (screenshot != nullptr && bot.Pairs(0) + bot.Pairs(1) == 4) SavePng(screenshot, Shot());
    ASSERT_TRUE(PlayTurn(bot, &turn, &notes)) << game_->Describe();
  }
  const std::vector<Note> figure = notes;
  ASSERT_EQ(figure.size(), 3u) << DescribeNotes(figure);
  EXPECT_TRUE(IsNote(figure[0], 1000)) << DescribeNotes(figure);
  EXPECT_TRUE(IsNote(figure[1], 2000)) << DescribeNotes(figure);
  EXPECT_TRUE(IsNote(figure[2], 1500)) << DescribeNotes(figure);
  EXPECT_NEAR(turnNote[0].lengthMs, 2 * figure[0].lengthMs, 0.1 * turnNote[0].lengthMs)
      << "the turn's note lasts two notes of the figure";

  // Both players' lapses are shown now, as the rules charged them; no report for two players.
  const std::optional<Image> end = WaitFor<Image>([&]() -> std::optional<Image> {
    std::optional<Image> shot = game_->Shot();
    return shot && game_->Lapses(*shot, 0) >= 0 && game_->Lapses(*shot, 1) >= 0 ? shot : std::nullopt;
  });
  ASSERT_TRUE(end) << "the lapses did not show at the end";
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(game_->Pairs(*end, p), bot.Pairs(p)) << "player " << p + 1;
    EXPECT_EQ(game_->Lapses(*end, p), bot.Lapses(p)) << "player " << p + 1;
    EXPECT_FALSE(game_->IsMarkedCurrent(*end, p)) << "no current player once the board is cleared";
  }
  EXPECT_FALSE(game_->WaitForWindow("Bemazement Report", NoReport)) << "a two-player game has no report";
}

}  // namespace
}  // namespace e2e::game
