// The menu bar from the program's "MAINMENU" and the accelerator table "GAMEACC".
#include "platform/user/dialogs/dialog_fixture.h"

namespace dialogtest {
namespace {

// Each test queues its keys or clicks with WhileModal, starts the menu with one more key or click,
// then calls Pump. The steps are queued first because they have to run while the menu is open, and
// the checks on the owner's log follow once it has closed.
class MenuTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    main_ = MakeOwner("MainMenu");
    // Drops what creating the window logged, so the tests see just the messages they cause.
    ownerLog.clear();
  }
  // The menu bar band's top left on the screen.
  POINT Band() const {
    POINT p{};
    ClientToScreen(main_, &p);
    // The band is 19 pixels high and ends where the client area begins: a client origin at y = 119
    // puts its top at 100.
    return {p.x, p.y - 19};
  }
  // The topmost surface: the deepest open popup.
  static headless::SurfaceState TopSurface() {
    return headless::Surface(headless::SurfacesTopFirst().front());
  }
  std::vector<WPARAM> CommandIds() {
    std::vector<WPARAM> ids;
    for (const Logged& l : Commands(ownerLog)) {
      // A menu choice carries lParam 0, unlike an accelerator's command, which has 1 in the high
      // word. The log is not cleared here, so a second call in one test returns the earlier ids
      // too.
      EXPECT_EQ(l.lParam, 0);
      ids.push_back(l.wParam);
    }
    return ids;
  }
  int OpenPopups() const {
    int n = 0;
    for (backend::SurfaceId id : headless::SurfacesTopFirst())
      if (headless::Surface(id).kind == backend::SurfaceKind::Borderless &&
          headless::Surface(id).visible)
        ++n;
    return n;
  }
  HWND main_;
};

TEST_F(MenuTest, TheMenuIsLoadedFromTheResourceWithItsPopupsAndIds) {
  HMENU bar = GetMenu(main_);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  HMENU game = GetSubMenu(bar, 0);
  ASSERT_EQ(GetMenuItemCount(game), 8);
  EXPECT_EQ(GetMenuItemID(game, 0), 1024u);
  EXPECT_EQ(GetMenuItemID(game, 2), 1032u);    // Computer Players
  EXPECT_EQ(GetMenuItemID(game, 3), 1034u);    // Pictures
  EXPECT_EQ(GetMenuItemID(game, 4), 0xFFFFu);  // the Hall Of Fame popup
  EXPECT_EQ(GetMenuItemID(GetSubMenu(game, 4), 1), 271u);
  EXPECT_EQ(GetMenuItemID(game, 5), 1035u);    // Play Online
  EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 1), 5), 1088u);
  EXPECT_FALSE(LoadMenu(kInstance, "NoSuchMenu"));
  // Resource names match whatever their case.
  HMENU loaded = LoadMenu(kInstance, "mainmenu");
  EXPECT_TRUE(DestroyMenu(loaded));
  EXPECT_FALSE(DestroyMenu(loaded));
}

TEST_F(MenuTest, AltThenMnemonicsChooseFromTheCascade) {
  std::vector<int> popups;
  // G opens the first popup, H its Hall Of Fame cascade, and 6 picks 271 there. Each count is
  // taken before the next key, hence 1, then 2.
  WhileModal({[&] { Press('G'); },
              [&] {
                popups.push_back(OpenPopups());
                Press('H');
              },
              [&] {
                popups.push_back(OpenPopups());
                Press('6');
              }});
  Press(VK_MENU);
  Pump();
  EXPECT_EQ(popups, (std::vector<int>{1, 2}));
  EXPECT_EQ(CommandIds(), (std::vector<WPARAM>{271}));
  EXPECT_EQ(OpenPopups(), 0);
  // The menu must give the mouse capture back when it ends.
  EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(MenuTest, AltWithALetterOpensItsPopupAndArrowsAndEnterChoose) {
  WhileModal({[] { Press(VK_DOWN); }, [] { Press(VK_RETURN); }});
  Press('G', backend::ModAlt);
  Pump();
  EXPECT_EQ(CommandIds(), (std::vector<WPARAM>{1029}));  // New is first, Preferences next
  // From the first title, Right moves to Help and Up lands on its last item, 1088.
  WhileModal({[] { Press(VK_RIGHT); }, [] { Press(VK_UP); }, [] { Press(VK_RETURN); }});
  Press(VK_F10);
  Pump();
  EXPECT_EQ(CommandIds(), (std::vector<WPARAM>{1029, 1088}));  // Help's last item
}

TEST_F(MenuTest, EscClosesOneLevelAtATime) {
  std::vector<int> popups;
  auto noteThenEsc = [&] {
    popups.push_back(OpenPopups());
    Press(VK_ESCAPE);
  };
  // Four Downs go from item 0 to item 4, and Right opens the second level. The last Esc finds no
  // popup but the bar still active, so three are needed to leave the menu.
  WhileModal({[] { Press(VK_DOWN); }, [] { Press(VK_DOWN); }, [] { Press(VK_DOWN); },
              [] { Press(VK_DOWN); }, [] { Press(VK_RIGHT); },  // Hall Of Fame's cascade
              noteThenEsc, noteThenEsc, noteThenEsc});
  Press('G', backend::ModAlt);
  Pump();
  EXPECT_EQ(popups, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(StepsLeft(), 0u);
  EXPECT_TRUE(CommandIds().empty());
}

TEST_F(MenuTest, PressOnATitleAndReleaseOnAnItemChoosesIt) {
  POINT band = Band();
  WhileModal({[] {
    // The popup exists only while the menu runs, so its position is read inside the step.
    headless::SurfaceState popup = TopSurface();
    headless::MouseAt(backend::EventType::MouseMove, popup.x + 20, popup.y + 25);
    // The place of the release decides, not that of the move before it.
    headless::MouseAt(backend::EventType::MouseUp, popup.x + 20, popup.y + 10);  // "New"
  }});
  headless::MouseAt(backend::EventType::MouseDown, band.x + 10, band.y + 9);
  Pump();
  EXPECT_EQ(CommandIds(), (std::vector<WPARAM>{1024}));
  EXPECT_EQ(OpenPopups(), 0);
}

TEST_F(MenuTest, AClickOnATitleKeepsItOpenAndAClickOutsideClosesItUnseen) {
  POINT band = Band();
  int open = 0;
  WhileModal({[&] {
    open = OpenPopups();
    // 150 below the band's top is 131 down the client area. The click that closes the menu is
    // swallowed, so the owner logs no button message.
    ClickScreen(band.x + 300, band.y + 150);  // on the window's client area
  }});
  ClickScreen(band.x + 10, band.y + 9);
  Pump();
  EXPECT_EQ(open, 1);
  EXPECT_EQ(OpenPopups(), 0);
  EXPECT_TRUE(CommandIds().empty());
  EXPECT_EQ(Count(ownerLog, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(Count(ownerLog, WM_LBUTTONUP), 0);
}

TEST_F(MenuTest, TheBarIsWhiteWithALineAndTheOpenTitleIsHighlighted) {
  backend::SurfaceId surface = headless::SurfaceOf(main_);
  EXPECT_EQ(headless::SurfacePixel(surface, 2, 2), 0xFFFFFFu);
  // Row 18 is the last of the band's 19 rows.
  EXPECT_EQ(headless::SurfacePixel(surface, 2, 18), 0x000000u);
  std::uint32_t lit = 0;
  WhileModal({[&] {
    lit = headless::SurfacePixel(surface, 2, 2);
    // The first Esc closes the popup, the second leaves the bar and takes the highlight away.
    Press(VK_ESCAPE);
  },
              [] { Press(VK_ESCAPE); }});
  Press('G', backend::ModAlt);
  Pump();
  EXPECT_EQ(lit, 0x000080u);
  EXPECT_EQ(headless::SurfacePixel(surface, 2, 2), 0xFFFFFFu);
}

TEST_F(MenuTest, TimersKeepComingWhileTheMenuIsOpen) {
  SetTimer(main_, 100, 1000, nullptr);
  int ticks = 0;
  // No steps are queued here: the third tick closes the menu, so Pump gets past it only if timer
  // messages are dispatched during the menu's own loop.
  ownerHandlers[WM_TIMER] = [&](HWND, WPARAM, LPARAM) {
    if (++ticks == 3) Press(VK_MENU);  // closes the menu
    return 0;
  };
  Press(VK_F10);
  Pump();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(OpenPopups(), 0);
}

// F2 is New; F1, the desktop's help key, the help's Index.
TEST_F(MenuTest, TheKeysAreTranslatedInTheMainLoopButNotInsideADialog) {
  HACCEL accelerators = LoadAccelerators(kInstance, "GameAcc");
  ASSERT_TRUE(accelerators);
  for (auto [key, command] : {std::pair{VK_F2, 1024}, std::pair{VK_F1, 1056}}) {
    SCOPED_TRACE(command);
    Press(key);
    Pump(accelerators, main_);
    std::vector<Logged> commands = Commands(ownerLog);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, command);
    // The 1 in the high word marks a command that came from an accelerator.
    EXPECT_EQ(commands[0].lParam, MAKELPARAM(0, 1));
    // Cleared so that the shifted key, and then the next round, start from an empty log.
    ownerLog.clear();
    Press(key, backend::ModShift);  // the table asks for no modifier
    Pump(accelerators, main_);
    EXPECT_TRUE(Commands(ownerLog).empty());
  }
  WhileModal({[] { Press(VK_F2); }, [] { Press(VK_F1); }, [] { EndDialog(GetActiveWindow(), 0); }});
  RunDialog("LAYOUT", main_);
  // Pumps once more with the table, so a key left over from the dialog would show up as a command.
  Pump(accelerators, main_);
  EXPECT_TRUE(Commands(ownerLog).empty());
  EXPECT_FALSE(LoadAccelerators(kInstance, "NoSuchTable"));
}

}  // namespace
}  // namespace dialogtest
