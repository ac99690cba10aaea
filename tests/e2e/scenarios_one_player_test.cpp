// Scenarios: one-player 4x4 games played to the end by a bot that remembers every face, up to
// the Hall of Fame file on the disk.
#include "e2e/driver/file_bytes.h"
#include "e2e/game/endings.h"
#include "e2e/game/game_test.h"
#include "e2e/game/memory_bot.h"

namespace e2e::game {
namespace {

class OnePlayerScenario : public GameTest {
 protected:
  // Sound off: the two-player scenario hears the notes; here they would only add seconds.
  std::unique_ptr<GameSession> StartQuietGame() {
    GameStart start;
    start.soundOff = true;
    return StartGame(start);
  }

  // Plays the game with `lapses` lapses on purpose; returns the clock's seconds at the end.
  void PlayGame(GameSession& game, int lapses, int* seconds) {
    MemoryBot bot(game, 1);
    TurnReport turn;
    while (!bot.GameOver() && bot.Lapses(0) < lapses) {
      ASSERT_TRUE(bot.PlayTurn(TurnStyle::Lapse, &turn)) << game.Describe();
    }
    ASSERT_TRUE(bot.PlayToEnd()) << game.Describe();
    ASSERT_EQ(bot.Lapses(0), lapses) << "the board ran out before the bot made its lapses";
    // The last pair's notes play before the panel shows the lapses.
    const std::optional<Image> shot = WaitFor<Image>([&]() -> std::optional<Image> {
      std::optional<Image> seen = game.Shot();
      return seen && game.Lapses(*seen, 0) >= 0 ? seen : std::nullopt;
    });
    ASSERT_TRUE(shot) << "the lapses did not show at the end";
    EXPECT_EQ(game.Pairs(*shot, 0), 8);
    EXPECT_EQ(game.Lapses(*shot, 0), lapses) << "the lapses the program counted";
    *seconds = game.Clock(*shot);
    ASSERT_GT(*seconds, 0);
  }
};

TEST_F(OnePlayerScenario, PerfectGameEntersTheHallOfFameAndIsSavedAtClose) {
  std::unique_ptr<GameSession> game = StartQuietGame();
  ASSERT_TRUE(game);
  int seconds = 0;
  ASSERT_NO_FATAL_FAILURE(PlayGame(*game, 0, &seconds));
  ASSERT_NO_FATAL_FAILURE(CheckAndCloseReportBox(*game, FourByFourRemark(0)));
  const std::string name = "Ada Zoë";
  ASSERT_NO_FATAL_FAILURE(EnterHallOfFameName(*game, "Player1", name));
  ASSERT_NO_FATAL_FAILURE(CheckAndCloseHallOfFame(*game, 4, {{name, 0, seconds}}, true));
  // The game is over: the clock stands.
  EXPECT_EQ(game->ShownClock(), seconds);

  ASSERT_NO_FATAL_FAILURE(ExitSavingHallOfFame(*game));

  const std::optional<std::vector<std::uint8_t>> file =
      ReadFileBytes(game->Program().ConfigHome() / "bemazement" / "BOARD4.HOF");
  ASSERT_TRUE(file) << "no BOARD4.HOF";
  ASSERT_EQ(file->size(), 21u);
  const testsupport::HofContents table = testsupport::ParseHofFile(*file);
  EXPECT_EQ(table.magic, 0x7E);
  EXPECT_EQ(table.countByte, 1);
  EXPECT_EQ(table.rows, (std::vector<HofRow>{{"Ada Zo\xEB", 0, seconds}}))
      << "the name in Windows-1252, no lapses, the seconds as the clock showed them";
}

TEST_F(OnePlayerScenario, SloppyGameShowsTheLapsesMadeAndTheirRemark) {
  std::unique_ptr<GameSession> game = StartQuietGame();
  ASSERT_TRUE(game);
  int seconds = 0;
  ASSERT_NO_FATAL_FAILURE(PlayGame(*game, 3, &seconds));
  ASSERT_NO_FATAL_FAILURE(CheckAndCloseReportBox(*game, FourByFourRemark(3)));
  ASSERT_NO_FATAL_FAILURE(EnterHallOfFameName(*game, "Player1", "Sloppy"));
  ASSERT_NO_FATAL_FAILURE(CheckAndCloseHallOfFame(*game, 4, {{"Sloppy", 3, seconds}}));
  // No discards the new entry.
  ASSERT_TRUE(game->Command(MenuCommand::Exit));
  ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(*game, "Save Hall of Fame?", "n"));
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  ASSERT_TRUE(status) << game->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  EXPECT_FALSE(std::filesystem::exists(game->Program().ConfigHome() / "bemazement" / "BOARD4.HOF"));
}

}  // namespace
}  // namespace e2e::game
