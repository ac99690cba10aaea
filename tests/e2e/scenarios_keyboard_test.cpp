// Scenarios: the board played by keyboard alone, a whole one-player game up to the Hall of Fame
// file, and the cursor's pixels as the player sees them.
#include "e2e/driver/bmp_file.h"
#include "e2e/driver/file_bytes.h"
#include "e2e/driver/screen_expectations.h"
#include "e2e/game/endings.h"
#include "e2e/game/game_test.h"
#include "e2e/game/memory_bot.h"

namespace e2e::game {
namespace {

class KeyboardScenario : public GameTest {
 protected:
  std::unique_ptr<GameSession> StartQuietGame(int players) {
    GameStart start;
    start.configHome =
        ConfigWith({{"Bemaze.ini", SettingsText({{"NumPlayer", std::to_string(players)}, SoundOffKey})}});
    start.geometry = {4, players};
    return StartGame(start);
  }
  static Image Picture(const std::string& name) {
    std::optional<Image> image = LoadBmp(SourceBitmapDir() / (name + ".bmp"));
    EXPECT_TRUE(image) << name;
    return image ? *image : Image::Filled(TileSize, TileSize, 0);
  }
  // A cell as it shows after a flip to `face` ("T0" for the back): the picture turns inside the
  // tile's frame, which keeps the back's; with the cursor, a red ring 2 pixels wide right around
  // the part that turns (pixels 2 to 40, but for 4 to 38).
  static Image CellPicture(const std::string& face, bool cursor) {
    Image cell = Picture("T0");
    Paste(cell, Crop(Picture(face), TileInnerArea), TileInnerArea.x, TileInnerArea.y);
    if (!cursor) return cell;
    const Rect& turns = TileInnerArea;
    for (int y = 2; y <= 40; ++y) {
      for (int x = 2; x <= 40; ++x) {
        const bool across = x >= turns.x && x < turns.x + turns.width;
        const bool down = y >= turns.y && y < turns.y + turns.height;
        if (!(across && down)) cell.Set(x, y, 0xFF0000);
      }
    }
    return cell;
  }
  static ::testing::AssertionResult CellShows(const GameSession& game, int column, int row, const Image& expected) {
    const Point origin = game.Geometry().CellOrigin(column, row);
    return AreaBecomes(game.X(), game.Main(), {origin.x, origin.y, TileSize, TileSize}, expected);
  }
};

TEST_F(KeyboardScenario, AOnePlayerGamePlayedByKeysAloneEndsInTheHallOfFameFile) {
  std::unique_ptr<GameSession> game = StartQuietGame(1);
  ASSERT_TRUE(game);
  MemoryBot bot(*game, 1, PlayBy::Keyboard);
  TurnReport turn;
  while (!bot.GameOver() && bot.Lapses(0) < 1) {
    ASSERT_TRUE(bot.PlayTurn(TurnStyle::Lapse, &turn)) << game->Describe();
  }
  ASSERT_TRUE(bot.PlayToEnd()) << game->Describe();
  const std::optional<Image> shot = WaitFor<Image>([&]() -> std::optional<Image> {
    std::optional<Image> seen = game->Shot();
    return seen && game->Lapses(*seen, 0) >= 0 ? seen : std::nullopt;
  });
  ASSERT_TRUE(shot) << "the lapses did not show at the end";
  EXPECT_EQ(game->Pairs(*shot, 0), 8);
  EXPECT_EQ(game->Lapses(*shot, 0), bot.Lapses(0));
  const int seconds = game->Clock(*shot);
  ASSERT_GT(seconds, 0) << "the first key pick started the clock";

  ASSERT_NO_FATAL_FAILURE(CheckAndCloseReportBox(*game, FourByFourRemark(bot.Lapses(0))));
  ASSERT_NO_FATAL_FAILURE(EnterHallOfFameName(*game, "Player1", "Keys Only"));
  ASSERT_NO_FATAL_FAILURE(CheckAndCloseHallOfFame(*game, 4, {{"Keys Only", bot.Lapses(0), seconds}}));
  ASSERT_TRUE(game->Keys(game->Main(), "Alt+F4"));
  ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(*game, "Save Hall of Fame?", "y"));
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  ASSERT_TRUE(status) << game->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();

  const std::optional<std::vector<std::uint8_t>> file =
      ReadFileBytes(game->Program().ConfigHome() / "bemazement" / "BOARD4.HOF");
  ASSERT_TRUE(file) << "no BOARD4.HOF";
  ASSERT_EQ(file->size(), 21u);
  EXPECT_EQ(testsupport::ParseHofFile(*file).rows, (std::vector<HofRow>{{"Keys Only", bot.Lapses(0), seconds}}));
}

// The cursor frames its cell inside the tile's frame, stays right through the flips of a pick
// and a PASS, and goes when the mouse plays.
TEST_F(KeyboardScenario, TheCursorFramesItsCellThroughFlipsAndGoesAtAClick) {
  std::unique_ptr<GameSession> game = StartQuietGame(2);
  ASSERT_TRUE(game);
  const Image back = CellPicture("T0", false), backWithCursor = CellPicture("T0", true);
  // Keys in a menu and in a dialog are theirs: Down and Enter choose Preferences..., whose
  // Escape is Cancel; the board shows no cursor and turns nothing up.
  ASSERT_TRUE(game->Keys(game->Main(), "Alt+G"));
  ASSERT_TRUE(game->Keys(game->Main(), "Down"));
  ASSERT_TRUE(game->Keys(game->Main(), "Return"));
  const std::optional<ProgramWindow> dialog = game->WaitForWindow("Settings Board");
  ASSERT_TRUE(dialog) << game->Describe();
  ASSERT_TRUE(game->Keys(dialog->window, "Down"));
  ASSERT_TRUE(game->Keys(dialog->window, "Escape"));
  ASSERT_TRUE(game->WaitUntilGone(dialog->window)) << game->Describe();
  EXPECT_TRUE(CellShows(*game, 0, 0, back));
  EXPECT_TRUE(CellShows(*game, 0, 1, back));
  ASSERT_TRUE(game->Keys(game->Main(), "Right"));
  ASSERT_TRUE(game->Keys(game->Main(), "Down"));
  EXPECT_TRUE(CellShows(*game, 1, 1, backWithCursor));
  EXPECT_TRUE(CellShows(*game, 0, 0, back));
  EXPECT_TRUE(CellShows(*game, 1, 0, back));

  ASSERT_TRUE(game->Keys(game->Main(), "Return"));
  const std::optional<std::string> face = game->WaitForFace(1, 1);
  ASSERT_TRUE(face) << game->Describe();
  EXPECT_TRUE(CellShows(*game, 1, 1, CellPicture(*face, true)));
  ASSERT_TRUE(game->Keys(game->Main(), "p"));
  ASSERT_TRUE(game->WaitForBack(1, 1)) << "P did not pass";
  EXPECT_TRUE(CellShows(*game, 1, 1, backWithCursor));
  const std::optional<Image> shot = game->Shot();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(game->IsMarkedCurrent(*shot, 1)) << "the turn did not pass to player 2";

  ASSERT_TRUE(game->ClickCell(3, 3));
  ASSERT_TRUE(game->WaitForFace(3, 3));
  EXPECT_TRUE(CellShows(*game, 1, 1, back));
}

}  // namespace
}  // namespace e2e::game
