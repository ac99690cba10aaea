// The game ended from outside, in each state a player can leave it in: SIGTERM (a kill),
// SIGINT (Ctrl+C in the terminal), SIGHUP (a logout, a closed terminal), and the X server dying
// under it. Nothing asks anything; what the player did is on the disk, one line on standard
// error says how the game ended, and the exit status follows the convention.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/driver/file_bytes.h"
#include "e2e/driver/screen_capture.h"
#include "e2e/driver/x_windows.h"
#include "e2e/game/game_test.h"
#include "support/hof_bytes.h"

namespace e2e::game {
namespace {

using testsupport::HofRow;
using testsupport::ParseHofFile;
using Clock = std::chrono::steady_clock;

const std::string OldSettings = SettingsText({SoundOffKey, {"Player1", "Ann"}});

// A state of the game with the session about to end, and what must then be on the disk.
struct State {
  const char* name;
  std::function<bool(GameSession&)> reach;
  std::vector<HofRow> board4;
  bool settingsChanged;
};

// Each is sent to the program in turn, at once; the one handled first ends it, and the other
// changes nothing. Sent microseconds apart, two signals may reach two of the program's threads
// together, so either may be the one named.
const std::vector<std::vector<int>> Signals = {{SIGTERM}, {SIGINT}, {SIGHUP}, {SIGHUP, SIGTERM}};

std::string SignalName(int signal) {
  return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
}

std::string LastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const std::size_t start = text.rfind('\n');
  return start == std::string::npos ? text : text.substr(start + 1);
}

// NEW_NAME, up at the start for the result the test hook offers, with "Zoe" typed over the
// proposed name and shown in the field (so the program has taken every key).
bool TypeName(const GameSession& game) {
  const std::optional<ProgramWindow> dialog = game.WaitForUntitled(DialogX(201), DialogY(92));
  if (!dialog || !game.Type(dialog->window, "Zoe")) return false;
  const TextInk typed = RenderLineWithCaret("Zoe");
  return WaitUntil([&] {
    const std::optional<Image> shot = CaptureWindow(game.X(), dialog->window);
    return shot && FindText(*shot, typed, {}, Around(97, 66, 36, 12)).has_value();
  });
}

// NEW_NAME taken as proposed ("Ann"), and the Hall of Fame it leads to up on the screen.
std::optional<ProgramWindow> NameAsProposed(const GameSession& game) {
  const std::optional<ProgramWindow> dialog = game.WaitForUntitled(DialogX(201), DialogY(92));
  if (!dialog || !game.Keys(dialog->window, "Return") || !game.WaitUntilGone(dialog->window)) return std::nullopt;
  return game.WaitForWindow("Hall of Fame");
}

// Named, the table seen and closed: the game goes on.
bool NamedAndBackToTheGame(const GameSession& game) {
  const std::optional<ProgramWindow> table = NameAsProposed(game);
  return table && game.Keys(table->window, "Return") && game.WaitUntilGone(table->window);
}

const State EntryPending{"an entry pending", TypeName, {{"Zoe", 2, 50}}, false};
const State BoxOpen{"the Hall of Fame box open",
                    [](const GameSession& game) { return NameAsProposed(game).has_value(); },
                    {{"Ann", 2, 50}}, false};
// The board size changed through Preferences, the new 6x6 game running with a tile up.
const State MidGame{"mid-game with changed settings",
                    [](GameSession& game) {
                      if (!NamedAndBackToTheGame(game) || !game.Command(MenuCommand::Preferences)) return false;
                      const std::optional<ProgramWindow> preferences = game.WaitForWindow("Settings Board");
                      if (!preferences || !game.Keys(preferences->window, "Alt+6") ||
                          !game.Keys(preferences->window, "Alt+O") || !game.WaitUntilGone(preferences->window))
                        return false;
                      game.SetGeometry({6, 1});
                      const bool fitted = WaitUntil([&] {
                        const std::optional<WindowGeometry> g = GetWindowGeometry(game.X(), game.Main());
                        return g && g->width == game.Geometry().WindowWidth() &&
                               g->height == game.Geometry().WindowHeight();
                      });
                      return fitted && game.ClickCell(0, 0) && game.WaitForFace(0, 0).has_value();
                    },
                    {{"Ann", 2, 50}}, true};
const State QuestionOpen{"\"Save Hall of Fame?\" open",
                         [](const GameSession& game) {
                           return NamedAndBackToTheGame(game) && game.Command(MenuCommand::Exit) &&
                                  game.WaitForWindow("Bemazement").has_value();
                         },
                         {{"Ann", 2, 50}}, false};

class SessionEndTest : public GameTest {
 protected:
  // The game on the old settings, a result of 2 lapses in 50 seconds offered at once.
  std::unique_ptr<GameSession> StartWithResult(std::filesystem::path* folder) {
    GameStart start;
    start.configHome = ConfigWith({{"Bemaze.ini", OldSettings}});
    start.environment = {{"BEMAZE_TEST_RESULT", "2,50"}};
    *folder = start.configHome / "bemazement";
    return StartGame(start);
  }

  // What the ending left: the exit status, the last line on standard error (one of `hows`
  // names the ending) and the files.
  void ExpectEnding(GameSession& game, const std::filesystem::path& folder, const State& state, int exitCode,
                    const std::vector<std::string>& hows) {
    const std::optional<ExitStatus> status = game.Program().WaitForExit();
    ASSERT_TRUE(status) << "still running: " << game.Program().Describe();
    EXPECT_TRUE(status->exited && status->code == exitCode)
        << status->Describe() << "\n" << game.Program().Errors();
    const std::string saved = state.settingsChanged ? "BOARD4.HOF and Bemaze.ini" : "BOARD4.HOF";
    std::vector<std::string> lines;
    for (const std::string& how : hows) lines.push_back("bemaze: " + how + "; saved " + saved);
    const std::string said = LastLine(game.Program().Errors());
    EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end()) << said << "\nnot " << lines.front();
    EXPECT_EQ(ParseHofFile(ReadFileText(folder / "BOARD4.HOF")).rows, state.board4);
    const std::string settings = ReadFileText(folder / "Bemaze.ini");
    if (state.settingsChanged)
      EXPECT_NE(settings.find("BoardSize=6\r\n"), std::string::npos) << settings;
    else
      EXPECT_EQ(settings, OldSettings);
  }

  void EndBySignals(const State& state) {
    for (const std::vector<int>& signals : Signals) {
      SCOPED_TRACE(SignalName(signals.front()) + (signals.size() > 1 ? " and another" : ""));
      std::filesystem::path folder;
      std::unique_ptr<GameSession> game = StartWithResult(&folder);
      ASSERT_TRUE(game);
      ASSERT_TRUE(state.reach(*game)) << "could not reach " << state.name << ": " << game->Describe();
      std::vector<std::string> hows;
      for (int signal : signals) {
        game->Program().Signal(signal);
        hows.push_back("ended by " + SignalName(signal));
      }
      ExpectEnding(*game, folder, state, 0, hows);
    }
  }
};

TEST_F(SessionEndTest, AnEntryPendingKeepsTheNameTypedSoFar) { EndBySignals(EntryPending); }

TEST_F(SessionEndTest, AnOpenBoxKeepsTheNamedResult) { EndBySignals(BoxOpen); }

TEST_F(SessionEndTest, MidGameKeepsTheResultAndTheSettings) { EndBySignals(MidGame); }

TEST_F(SessionEndTest, TheOpenQuestionIsTakenAsYes) { EndBySignals(QuestionOpen); }

// The X server dies with the name half typed: there is no screen left to show anything on, the
// name is kept all the same, and the exit status tells the display went away.
TEST_F(SessionEndTest, ALostDisplayKeepsTheNameTypedSoFar) {
  std::filesystem::path folder;
  std::unique_ptr<GameSession> game = StartWithResult(&folder);
  ASSERT_TRUE(game);
  ASSERT_TRUE(EntryPending.reach(*game)) << game->Describe();
  KillXServer();
  ExpectEnding(*game, folder, EntryPending, 1, {"ended: the display went away"});
}

// The faces of the first deal, as the test hook reports them (column by column).
std::vector<int> DealtFaces(const std::string& errors) {
  const std::size_t at = errors.find("deal at tick ");
  if (at == std::string::npos) return {};
  const std::string line = errors.substr(at, errors.find('\n', at) - at);
  std::istringstream listed(line.substr(line.find(':') + 1));
  std::vector<int> faces;
  for (int face; listed >> face;) faces.push_back(face);
  return faces;
}

// A miss turns two tiles (half a second each), shows them half a second and turns both back:
// two and a half seconds in which the program takes no message. A signal in there is taken
// when the tiles are back, not inside the sequence.
TEST_F(SessionEndTest, ASignalDuringAMissEndsTheGameWhenItsTilesAreBack) {
  GameStart start;
  start.soundOff = true;
  start.environment = {{"BEMAZE_TEST_DEALS", "1"}};
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  const std::vector<int> faces = DealtFaces(game->Program().Errors());
  ASSERT_EQ(faces.size(), 16u) << game->Program().Errors();
  int other = 1;
  while (faces[other] == faces[0]) ++other;  // cells go column by column
  ASSERT_TRUE(game->ClickCell(0, 0));
  ASSERT_TRUE(game->WaitForFace(0, 0));
  ASSERT_TRUE(game->ClickCell(other / 4, other % 4));
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // in the second flip or the pause
  game->Program().Signal(SIGTERM);
  const Clock::time_point signalled = Clock::now();
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalled).count();
  ASSERT_TRUE(status && status->exited && status->code == 0) << game->Program().Describe();
  // 1.3 s of the sequence were left (at most a little less, had the click come late).
  EXPECT_GE(tookMs, 1000) << "the game ended inside the miss";
  EXPECT_LT(tookMs, 5000);
  EXPECT_EQ(LastLine(game->Program().Errors()), "bemaze: ended by SIGTERM; nothing needed saving");
}

// A 4x4 one-player game played (without a lapse) as far as its last pick: the first tile of
// the last pair up. Returns the tile whose pick ends the game.
std::optional<std::pair<int, int>> PlayToTheLastPick(const GameSession& game) {
  const std::vector<int> faces = DealtFaces(game.Program().Errors());
  if (faces.size() != 16u) return std::nullopt;
  std::vector<int> order;  // the cells, each pair's two together
  for (int cell = 0; cell < 16; ++cell)
    if (std::find(order.begin(), order.end(), cell) == order.end())
      for (int partner = cell; partner < 16; ++partner)
        if (faces[partner] == faces[cell]) order.push_back(partner);
  for (int i = 0; i < 15; ++i)
    if (!game.ClickCell(order[i] / 4, order[i] % 4) || !game.WaitForFace(order[i] / 4, order[i] % 4))
      return std::nullopt;
  return std::pair{order[15] / 4, order[15] % 4};
}

// Waits until the tile no longer shows its back: the flip's first frame is on the screen.
bool FirstFrameSeen(const GameSession& game, std::pair<int, int> cell) {
  return WaitUntil(
      [&] {
        const std::optional<Image> shot = game.Shot();
        return shot && game.Tile(*shot, cell.first, cell.second) != "T0";
      },
      Milliseconds(5000), Milliseconds(1));
}

// The last pick's flip (five frames of 100 ms) and the report box coming up: an end anywhere in
// there keeps the result under the player's name, as OK would have left it.
class LastPickTest : public SessionEndTest {
 protected:
  std::unique_ptr<GameSession> StartToTheLastPick(std::filesystem::path* folder, std::pair<int, int>* last) {
    GameStart start;
    start.configHome = ConfigWith({{"Bemaze.ini", OldSettings}});
    start.environment = {{"BEMAZE_TEST_DEALS", "1"}};
    *folder = start.configHome / "bemazement";
    std::unique_ptr<GameSession> game = StartGame(start);
    if (!game) return nullptr;
    const std::optional<std::pair<int, int>> cell = PlayToTheLastPick(*game);
    if (!cell) {
      ADD_FAILURE() << "could not play to the last pick: " << game->Describe();
      return nullptr;
    }
    *last = *cell;
    return game;
  }
  void ExpectResultKept(GameSession& game, const std::filesystem::path& folder, int exitCode,
                        const std::string& how) {
    const std::optional<ExitStatus> status = game.Program().WaitForExit();
    ASSERT_TRUE(status) << "still running: " << game.Program().Describe();
    EXPECT_TRUE(status->exited && status->code == exitCode) << status->Describe() << "\n" << game.Program().Errors();
    EXPECT_EQ(LastLine(game.Program().Errors()), "bemaze: " + how + "; saved BOARD4.HOF");
    const std::vector<HofRow> rows = ParseHofFile(ReadFileText(folder / "BOARD4.HOF")).rows;
    ASSERT_EQ(rows.size(), 1u) << game.Program().Errors();
    EXPECT_EQ(rows[0].name, "Ann");
    EXPECT_EQ(rows[0].lapses, 0);
  }
};

TEST_F(LastPickTest, ASignalDuringEachFrameOrAsTheReportBoxAppearsKeepsTheResult) {
  // The frames are 100 ms apart from the first one, which is seen a few milliseconds late.
  const struct {
    int signal;
    int afterFirstFrameMs;  // -1: as soon as the report box is on the screen
  } moments[] = {{SIGTERM, 30}, {SIGINT, 130}, {SIGHUP, 230}, {SIGTERM, 330}, {SIGTERM, 430}, {SIGTERM, -1}};
  for (const auto& moment : moments) {
    SCOPED_TRACE(SignalName(moment.signal) + (moment.afterFirstFrameMs < 0
                                                  ? " as the report box appears"
                                                  : " " + std::to_string(moment.afterFirstFrameMs) +
                                                        " ms after the flip's first frame was seen"));
    std::filesystem::path folder;
    std::pair<int, int> last;
    std::unique_ptr<GameSession> game = StartToTheLastPick(&folder, &last);
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->ClickCell(last.first, last.second));
    if (moment.afterFirstFrameMs >= 0) {
      ASSERT_TRUE(FirstFrameSeen(*game, last))
          << "the last tile did not start to turn";
      std::this_thread::sleep_for(std::chrono::milliseconds(moment.afterFirstFrameMs));
    } else {
      ASSERT_TRUE(game->WaitForWindow("Bemazement Report")) << game->Describe();
    }
    game->Program().Signal(moment.signal);
    ExpectResultKept(*game, folder, 0, "ended by " + SignalName(moment.signal));
  }
}

TEST_F(LastPickTest, ALostDisplayDuringTheFlipKeepsTheResult) {
  std::filesystem::path folder;
  std::pair<int, int> last;
  std::unique_ptr<GameSession> game = StartToTheLastPick(&folder, &last);
  ASSERT_TRUE(game);
  ASSERT_TRUE(game->ClickCell(last.first, last.second));
  ASSERT_TRUE(FirstFrameSeen(*game, last))
      << "the last tile did not start to turn";
  std::this_thread::sleep_for(std::chrono::milliseconds(130));
  KillXServer();
  ExpectResultKept(*game, folder, 1, "ended: the display went away");
}

// The close's save refused (the folder can be changed by other users), its box open when the
// session ends: the end's save is refused too, and the end says a save failed and exits 1.
class RefusedSaveTest : public SessionEndTest {
 protected:
  std::unique_ptr<GameSession> RefusalOpen(std::filesystem::path* folder) {
    std::unique_ptr<GameSession> game = StartWithResult(folder);
    if (!game) return nullptr;
    std::filesystem::permissions(*folder, std::filesystem::perms::group_write, std::filesystem::perm_options::add);
    std::optional<ProgramWindow> question;
    if (!NamedAndBackToTheGame(*game) || !game->Command(MenuCommand::Exit) ||
        !(question = game->WaitForWindow("Bemazement")) || !game->Keys(question->window, "y") ||
        !game->WaitUntilGone(question->window) || !game->WaitForWindow("Bemazement")) {
      ADD_FAILURE() << "the refusal did not come up: " << game->Describe();
      return nullptr;
    }
    return game;
  }
  static void ExpectFailure(GameSession& game, const std::filesystem::path& folder, const std::string& how) {
    const std::optional<ExitStatus> status = game.Program().WaitForExit();
    ASSERT_TRUE(status) << "still running: " << game.Program().Describe();
    EXPECT_TRUE(status->exited && status->code == 1) << status->Describe() << "\n" << game.Program().Errors();
    EXPECT_EQ(LastLine(game.Program().Errors()), "bemaze: " + how + "; a save failed (see above)");
    EXPECT_NE(game.Program().Errors().find("bemaze: Bemazement: Nothing can be saved in " + folder.string() +
                                           ": it can be changed by other users.\n"),
              std::string::npos)
        << game.Program().Errors();
    EXPECT_FALSE(std::filesystem::exists(folder / "BOARD4.HOF"));
  }
};

TEST_F(RefusedSaveTest, ASignalWhileTheRefusalIsOpenSaysTheSaveFailed) {
  std::filesystem::path folder;
  std::unique_ptr<GameSession> game = RefusalOpen(&folder);
  ASSERT_TRUE(game);
  game->Program().Signal(SIGTERM);
  ExpectFailure(*game, folder, "ended by SIGTERM");
}

TEST_F(RefusedSaveTest, ALostDisplayWhileTheRefusalIsOpenSaysTheSaveFailed) {
  std::filesystem::path folder;
  std::unique_ptr<GameSession> game = RefusalOpen(&folder);
  ASSERT_TRUE(game);
  KillXServer();
  ExpectFailure(*game, folder, "ended: the display went away");
}

}  // namespace
}  // namespace e2e::game
