// Scenarios that only a window manager shows (run with BEMAZE_E2E_WM; skipped on a bare X
// server): what each window tells the window manager it is, where the boxes open from their
// owner, what the desktop uncovers painted again, minimising and restoring, the title bar's
// close button, and keys that reach each dialog as it opens, with the focus handed on by the
// window manager alone.
//
// Openbox keeps a minimise button on every dialog whatever the Motif hints say; minimising one
// minimises the main window with it, and both come back together.
#include <algorithm>
#include <functional>
#include <thread>

#include "e2e/driver/x_desktop.h"
#include "e2e/game/endings.h"
#include "e2e/game/game_test.h"
#include "e2e/game/memory_bot.h"
#include "e2e/game/start_screen.h"

namespace e2e::game {
namespace {

constexpr Milliseconds KeyTaken{300};

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class WindowManagerScenario : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (!HasFatalFailure() && Desktop() == WindowManager::None)
      GTEST_SKIP() << "needs a window manager: BEMAZE_E2E_WM=openbox, metacity or xfwm4";
  }

  // Where the main window's client area is on the screen (under the menu band).
  Point MainClient(const GameSession& game) const {
    std::optional<WindowGeometry> g = GetWindowGeometry(X(), game.Main());
    return g ? Point{g->rootX, g->rootY + MenuBandHeight} : Point{-1, -1};
  }

  // A box of the main window: a modal dialog transient for it, off the task bar, of fixed
  // size, never minimised or maximised on its own, its client area at `at` dialog units from
  // the main window's client area.
  // ownFrame: a box without caption draws its frame itself, inside its window.
  void CheckBox(const GameSession& game, const ProgramWindow& box, bool decorated, bool closeButton, Point at,
                int ownFrame = 0) {
    SCOPED_TRACE(box.title.empty() ? "untitled box" : box.title);
    EXPECT_EQ(AtomNames(X(), box.window, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
    EXPECT_EQ(TransientFor(X(), box.window), game.Main());
    const std::vector<std::string> states = AtomNames(X(), box.window, "_NET_WM_STATE");
    EXPECT_TRUE(Has(states, "_NET_WM_STATE_MODAL"));
    EXPECT_TRUE(Has(states, "_NET_WM_STATE_SKIP_TASKBAR"));
    const SizeHints size = NormalHints(X(), box.window);
    EXPECT_EQ(size.minWidth, box.geometry.width);
    EXPECT_EQ(size.maxWidth, box.geometry.width);
    EXPECT_EQ(size.minHeight, box.geometry.height);
    EXPECT_EQ(size.maxHeight, box.geometry.height);
    EXPECT_TRUE(size.userPosition && size.programPosition);
    // The game's: its icon, the main window leading its group, its class.
    EXPECT_FALSE(Longs(X(), box.window, "_NET_WM_ICON", "CARDINAL").empty());
    EXPECT_EQ(GroupLeader(X(), box.window), game.Main());
    EXPECT_EQ(ClassOf(X(), box.window), (std::pair<std::string, std::string>{"bemaze", "Bemazement"}));
    const MotifHints motif = ReadMotifHints(X(), box.window);
    ASSERT_TRUE(motif.present);
    EXPECT_FALSE(motif.minimize || motif.maximize || motif.resize);
    EXPECT_EQ(motif.close, closeButton);
    EXPECT_EQ(motif.decorations != 0, decorated);
    // The window manager agrees: no maximising or resizing a box.
    const std::vector<std::string> actions = AtomNames(X(), box.window, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_FALSE(Has(actions, "_NET_WM_ACTION_RESIZE") || Has(actions, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    if (Desktop() != WindowManager::Openbox) {  // Openbox minimises it with its owner
      EXPECT_FALSE(Has(actions, "_NET_WM_ACTION_MINIMIZE"));
    }
    const Point client = MainClient(game);
    EXPECT_EQ(box.geometry.rootX + ownFrame, client.x + DialogX(at.x)) << "left of the client area";
    EXPECT_EQ(box.geometry.rootY + ownFrame, client.y + DialogY(at.y)) << "top of the client area";
  }

  // Asks the window manager to move the window's frame by (dx, dy), as a drag of its title
  // bar would; where it lands is the window manager's affair (Metacity keeps a box near its
  // owner). Its place once it has moved and stood still, or nothing.
  std::optional<WindowGeometry> MoveByWindowManager(XWindow window, int dx, int dy) {
    const std::optional<WindowGeometry> before = GetWindowGeometry(X(), window);
    const std::optional<Frame> frame = FrameOf(X(), window);
    if (!before || !frame || !AskToMoveFrame(X(), window, frame->x + dx, frame->y + dy)) return std::nullopt;
    if (!WaitUntil([&] {
          const std::optional<WindowGeometry> now = GetWindowGeometry(X(), window);
          return now && (now->rootX != before->rootX || now->rootY != before->rootY);
        }))
      return std::nullopt;
    return Settled(window);
  }

  // The window's place once it has stood still for a moment, or nothing.
  std::optional<WindowGeometry> Settled(XWindow window) {
    std::optional<WindowGeometry> now = GetWindowGeometry(X(), window);
    for (std::optional<WindowGeometry> last; now && (!last || last->rootX != now->rootX || last->rootY != now->rootY);) {
      last = now;
      std::this_thread::sleep_for(Milliseconds(200));
      now = GetWindowGeometry(X(), window);
    }
    return now;
  }

  // A one-player game played to its end, silently: the report box it shows.
  void PlayToReportBox(std::unique_ptr<GameSession>& game, std::optional<ProgramWindow>& box) {
    GameStart start;
    start.soundOff = true;
    game = StartGame(start);
    ASSERT_TRUE(game);
    MemoryBot bot(*game, 1);
    ASSERT_TRUE(bot.PlayToEnd()) << game->Describe();
    box = game->WaitForWindow("Bemazement Report");
    ASSERT_TRUE(box) << game->Describe();
  }

  // Everything the main window shows is what the game draws: nothing the boxes uncovered is
  // left black.
  void CheckMainWindowRepainted(const GameSession& game) {
    SCOPED_TRACE("main window after the boxes");
    ASSERT_NO_FATAL_FAILURE(CheckStartScreen(game));
  }
};

TEST_F(WindowManagerScenario, TheMainWindowIsAnApplicationWindowThatTheCloseButtonCloses) {
  GameStart start;
  start.environment = {{"BEMAZE_TEST_RESULT", "0,5"}};  // a table that changed: the Save question
  start.desktopPlace = true;  // the box that comes up at once stays where it was put for the main window
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  const XWindow main = game->Main();
  EXPECT_EQ(AtomNames(X(), main, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{"_NET_WM_WINDOW_TYPE_NORMAL"});
  EXPECT_EQ(TransientFor(X(), main), 0u);
  const MotifHints motif = ReadMotifHints(X(), main);
  EXPECT_TRUE(motif.minimize && motif.maximize && motif.close && motif.resize && motif.move);
  EXPECT_EQ(Longs(X(), main, "_NET_WM_PID", "CARDINAL"), std::vector<long>{game->Program().Pid()});
  EXPECT_FALSE(Longs(X(), main, "_NET_WM_ICON", "CARDINAL").empty());
  EXPECT_EQ(GroupLeader(X(), main), main);
  EXPECT_EQ(ClassOf(X(), main), (std::pair<std::string, std::string>{"bemaze", "Bemazement"}));
  // Created at the default place: the window manager chose it, and it is on the screen.
  const SizeHints size = NormalHints(X(), main);
  EXPECT_FALSE(size.userPosition || size.programPosition);
  const std::optional<Frame> frame = FrameOf(X(), main);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->x >= 0 && frame->y >= 0 && frame->x + frame->width <= 1280 && frame->y + frame->height <= 1024);
  EXPECT_TRUE(Has(AtomNames(X(), main, "WM_PROTOCOLS"), "WM_DELETE_WINDOW"));
  const std::vector<std::string> actions = AtomNames(X(), main, "_NET_WM_ALLOWED_ACTIONS");
  EXPECT_TRUE(Has(actions, "_NET_WM_ACTION_MINIMIZE") && Has(actions, "_NET_WM_ACTION_CLOSE"));

  // The result offered at the start: NEW_NAME takes the keys typed as it opens, then the table.
  std::optional<ProgramWindow> name = game->WaitForUntitled(DialogX(201), DialogY(92));
  ASSERT_TRUE(name) << game->Describe();
  ASSERT_NO_FATAL_FAILURE(CheckBox(*game, *name, false, true, {24, 46}, 4));
  ASSERT_TRUE(Input().PressKeys("W"));
  ASSERT_TRUE(Input().PressKeys("m"));
  ASSERT_TRUE(Input().PressKeys("Return"));
  ASSERT_TRUE(game->WaitUntilGone(name->window)) << "the keys typed did not reach NEW_NAME";
  std::optional<ProgramWindow> table = game->WaitForWindow("Hall of Fame");
  ASSERT_TRUE(table) << game->Describe();
  ASSERT_NO_FATAL_FAILURE(CheckBox(*game, *table, true, false, {40, 32}));
  ASSERT_TRUE(Input().PressKeys("Return"));
  ASSERT_TRUE(game->WaitUntilGone(table->window)) << "Enter did not reach the Hall of Fame";
  ASSERT_NO_FATAL_FAILURE(CheckMainWindowRepainted(*game));

  // The title bar's close button runs the close sequence, Save question and all.
  ASSERT_TRUE(AskToClose(X(), main));
  std::optional<ProgramWindow> question = game->WaitForWindow("Bemazement");
  ASSERT_TRUE(question && question->window != main) << game->Describe();
  EXPECT_EQ(TransientFor(X(), question->window), main);
  EXPECT_TRUE(Has(AtomNames(X(), question->window, "_NET_WM_STATE"), "_NET_WM_STATE_MODAL"));
  EXPECT_FALSE(ReadMotifHints(X(), question->window).close) << "a Yes/No box has no Cancel to close it";
  ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(*game, "Save Hall of Fame?", "y"));
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  ASSERT_TRUE(status) << game->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
}

TEST_F(WindowManagerScenario, DialogsOpenFromTheirOwnerTakeTheKeysAndLeaveNothingUnpainted) {
  std::unique_ptr<GameSession> game = StartGame();
  ASSERT_TRUE(game);

  ASSERT_TRUE(game->Command(MenuCommand::Preferences));
  std::optional<ProgramWindow> settings = game->WaitForWindow("Settings Board");
  ASSERT_TRUE(settings) << game->Describe();
  ASSERT_NO_FATAL_FAILURE(CheckBox(*game, *settings, true, true, {28, 11}));
  // Moved by its title bar: what it uncovers is painted again.
  ASSERT_TRUE(MoveByWindowManager(settings->window, 150, 60)) << "the window manager did not move the dialog";
  // A click on the main window brings the dialog forward with the keyboard: Escape cancels it.
  ASSERT_TRUE(Input().Click(game->Main(), 10, 100));  // the pattern left of the dialog
  ASSERT_TRUE(Input().PressKeys("Escape"));
  ASSERT_TRUE(game->WaitUntilGone(settings->window)) << "the keys went elsewhere after a click on the owner";
  ASSERT_TRUE(game->Command(MenuCommand::Preferences));
  settings = game->WaitForWindow("Settings Board");
  ASSERT_TRUE(settings) << game->Describe();
  // The close button is the system menu's Close: Cancel.
  ASSERT_TRUE(AskToClose(X(), settings->window));
  ASSERT_TRUE(game->WaitUntilGone(settings->window)) << "the close button did not cancel the dialog";
  ASSERT_NO_FATAL_FAILURE(CheckMainWindowRepainted(*game));

  ASSERT_TRUE(game->Command(MenuCommand::HallOfFame6));
  std::optional<ProgramWindow> table = game->WaitForWindow("Hall of Fame");
  ASSERT_TRUE(table) << game->Describe();
  ASSERT_NO_FATAL_FAILURE(CheckBox(*game, *table, true, false, {40, 32}));
  ASSERT_TRUE(Input().PressKeys("Escape"));
  EXPECT_FALSE(game->WaitUntilGone(table->window, KeyTaken)) << "Escape closed the Hall of Fame";
  ASSERT_TRUE(Input().PressKeys("Return"));
  ASSERT_TRUE(game->WaitUntilGone(table->window)) << "Enter did not reach the Hall of Fame";

  ASSERT_TRUE(game->Command(MenuCommand::About));
  std::optional<ProgramWindow> about = game->WaitForUntitled(DialogX(170), DialogY(150));
  ASSERT_TRUE(about) << game->Describe();
  ASSERT_NO_FATAL_FAILURE(CheckBox(*game, *about, false, false, {76, 10}));
  ASSERT_TRUE(Input().PressKeys("Escape"));
  ASSERT_TRUE(game->WaitUntilGone(about->window)) << "Escape did not reach the about box";
  ASSERT_NO_FATAL_FAILURE(CheckMainWindowRepainted(*game));
}

TEST_F(WindowManagerScenario, MinimiseAndRestoreKeepTheGameAndItsClock) {
  std::unique_ptr<GameSession> game = StartGame();
  ASSERT_TRUE(game);
  ASSERT_TRUE(game->ClickCell(0, 0));
  const std::optional<std::string> face = game->WaitForFace(0, 0);
  ASSERT_TRUE(face) << game->Describe();
  ASSERT_TRUE(AskToMinimize(X(), game->Main()));
  ASSERT_TRUE(WaitUntil([&] { return WmState(X(), game->Main()) == 3; })) << "not minimised";
  std::this_thread::sleep_for(Milliseconds(2500));
  ASSERT_TRUE(AskToActivate(X(), game->Main()));
  ASSERT_TRUE(WaitUntil([&] { return WmState(X(), game->Main()) == 1; })) << "not restored";
  const std::optional<Image> shot = WaitFor<Image>([&]() -> std::optional<Image> {
    std::optional<Image> seen = game->Shot();
    return seen && game->Clock(*seen) >= 2 && game->Tile(*seen, 0, 0) == *face ? seen : std::nullopt;
  });
  ASSERT_TRUE(shot) << "after restoring, the turned tile or the running clock is not shown";
  EXPECT_EQ(game->Tile(*shot, 1, 0), "T0");
}

TEST_F(WindowManagerScenario, AMainWindowMaximisedByTheDesktopIsRestoredAtTheGamesEnd) {
  GameStart start;
  start.soundOff = true;
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  const std::optional<WindowGeometry> normal = GetWindowGeometry(X(), game->Main());
  ASSERT_TRUE(normal);
  ASSERT_TRUE(AskToMaximize(X(), game->Main()));
  ASSERT_TRUE(WaitUntil([&] {
    const std::optional<WindowGeometry> now = GetWindowGeometry(X(), game->Main());
    return Has(AtomNames(X(), game->Main(), "_NET_WM_STATE"), "_NET_WM_STATE_MAXIMIZED_VERT") && now &&
           now->width > normal->width;
  })) << "the window manager did not maximise the main window";
  MemoryBot bot(*game, 1);
  ASSERT_TRUE(bot.PlayToEnd()) << game->Describe();
  std::optional<ProgramWindow> box = game->WaitForWindow("Bemazement Report");
  ASSERT_TRUE(box) << game->Describe();
  ASSERT_TRUE(Input().PressKeys("Return"));
  ASSERT_TRUE(game->WaitUntilGone(box->window)) << "Enter did not reach the report box";
  std::optional<WindowGeometry> now;
  EXPECT_TRUE(WaitUntil([&] {
    now = GetWindowGeometry(X(), game->Main());
    return !Has(AtomNames(X(), game->Main(), "_NET_WM_STATE"), "_NET_WM_STATE_MAXIMIZED_VERT") && now &&
           now->width == normal->width && now->height == normal->height;
  })) << "the main window stayed maximised after the report box";
}

// Dragged by its title bar as a player does it (press, several moves, release), the box's
// bands go with its frame at every step, not only where the drag ends.
TEST_F(WindowManagerScenario, TheReportBoxsShadowFollowsADragByTheTitleBarStepByStep) {
  std::unique_ptr<GameSession> game;
  std::optional<ProgramWindow> box;
  ASSERT_NO_FATAL_FAILURE(PlayToReportBox(game, box));
  ASSERT_TRUE(WaitUntil([&] { return ShadowsHugTheFrame(*game, *box, nullptr); }));
  const std::vector<long> extents = Longs(X(), box->window, "_NET_FRAME_EXTENTS", "CARDINAL");
  ASSERT_EQ(extents.size(), 4u);
  const XWindow root = X().Root();
  int x = box->geometry.rootX + 40, y = box->geometry.rootY - static_cast<int>(extents[2]) / 2;
  ASSERT_TRUE(Input().PressButton(root, x, y));
  // A window manager takes the press for a drag once the pointer has gone some pixels from it
  // (Openbox: 8), and moves the frame from the motion after that: the pointer creeps on, as a
  // player's hand does, until the frame follows.
  const int pressedAt = box->geometry.rootX;
  for (int creep = 0; creep < 16 && box->geometry.rootX == pressedAt; ++creep) {
    ASSERT_TRUE(Input().MoveTo(root, --x, ++y));
    std::this_thread::sleep_for(Milliseconds(50));
    if (const std::optional<WindowGeometry> g = GetWindowGeometry(X(), box->window)) box->geometry = *g;
  }
  ASSERT_TRUE(WaitUntil([&] {
    if (const std::optional<WindowGeometry> g = GetWindowGeometry(X(), box->window)) box->geometry = *g;
    return box->geometry.rootX != pressedAt;
  })) << "the window manager did not take the press on the title bar for a drag";
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const int before = box->geometry.rootX;
    ASSERT_TRUE(Input().MoveTo(root, x - 25 * step, y + 20 * step));
    std::string why;
    EXPECT_TRUE(WaitUntil([&] {
      if (const std::optional<WindowGeometry> g = GetWindowGeometry(X(), box->window)) box->geometry = *g;
      return box->geometry.rootX != before && ShadowsHugTheFrame(*game, *box, &why);
    })) << "the bands did not follow the box during the drag: " << why;
  }
  ASSERT_TRUE(Input().ReleaseButton(root, x - 100, y + 80));
  std::this_thread::sleep_for(Milliseconds(300));
  if (const std::optional<WindowGeometry> g = GetWindowGeometry(X(), box->window)) box->geometry = *g;
  ASSERT_NO_FATAL_FAILURE(CheckShadows(*game, *box));
  ASSERT_TRUE(Input().PressKeys("Return"));
  ASSERT_TRUE(game->WaitUntilGone(box->window)) << "Enter did not reach the report box";
}

TEST_F(WindowManagerScenario, TheReportBoxsShadowFollowsItWhenTheWindowManagerMovesIt) {
  std::unique_ptr<GameSession> game;
  std::optional<ProgramWindow> box;
  ASSERT_NO_FATAL_FAILURE(PlayToReportBox(game, box));
  ASSERT_NO_FATAL_FAILURE(CheckShadows(*game, *box));
  const std::optional<WindowGeometry> moved = MoveByWindowManager(box->window, -90, 70);
  ASSERT_TRUE(moved) << "the window manager did not move the report box";
  box->geometry = *moved;
  ASSERT_NO_FATAL_FAILURE(CheckShadows(*game, *box));
  ASSERT_TRUE(Input().PressKeys("Return"));
  ASSERT_TRUE(game->WaitUntilGone(box->window)) << "Enter did not reach the report box";
}

// The bands are no window of the window manager's (override-redirect): whatever hides the box,
// shading it, minimising it or showing another workspace, they leave the screen with it, stay
// off it while the box is away, and come back just outside its frame.
TEST_F(WindowManagerScenario, TheReportBoxsShadowIsOnTheScreenExactlyWhileTheBoxIs) {
  std::unique_ptr<GameSession> game;
  std::optional<ProgramWindow> box;
  ASSERT_NO_FATAL_FAILURE(PlayToReportBox(game, box));
  ASSERT_NO_FATAL_FAILURE(CheckShadows(*game, *box));
  const XWindow boxWindow = box->window;
  auto viewable = [&] {
    const std::optional<WindowGeometry> g = GetWindowGeometry(X(), boxWindow);
    return g && g->viewable;
  };
  auto shaded = [&] { return Has(AtomNames(X(), boxWindow, "_NET_WM_STATE"), "_NET_WM_STATE_SHADED"); };
  // Openbox gives the box a minimise button of its own, which takes the main window along;
  // the others minimise the main window, and its boxes with it.
  const XWindow minimised = Desktop() == WindowManager::Openbox ? boxWindow : game->Main();
  struct Hiding {
    const char* what;
    std::function<bool()> hide, hidden, show, back;
  };
  const Hiding hidings[] = {
      // Openbox leaves a shaded window mapped, with only its title bar in the frame.
      {"shaded", [&] { return AskToShade(X(), boxWindow, true); }, shaded,
       [&] { return AskToShade(X(), boxWindow, false); }, [&] { return !shaded() && viewable(); }},
      {"minimised", [&] { return AskToMinimize(X(), minimised); }, [&] { return !viewable(); },
       [&] { return AskToActivate(X(), minimised); }, viewable},
      {"on another workspace", [&] { return AskToShowWorkspace(X(), 1); },
       [&] { return CurrentWorkspace(X()) == 1 && !viewable(); }, [&] { return AskToShowWorkspace(X(), 0); },
       [&] { return CurrentWorkspace(X()) == 0 && viewable(); }},
  };
  for (const Hiding& h : hidings) {
    SCOPED_TRACE(h.what);
    ASSERT_TRUE(h.hide());
    ASSERT_TRUE(WaitUntil(h.hidden)) << "the window manager did not hide the box";
    EXPECT_TRUE(WaitUntil([&] { return !AShadowBandShows(*game); })) << "the bands stayed without the box";
    // Whatever the program hears meanwhile (moves, activation) does not bring them back.
    std::this_thread::sleep_for(Milliseconds(500));
    EXPECT_FALSE(AShadowBandShows(*game)) << "the bands came back without the box";
    ASSERT_TRUE(h.show());
    ASSERT_TRUE(WaitUntil(h.back)) << "the window manager did not bring the box back";
    // Openbox brings a minimised window back by an animation of its frame.
    const std::optional<WindowGeometry> settled = Settled(boxWindow);
    ASSERT_TRUE(settled);
    box->geometry = *settled;
    std::string why;
    EXPECT_TRUE(WaitUntil([&] { return ShadowsHugTheFrame(*game, *box, &why); }))
        << "the bands did not come back with the box: " << why;
    ASSERT_NO_FATAL_FAILURE(CheckShadows(*game, *box));
  }
  ASSERT_TRUE(game->Keys(boxWindow, "Return"));
  ASSERT_TRUE(game->WaitUntilGone(boxWindow)) << "Enter did not reach the report box";
}

}  // namespace
}  // namespace e2e::game
