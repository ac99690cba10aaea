// Scenario: names of 14 characters, as many as the files hold, typed into name fields that are
// narrower than that: the field scrolls to show the name's end with the caret after it, and the
// name is stored whole.
#include "e2e/driver/file_bytes.h"
#include "e2e/game/endings.h"
#include "e2e/game/game_test.h"
#include "e2e/game/main_window_picture.h"

namespace e2e::game {
namespace {

class LongNamesScenario : public GameTest {
 protected:
  // The field (dialog units) shows the end of `name` with the caret after it: the longest tail
  // that fits the field's text area, found pixel for pixel.
  void ExpectFieldShowsTheEnd(const GameSession& game, XWindow dialog, const std::string& name, int x, int y,
                              int width, int height) {
    const int textArea = DialogX(width) - 2 - 4;  // the border and the margins
    ASSERT_GT(LineWidth(name), textArea) << "the name would fit without scrolling";
    std::string tail = name;
    while (LineWidth(tail) > textArea - 1) tail.erase(0, 1);
    ASSERT_GE(tail.size(), 3u);
    const std::optional<Image> shot = SettledShot(game.X(), dialog);
    ASSERT_TRUE(shot);
    const Rect field = Around(x, y, width, height);
    const TextInk ink = RenderLineWithCaret(tail);
    const std::optional<Point> at = FindText(*shot, ink, {Black, std::nullopt, 0}, field);
    EXPECT_TRUE(ShowsText(*shot, tail + "|", ink, {Black, std::nullopt, 0}, field, "field-end"))
        << "the field does not show \"" << tail << "\" and the caret";
    if (at) {
      EXPECT_GE(at->x + ink.width, field.x + field.width - 3 - 4) << "the caret is not at the field's right end";
    }
  }
};

TEST_F(LongNamesScenario, PreferencesTakeAFourteenCharacterNameWhole) {
  const std::string name = "Grace Hopper12";
  std::unique_ptr<GameSession> game = StartGame();
  ASSERT_TRUE(game);
  ASSERT_TRUE(game->Command(MenuCommand::Preferences));
  const std::optional<ProgramWindow> dialog = game->WaitForWindow("Settings Board");
  ASSERT_TRUE(dialog) << game->Describe();
  // The first name has the focus with its text selected; the two letters past 14 are refused.
  ASSERT_TRUE(game->Type(dialog->window, name + "xy"));
  ASSERT_NO_FATAL_FAILURE(ExpectFieldShowsTheEnd(*game, dialog->window, name, 69, 95, 38, 12));
  ASSERT_TRUE(game->Keys(dialog->window, "Alt+O"));
  ASSERT_TRUE(game->WaitUntilGone(dialog->window)) << game->Describe();
  ASSERT_TRUE(game->Command(MenuCommand::Exit));
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  ASSERT_TRUE(status) << "closing asked something: " << game->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  const std::string settings = ReadFileText(game->Program().ConfigHome() / "bemazement" / "Bemaze.ini");
  EXPECT_NE(settings.find("\r\nPlayer1=Grace Hopper12\r\n"), std::string::npos) << settings;
}

TEST_F(LongNamesScenario, TheHallOfFameTakesFourteenWideLettersWhole) {
  const std::string name(14, 'W');
  GameStart start;
  start.environment = {{"BEMAZE_TEST_RESULT", "0,5"}};  // as if a 4x4 game had just ended
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  const std::optional<ProgramWindow> dialog = game->WaitForUntitled(DialogX(201), DialogY(92));
  ASSERT_TRUE(dialog) << "no NEW_NAME dialog: " << game->Describe();
  ASSERT_TRUE(game->Type(dialog->window, name + "WWW"));
  ASSERT_NO_FATAL_FAILURE(ExpectFieldShowsTheEnd(*game, dialog->window, name, 97, 66, 36, 12));
  ASSERT_TRUE(game->Keys(dialog->window, "Return"));
  ASSERT_TRUE(game->WaitUntilGone(dialog->window)) << "Enter did not close NEW_NAME";
  // The Hall of Fame's name cell is narrower than the name: only the rest of the row is read.
  ASSERT_NO_FATAL_FAILURE(CheckAndCloseHallOfFame(*game, 4, {{"", 0, 5}}));
  ASSERT_NO_FATAL_FAILURE(ExitSavingHallOfFame(*game));
  const std::optional<std::vector<std::uint8_t>> file =
      ReadFileBytes(game->Program().ConfigHome() / "bemazement" / "BOARD4.HOF");
  ASSERT_TRUE(file) << "no BOARD4.HOF";
  ASSERT_EQ(file->size(), 21u);
  // Read up to its NUL, the name is these 14 letters only if the field's 15th byte is the NUL.
  EXPECT_EQ(testsupport::ParseHofFile(*file).rows.at(0).name, name) << "the name and its NUL";
}

}  // namespace
}  // namespace e2e::game
