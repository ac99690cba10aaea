// Scenario: a person plays against the computer. The computer turns its tiles by itself after
// a pause, never passes, and takes no click of the person's meanwhile; the Computer Players
// dialog works by keyboard and by mouse, and its choice is saved.
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "e2e/driver/file_bytes.h"
#include "e2e/game/face_memory.h"
#include "e2e/game/game_test.h"

namespace e2e::game {
namespace {

using Clock = std::chrono::steady_clock;

const std::string TwoPlayerFile =
    "[Bemazement]\r\nBoardSize=4\r\nNumPlayer=2\r\nSound=151\r\nPlayer1=Player1\r\n"
    "Player2=Player2\r\nPlayer3=Player3\r\nPlayer4=Player4\r\nPlayer5=Player5\r\n"
    "Player6=Player6\r\n";

// Dialog units of "COMPUTER" (174 x 152) to a point of its X window, whose frame is ours when
// no window manager draws one.
Point InComputerDialog(const GameSession& game, const ProgramWindow& dialog, int x, int y) {
  const std::optional<WindowGeometry> g = GetWindowGeometry(game.X(), dialog.window);
  const int width = g ? g->width : DialogX(174), height = g ? g->height : DialogY(152);
  const int side = (width - DialogX(174)) / 2;
  return {side + DialogX(x), height - DialogY(152) - side + DialogY(y)};
}

class ComputerScenario : public GameTest {
 protected:
  std::unique_ptr<GameSession> StartWith(const std::string& settings) {
    GameStart start;
    start.configHome = ConfigWith({{"Bemaze.ini", settings}});
    start.geometry = {4, 2};
    return StartGame(start);
  }
  std::optional<Image> Shot() const { return game_->Shot(); }
  bool PassOffered() const {
    const std::optional<Image> shot = Shot();
    return shot && FirstDifference(Crop(*shot, game_->Geometry().PassButton()), passDisabled_).has_value();
  }
  // A shot with no tile in the middle of a flip.
  std::optional<Image> SettledBoard() const {
    return WaitFor<Image>([&]() -> std::optional<Image> {
      std::optional<Image> shot = Shot();
      if (!shot) return std::nullopt;
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
          if (game_->Tile(*shot, c, r) == UnknownPicture) return std::nullopt;
      return shot;
    });
  }
  std::vector<Cell> FaceDown(const Image& shot) const {
    std::vector<Cell> cells;
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        if (game_->Tile(shot, c, r) == "T0") cells.push_back({c, r});
    return cells;
  }
  // Every face the screen shows is remembered, whoever turned it up.
  void Learn(const Image& shot) {
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        if (const std::string t = game_->Tile(shot, c, r); t != "T0" && t != UnknownPicture) seen_[{c, r}] = t;
  }
  // A face-down cell: the partner of `face` when known, else one not seen, else any.
  Cell Choose(const std::vector<Cell>& faceDown, const std::string& face, std::optional<Cell> besides) const {
    std::optional<Cell> unseen, any;
    for (Cell cell : faceDown) {
      if (besides && cell == *besides) continue;
      const auto known = seen_.find(cell);
      if (known != seen_.end() && known->second == face) return cell;
      if (known == seen_.end() && !unseen) unseen = cell;
      if (!any) any = cell;
    }
    return unseen ? *unseen : *any;
  }
  // The person's first tile: a pair it knows, else as Choose.
  Cell ChooseFirst(const std::vector<Cell>& faceDown) const {
    for (Cell a : faceDown)
      for (Cell b : faceDown)
        if (a != b && seen_.contains(a) && seen_.contains(b) && seen_.at(a) == seen_.at(b)) return a;
    return Choose(faceDown, "", std::nullopt);
  }

  // The person's turn: pairs while it finds them, until a miss. False when the game is over.
  bool PersonsTurn(int* personPairs) {
    for (;;) {
      const std::optional<Image> shot = SettledBoard();
      EXPECT_TRUE(shot);
      if (!shot) return false;
      Learn(*shot);
      const std::vector<Cell> faceDown = FaceDown(*shot);
      if (faceDown.empty()) return false;
      EXPECT_TRUE(game_->IsMarkedCurrent(*shot, 0) && !game_->IsMarkedCurrent(*shot, 1))
          << "the mark is not on the person at its turn";
      EXPECT_FALSE(PassOffered()) << "PASS before the person's first tile";
      const Cell first = ChooseFirst(faceDown);
      EXPECT_TRUE(game_->ClickCell(first.column, first.row));
      const std::optional<std::string> face = game_->WaitForFace(first.column, first.row);
      EXPECT_TRUE(face) << "the person's first tile did not turn: " << game_->Describe();
      if (!face) return false;
      seen_[first] = *face;
      EXPECT_TRUE(WaitUntil([&] { return PassOffered(); })) << "PASS is not offered after the first tile";
      const Cell second = Choose(faceDown, *face, first);
      EXPECT_TRUE(game_->ClickCell(second.column, second.row));
      const std::optional<std::string> other = game_->WaitForFace(second.column, second.row);
      EXPECT_TRUE(other) << "the person's second tile did not turn";
      if (!other) return false;
      seen_[second] = *other;
      if (*other == *face) {
        ++*personPairs;
        continue;
      }
      EXPECT_TRUE(game_->WaitForBack(first.column, first.row) && game_->WaitForBack(second.column, second.row));
      return true;
    }
  }

  // The computer's turn, watched from the start of its pause to the mark's return: the person
  // clicks a face-down tile in the pause and PASS once its first tile is up, which change
  // nothing; it turns at least two tiles. False when the game ended in its turn.
  bool ComputersTurn(int* ignoredClicksChecked) {
    const Clock::time_point start = Clock::now();
    const std::optional<Image> before = Shot();
    EXPECT_TRUE(before);
    if (!before) return false;
    const std::vector<Cell> faceDown = FaceDown(*before);
    EXPECT_FALSE(faceDown.empty());
    const Cell clicked = faceDown.front();
    EXPECT_TRUE(game_->ClickCell(clicked.column, clicked.row));
    // Within the computer's 0.8 s pause, the click must not have turned anything up.
    if (const std::optional<Image> soon = Shot(); soon && Clock::now() - start < std::chrono::milliseconds(400)) {
      EXPECT_EQ(game_->Tile(*soon, clicked.column, clicked.row), "T0") << "a click in the computer's turn was taken";
      ++*ignoredClicksChecked;
    }
    std::set<Cell> turned;
    bool passClicked = false;
    const bool ended = WaitUntil([&] {
      const std::optional<Image> shot = Shot();
      if (!shot) return false;
      Learn(*shot);
      for (Cell cell : faceDown)
        if (game_->Tile(*shot, cell.column, cell.row) != "T0") turned.insert(cell);
      if (!turned.empty() && !passClicked) {
        passClicked = true;
        game_->Click({game_->Geometry().PassButton().x + 29, game_->Geometry().PassButton().y + 14});
      }
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
          if (game_->Tile(*shot, c, r) == UnknownPicture) return false;
      // The mark moves back once both of a miss's tiles are face down again.
      return FaceDown(*shot).empty() || (turned.size() >= 2 && game_->IsMarkedCurrent(*shot, 0));
    }, std::chrono::milliseconds(60000), std::chrono::milliseconds(20));
    EXPECT_TRUE(ended) << "the computer's turn did not end: " << game_->Describe();
    EXPECT_GE(turned.size(), 2u) << "the computer turned one tile and stopped (a pass?)";
    const std::optional<Image> after = SettledBoard();
    return ended && after && !FaceDown(*after).empty();
  }

  std::unique_ptr<GameSession> game_;
  Image passDisabled_;
  std::map<Cell, std::string> seen_;
};

TEST_F(ComputerScenario, APersonAgainstAGoodComputerToTheEnd) {
  game_ = StartWith(TwoPlayerFile + "Computer2=1\r\n");
  ASSERT_TRUE(game_);
  const std::optional<Image> start = SettledBoard();
  ASSERT_TRUE(start);
  passDisabled_ = Crop(*start, game_->Geometry().PassButton());
  int personPairs = 0, ignoredClicksChecked = 0, computerTurns = 0;
  while (PersonsTurn(&personPairs)) {
    ++computerTurns;
    if (!ComputersTurn(&ignoredClicksChecked)) break;
    if (HasFailure()) break;
  }
  ASSERT_FALSE(HasFailure()) << game_->Describe();
  const std::optional<Image> end = WaitFor<Image>([&]() -> std::optional<Image> {
    std::optional<Image> shot = Shot();
    return shot && game_->Lapses(*shot, 0) >= 0 && game_->Lapses(*shot, 1) >= 0 ? shot : std::nullopt;
  });
  ASSERT_TRUE(end) << "the lapses did not show at the end";
  EXPECT_EQ(game_->Pairs(*end, 0), personPairs);
  EXPECT_EQ(game_->Pairs(*end, 0) + game_->Pairs(*end, 1), 8) << "the scores add up to the pairs";
  EXPECT_GT(computerTurns, 0);
  EXPECT_GT(ignoredClicksChecked, 0) << "no click in the computer's pause was checked in time";
  EXPECT_FALSE(game_->IsMarkedCurrent(*end, 0) || game_->IsMarkedCurrent(*end, 1));
  EXPECT_FALSE(game_->WaitForWindow("Bemazement Report", std::chrono::milliseconds(1000)))
      << "a game with the computer has no report";
}

// The faces shown once on the board: the tiles of a turn in play (a matched pair shows twice).
std::vector<Cell> UnpairedFaceUp(const GameSession& game, const Image& shot) {
  std::map<std::string, std::vector<Cell>> shown;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (const std::string t = game.Tile(shot, c, r); t != "T0" && t != UnknownPicture) shown[t].push_back({c, r});
  std::vector<Cell> unpaired;
  for (const auto& [face, cells] : shown)
    if (cells.size() == 1) unpaired.push_back(cells.front());
  return unpaired;
}

// The computer plays first. While its miss shows, the person clicks a face-down tile and
// presses Space and Return: when the turn has come to the person, nothing has turned by itself
// and PASS is not offered; the person's own click then plays. PASS shows disabled while the
// computer's first tile is up.
TEST_F(ComputerScenario, InputDuringTheComputersMissDoesNothingInThePersonsTurn) {
  game_ = StartWith(TwoPlayerFile + "Computer1=1\r\n");
  ASSERT_TRUE(game_);
  const std::optional<Image> start = SettledBoard();
  ASSERT_TRUE(start);
  passDisabled_ = Crop(*start, game_->Geometry().PassButton());
  std::optional<Image> miss;
  int passLooksChecked = 0, passOffered = 0;
  ASSERT_TRUE(WaitUntil([&] {
    std::optional<Image> shot = Shot();
    if (!shot) return false;
    const std::vector<Cell> up = UnpairedFaceUp(*game_, *shot);
    if (up.size() == 1) ++(PassOffered() ? passOffered : passLooksChecked);
    if (up.size() != 2) return false;
    miss = std::move(shot);
    return true;
  }, std::chrono::milliseconds(60000), std::chrono::milliseconds(10))) << "the computer never missed: " << game_->Describe();
  const std::vector<Cell> missed = UnpairedFaceUp(*game_, *miss);
  const Cell target = FaceDown(*miss).front();
  ASSERT_TRUE(game_->ClickCell(target.column, target.row));
  ASSERT_TRUE(game_->Keys(game_->Main(), "space"));
  ASSERT_TRUE(game_->Keys(game_->Main(), "Return"));
  // The X server has the input before it answers for this picture: a tile of the miss still up
  // there means the input came while the computer's sequence ran.
  const std::optional<Image> afterInput = Shot();
  ASSERT_TRUE(afterInput);
  ASSERT_TRUE(game_->Tile(*afterInput, missed[0].column, missed[0].row) != "T0" ||
              game_->Tile(*afterInput, missed[1].column, missed[1].row) != "T0")
      << "the miss was over before the input was made";
  ASSERT_TRUE(WaitUntil([&] {
    const std::optional<Image> shot = SettledBoard();
    return shot && game_->IsMarkedCurrent(*shot, 1) && !game_->IsMarkedCurrent(*shot, 0);
  })) << "the turn did not come to the person: " << game_->Describe();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // more than a flip and a miss
  const std::optional<Image> persons = SettledBoard();
  ASSERT_TRUE(persons);
  EXPECT_EQ(game_->Tile(*persons, target.column, target.row), "T0") << "the click's tile turned by itself";
  EXPECT_TRUE(UnpairedFaceUp(*game_, *persons).empty()) << "a tile turned up in the person's turn";
  EXPECT_TRUE(game_->IsMarkedCurrent(*persons, 1)) << "the person's turn was played";
  EXPECT_FALSE(PassOffered());
  EXPECT_EQ(passOffered, 0) << "PASS offered on the computer's turn";
  EXPECT_GT(passLooksChecked + passOffered, 0) << "no picture showed the computer's first tile alone";
  ASSERT_TRUE(game_->ClickCell(target.column, target.row));
  EXPECT_TRUE(game_->WaitForFace(target.column, target.row)) << "the person's own click did not play";
}

// Alt+P is Perfect, Alt+1 goes to the first player's box and Space checks it, Enter is OK. The
// computer, player 1 now, opens the new game by itself; the menu still works during its turn.
TEST_F(ComputerScenario, TheDialogByKeyboardAlone) {
  game_ = StartWith(TwoPlayerFile);
  ASSERT_TRUE(game_);
  ASSERT_TRUE(game_->Command(MenuCommand::ComputerPlayers));
  const std::optional<ProgramWindow> dialog = game_->WaitForWindow("Computer Players");
  ASSERT_TRUE(dialog) << game_->Describe();
  // Whether a key changed a control (dialog units), as the dialog shows it.
  auto keysChange = [&](const std::string& chord, int x, int y, int width, int height) {
    const Point corner = InComputerDialog(*game_, *dialog, x, y);
    const Rect area{corner.x, corner.y, DialogX(width), DialogY(height)};
    const std::optional<Image> before = SettledShot(X(), dialog->window);
    if (!before || !game_->Keys(dialog->window, chord)) return false;
    return WaitUntil([&] {
      const std::optional<Image> after = SettledShot(X(), dialog->window);
      return after && FirstDifference(Crop(*after, area), Crop(*before, area)).has_value();
    });
  };
  // Metacity may still be handing the new dialog the keyboard when it shows: a key then goes
  // nowhere. Alt+P means the same however often it is pressed, so it is pressed until the dialog
  // shows Perfect chosen; from then on the keys are the dialog's.
  bool perfect = false;
  for (int tries = 0; tries < 5 && !perfect; ++tries) perfect = keysChange("Alt+P", 114, 108, 42, 12);
  ASSERT_TRUE(perfect) << "the dialog never took Alt+P";
  ASSERT_TRUE(game_->Keys(dialog->window, "Alt+1"));
  ASSERT_TRUE(keysChange("space", 66, 7, 100, 12)) << "Space did not check player 1's box";
  ASSERT_TRUE(game_->Keys(dialog->window, "Return"));
  ASSERT_TRUE(game_->WaitUntilGone(dialog->window)) << game_->Describe();
  EXPECT_TRUE(WaitUntil([&] {
    const std::optional<Image> shot = Shot();
    return shot && FaceDown(*shot).size() < 16;
  })) << "the computer did not turn a tile by itself";
  ASSERT_TRUE(game_->Command(MenuCommand::Exit));
  const std::optional<ExitStatus> status = game_->Program().WaitForExit();
  ASSERT_TRUE(status) << game_->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  EXPECT_EQ(ReadFileText(game_->Program().ConfigHome() / "bemazement" / "Bemaze.ini"),
            TwoPlayerFile + "Computer1=1\r\nComputerMemory=2\r\n");
}

// Clicks take player 1's box off and player 2's on, then Forgetful, then OK; Cancel after
// another change keeps the file as OK left it.
TEST_F(ComputerScenario, TheDialogByMouse) {
  game_ = StartWith(TwoPlayerFile + "Computer1=1\r\n");
  ASSERT_TRUE(game_);
  // A click in the middle of a control (dialog units); a check box or a choice is waited for
  // until it shows its new state, so that no click runs into the next (a window manager may
  // hold the pointer a moment at a press).
  auto clickOn = [&](const ProgramWindow& dialog, int x, int y, int width, int height, bool changes) {
    const Point corner = InComputerDialog(*game_, dialog, x, y);
    const Rect area{corner.x, corner.y, DialogX(width), DialogY(height)};
    const std::optional<Image> before = SettledShot(X(), dialog.window);
    const Point middle = InComputerDialog(*game_, dialog, x + width / 2, y + height / 2);
    if (!before || !Input().Click(dialog.window, middle.x, middle.y)) return false;
    return !changes || WaitUntil([&] {
      const std::optional<Image> after = SettledShot(X(), dialog.window);
      return after && FirstDifference(Crop(*after, area), Crop(*before, area)).has_value();
    });
  };
  ASSERT_TRUE(game_->Command(MenuCommand::ComputerPlayers));
  std::optional<ProgramWindow> dialog = game_->WaitForWindow("Computer Players");
  ASSERT_TRUE(dialog) << game_->Describe();
  ASSERT_TRUE(clickOn(*dialog, 66, 7, 100, 12, true)) << "player 1's box";
  ASSERT_TRUE(clickOn(*dialog, 66, 21, 100, 12, true)) << "player 2's box";
  ASSERT_TRUE(clickOn(*dialog, 16, 108, 48, 12, true)) << "Forgetful";
  ASSERT_TRUE(clickOn(*dialog, 44, 132, 40, 14, false)) << "OK";
  ASSERT_TRUE(game_->WaitUntilGone(dialog->window)) << game_->Describe();

  ASSERT_TRUE(game_->Command(MenuCommand::ComputerPlayers));
  dialog = game_->WaitForWindow("Computer Players");
  ASSERT_TRUE(dialog) << game_->Describe();
  ASSERT_TRUE(clickOn(*dialog, 66, 21, 100, 12, true)) << "player 2's box off again";
  ASSERT_TRUE(clickOn(*dialog, 90, 132, 40, 14, false)) << "Cancel";
  ASSERT_TRUE(game_->WaitUntilGone(dialog->window)) << game_->Describe();

  ASSERT_TRUE(game_->Command(MenuCommand::Exit));
  const std::optional<ExitStatus> status = game_->Program().WaitForExit();
  ASSERT_TRUE(status) << game_->Describe();
  EXPECT_EQ(ReadFileText(game_->Program().ConfigHome() / "bemazement" / "Bemaze.ini"),
            TwoPlayerFile + "Computer1=0\r\nComputer2=1\r\nComputerMemory=0\r\n");
}

}  // namespace
}  // namespace e2e::game
