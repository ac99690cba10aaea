// The monkey: random clicks, drags, keys, menu commands, Preferences changes and window moves
// on the real program, bounded by a number of events and of seconds, with the seed printed so
// that a failing run can be repeated (BEMAZE_MONKEY_SEED). The program checks the rules of the
// game record after every message (BEMAZE_TEST_INVARIANTS) and aborts on a broken one; every
// run of it must end with exit code 0, no sanitizer report, and as many GDI objects and icons
// alive as at its start. A run the monkey closes itself is started again.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>

#include "e2e/driver/x_windows.h"
#include "e2e/game/fake_viewer.h"
#include "e2e/game/game_test.h"

namespace e2e::game {
namespace {

#ifdef BEMAZE_E2E_SANITIZED
constexpr int Seconds = 60;  // the sanitizer build is the one that sees what goes wrong inside
constexpr int MaxEvents = 4000;
#else
constexpr int Seconds = 12;
constexpr int MaxEvents = 800;
#endif
constexpr Milliseconds Pace{15};

const char* const Keys[] = {"Return", "Escape", "Tab", "Shift+Tab", "space", "BackSpace", "Left", "Right", "Up",
                            "Down", "F2", "F10", "Alt+G", "Alt+H", "Alt+O", "Alt+C", "Alt+F4", "Alt+4", "Alt+8",
                            "Alt+1", "Alt+3", "Alt+6", "a", "y", "n", "p", "e", "4", "Home", "Delete", "Ctrl+a"};
// A menu title in the menu band and a key for the open menu (an item's mnemonic or not).
struct MenuPick {
  Point title;
  const char* key;
};
const MenuPick Menus[] = {{{22, 9}, "n"}, {{22, 9}, "p"}, {{22, 9}, "h"}, {{22, 9}, "e"}, {{22, 9}, "Down"},
                          {{66, 9}, "i"}, {{66, 9}, "h"}, {{66, 9}, "u"}, {{66, 9}, "a"}, {{66, 9}, "Escape"}};

class MonkeyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    viewer_ = FakeViewer::Create();
    ASSERT_TRUE(viewer_);
    const char* given = std::getenv("BEMAZE_MONKEY_SEED");
    seed_ = given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::cout << "monkey seed " << seed_ << " (repeat with BEMAZE_MONKEY_SEED=" << seed_ << ")" << std::endl;
    RecordProperty("seed", std::to_string(seed_));
    random_.seed(seed_);
    start_.configHome = ConfigWith({});
    // The clock near its end at every deal, so that time-outs happen too.
    start_.environment = {viewer_->PathVariable(), {"BEMAZE_TEST_INVARIANTS", "1"},
                          {"BEMAZE_TEST_GDI_REPORT", "1"}, {"BEMAZE_TEST_ELAPSED", "985"}};
  }

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // Everything a run of the program left: exit code 0, no sanitizer report, every GDI object
  // and icon given back.
  void CheckEnded(const GameSession& game, const ExitStatus& status) {
    const std::string errors = game.Program().Errors();
    EXPECT_TRUE(status.exited && status.code == 0) << status.Describe() << "\n" << errors << Log();
    for (const char* report : {"Sanitizer", "runtime error:", "TEST HOOK: game invariant"}) {
      EXPECT_EQ(errors.find(report), std::string::npos) << errors;
    }
    const std::size_t counts = errors.find("gdi objects at start ");
    int objectsAtStart = 0, objectsAtExit = 0, iconsAtStart = 0, iconsAtExit = 0;
    ASSERT_TRUE(counts != std::string::npos &&
                std::sscanf(errors.c_str() + counts,
                            "gdi objects at start %d, at exit %d; icons after start-up %d, at exit %d",
                            &objectsAtStart, &objectsAtExit, &iconsAtStart, &iconsAtExit) == 4)
        << "no GDI count at exit:\n" << errors;
    EXPECT_EQ(objectsAtStart, objectsAtExit) << "GDI objects\n" << Log();
    EXPECT_EQ(iconsAtStart, iconsAtExit) << "icons\n" << Log();
    ++runsEnded_;
  }

  // What the monkey did, for the failure message.
  void Note(const std::string& what) {
    log_.push_back(what);
    if (log_.size() > 40) log_.erase(log_.begin());
  }
  std::string Log() const {
    std::string text = "seed " + std::to_string(seed_) + "; the last events:";
    for (const std::string& line : log_) text += "\n  " + line;
    return text;
  }

  void ClickSomewhere(const GameSession& game) {
    const std::vector<ProgramWindow> windows = game.Windows();
    if (windows.empty()) return;
    // Mostly the topmost window (a dialog, when one is up), now and then any.
    const ProgramWindow& w = windows[Below(3) == 0 ? Below(static_cast<int>(windows.size())) : 0];
    const int x = Below(std::max(w.geometry.width, 1)), y = Below(std::max(w.geometry.height, 1));
    Note("click \"" + w.title + "\" at " + std::to_string(x) + ", " + std::to_string(y));
    Input().Click(w.window, x, y);
  }

  void DragOnBoard(const GameSession& game) {
    const Rect board = game.Geometry().BoardArea();
    const int x1 = board.x + Below(board.width), y1 = board.y + Below(board.height);
    Note("drag on the board from " + std::to_string(x1) + ", " + std::to_string(y1));
    Input().PressButton(game.Main(), x1, y1);
    Input().MoveTo(game.Main(), x1 + Below(120) - 60, y1 + Below(120) - 60);
    Input().ReleaseButton(game.Main(), board.x + Below(board.width), board.y + Below(board.height));
  }

  void PickFromMenu(const GameSession& game) {
    const MenuPick& pick = Menus[Below(std::size(Menus))];
    Note(std::string("menu at ") + std::to_string(pick.title.x) + ", then " + pick.key);
    game.Click(pick.title);
    game.Keys(game.Main(), pick.key);
  }

  void ChangePreferences(const GameSession& game) {
    Note("Preferences");
    game.Click({22, 9});
    game.Keys(game.Main(), "p");
    const std::optional<ProgramWindow> dialog = game.WaitForWindow("Settings Board", Milliseconds(500));
    if (!dialog) return;
    static const char* const choices[] = {"Alt+4", "Alt+6", "Alt+8", "Alt+1", "Alt+2", "Alt+3", "Alt+4", "Alt+5",
                                          "Alt+6", "Tab", "space", "Alt+F"};
    for (int i = Below(6); i >= 0; --i) {
      const char* key = choices[Below(std::size(choices))];
      Note(std::string("  ") + key);
      game.Keys(dialog->window, key);
    }
    if (Below(2) == 0) game.Type(dialog->window, Below(2) ? "Zoë" : "Mallory Malice!");
    const char* close = Below(3) == 0 ? "Escape" : "Alt+O";
    Note(std::string("  ") + close);
    game.Keys(dialog->window, close);
  }

  void MoveAWindow(const GameSession& game) {
    const std::vector<ProgramWindow> windows = game.Windows();
    if (windows.empty()) return;
    const ProgramWindow& w = windows[Below(static_cast<int>(windows.size()))];
    Note("move \"" + w.title + "\"");
    MoveWindowTo(X(), w.window, Below(X().ScreenWidth() - 200), Below(X().ScreenHeight() - 200));
  }

  void PressAKey(const GameSession& game) {
    const std::vector<ProgramWindow> windows = game.Windows();
    const char* key = Keys[Below(std::size(Keys))];
    Note(std::string("key ") + key);
    game.Keys(windows.empty() ? game.Main() : windows.front().window, key);
  }

  void OneEvent(const GameSession& game) {
    switch (Below(10)) {
      case 0: case 1: case 2: ClickSomewhere(game); break;
      case 3: {
        const int side = game.Geometry().boardSize;
        const int c = Below(side), r = Below(side);
        Note("cell " + std::to_string(c) + ", " + std::to_string(r));
        game.ClickCell(c, r);
        break;
      }
      case 4: DragOnBoard(game); break;
      case 5: case 6: PressAKey(game); break;
      case 7: PickFromMenu(game); break;
      case 8: ChangePreferences(game); break;
      default: MoveAWindow(game); break;
    }
  }

  // Out of whatever dialog or menu is up, then Exit, with the Hall of Fame question declined.
  void CloseProgram(const GameSession& game) {
    for (int i = 0; i < 40 && !game.Program().Poll(); ++i) {
      const std::vector<ProgramWindow> windows = game.Windows();
      const bool onlyMain = windows.size() == 1 && windows.front().window == game.Main();
      if (onlyMain) {
        game.Command(MenuCommand::Exit);
      } else if (!windows.empty()) {
        const ProgramWindow& top = windows.front();
        game.Keys(top.window, top.title == "Bemazement" && top.window != game.Main() ? "n" : i % 2 ? "Escape" : "Return");
      }
      WaitUntil([&] { return game.Program().Poll().has_value(); }, Milliseconds(300));
    }
  }

  std::unique_ptr<FakeViewer> viewer_;
  GameStart start_;
  unsigned seed_ = 0;
  std::mt19937 random_;
  int runsEnded_ = 0;
  std::vector<std::string> log_;
};

TEST_F(MonkeyTest, RandomPlayNeverBreaksTheRulesCrashesOrLeaks) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
  std::unique_ptr<GameSession> game = StartGame(start_);
  ASSERT_TRUE(game);
  int events = 0;
  for (; events < MaxEvents && std::chrono::steady_clock::now() < deadline; ++events) {
    OneEvent(*game);
    std::this_thread::sleep_for(Pace);
    if (const std::optional<ExitStatus> status = game->Program().Poll()) {
      ASSERT_NO_FATAL_FAILURE(CheckEnded(*game, *status)) << Log();
      if (HasFailure()) return;
      game.reset();
      game = StartGame(start_);  // the monkey closed it: once more, with what it saved
      ASSERT_TRUE(game);
    }
  }
  CloseProgram(*game);
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  ASSERT_TRUE(status) << "the program would not close: " << game->Describe();
  ASSERT_NO_FATAL_FAILURE(CheckEnded(*game, *status)) << Log();
  std::cout << events << " events, " << runsEnded_ << " runs of the program" << std::endl;
}

}  // namespace
}  // namespace e2e::game
