// What each window is to the desktop's window manager, from its style: the main window an
// application window with its buttons, every dialog and message box a modal box of its owner
// with a close button only where a system menu has Close, frameless popups of another window
// mere popups; and where the window manager's moves leave the rectangles the program reads.
#include "dialog_fixture.h"

namespace dialogtest {
namespace {

using backend::SurfaceKind;
using backend::SurfaceRole;
using headless::Surface;
using headless::SurfaceOf;

class DesktopRolesTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    main_ = MakeOwner("MainMenu");
  }
  // The surface of the box a modal loop shows once `open` has run.
  backend::SurfaceLayout SpecOfModal(const std::function<void()>& open, UINT closeWith = IDOK) {
    backend::SurfaceLayout layout;
    WhileModal({[&] {
      layout = Surface(SurfaceOf(GetActiveWindow())).layout;
      PostMessage(GetActiveWindow(), WM_COMMAND, closeWith, 0);
    }});
    dialogHandlers[WM_COMMAND] = [closeWith](HWND d, WPARAM id, LPARAM) {
      if (id == closeWith) EndDialog(d, static_cast<int>(id));  // not an edit's notice
      return TRUE;
    };
    open();
    return layout;
  }
  HWND main_;
};

TEST_F(DesktopRolesTest, TheMainWindowIsAnApplicationWindowWithAllItsButtons) {
  backend::SurfaceLayout layout = Surface(SurfaceOf(main_)).layout;
  EXPECT_EQ(layout.role, SurfaceRole::Normal);
  EXPECT_EQ(layout.kind, SurfaceKind::Captioned);
  EXPECT_TRUE(layout.resizable && layout.closeButton && layout.minimizeBox && layout.maximizeBox);
  EXPECT_FALSE(layout.modal);
  EXPECT_EQ(layout.owner, 0u);
  // The frame our metrics count with: frame 4, caption 20 (the menu band is the surface's).
  EXPECT_EQ(layout.frame, (backend::FrameExtents{4, 24, 4, 4}));
}

TEST_F(DesktopRolesTest, EveryDialogOfTheGameIsAModalBoxOfItsOwner) {
  struct Case {
    LPCSTR name;
    SurfaceKind kind;
    bool closeButton;  // WS_SYSMENU: Close, which a dialog takes as IDCANCEL
    backend::FrameExtents frame;
  };
  const Case cases[] = {
      {"CONCEN", SurfaceKind::Captioned, true, {4, 24, 4, 4}},     // DS_MODALFRAME, caption
      {"HOF", SurfaceKind::Captioned, false, {4, 24, 4, 4}},       // no system menu
      {"MSGBOX", SurfaceKind::Captioned, false, {1, 21, 1, 1}},    // a 1-pixel border
      {"NEW_NAME", SurfaceKind::Borderless, true, {0, 0, 0, 0}},   // draws its own frame
      {"ABOUT", SurfaceKind::Borderless, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    backend::SurfaceLayout layout = SpecOfModal([&] { RunDialog(c.name, main_); });
    EXPECT_EQ(layout.role, SurfaceRole::Dialog) << c.name;
    EXPECT_EQ(layout.kind, c.kind) << c.name;
    EXPECT_TRUE(layout.modal && layout.acceptsFocus) << c.name;
    EXPECT_EQ(layout.owner, SurfaceOf(main_)) << c.name;
    EXPECT_EQ(layout.closeButton, c.closeButton) << c.name;
    EXPECT_FALSE(layout.resizable || layout.minimizeBox || layout.maximizeBox) << c.name;
    EXPECT_EQ(layout.frame, c.frame) << c.name;
  }
  // A message box has a close button only when it has Cancel, which the close button is.
  backend::SurfaceLayout question =
      SpecOfModal([&] { MessageBox(main_, "Save Hall of Fame?", "Bemazement", MB_YESNO); }, IDYES);
  EXPECT_EQ(question.role, SurfaceRole::Dialog);
  EXPECT_TRUE(question.modal);
  EXPECT_EQ(question.owner, SurfaceOf(main_));
  EXPECT_FALSE(question.closeButton);
  backend::SurfaceLayout cancellable =
      SpecOfModal([&] { MessageBox(main_, "Out of memory", nullptr, MB_OKCANCEL); });
  EXPECT_TRUE(cancellable.closeButton);
}

TEST_F(DesktopRolesTest, PopupsAreBoxesOnlyWhenOwnedAndModalOnlyUnderTheDialogManager) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Plain";
  ASSERT_NE(RegisterClass(&wc), 0);
  struct Case {
    DWORD style;
    bool owned;
    SurfaceRole role;
    bool acceptsFocus;
  };
  const Case cases[] = {
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, true, SurfaceRole::Dialog, true},
      {WS_POPUP, true, SurfaceRole::Dialog, false},  // a shadow band: override-redirect
      {WS_POPUP | WS_CAPTION, false, SurfaceRole::Normal, true},  // nobody's box
      {WS_OVERLAPPEDWINDOW, true, SurfaceRole::Normal, true},     // owned, but overlapped
  };
  for (const Case& c : cases) {
    HWND w = CreateWindow("Plain", "", c.style, 10, 10, 50, 40, c.owned ? main_ : HWND(),
                          HMENU(), kInstance, nullptr);
    ASSERT_TRUE(w);
    backend::SurfaceLayout layout = Surface(SurfaceOf(w)).layout;
    EXPECT_EQ(layout.role, c.role) << std::hex << c.style;
    EXPECT_EQ(layout.acceptsFocus, c.acceptsFocus) << std::hex << c.style;
    EXPECT_FALSE(layout.modal) << std::hex << c.style;  // no modal loop runs it
    DestroyWindow(w);
  }
}

// The window manager moves the main window: the program reads where it is, and a dialog
// placed in dialog units from its client area opens there.
TEST_F(DesktopRolesTest, ADialogOpensFromWhereTheWindowManagerPutItsOwner) {
  backend::Event moved;
  moved.type = backend::EventType::Moved;
  moved.surface = SurfaceOf(main_);
  moved.x = 301;
  moved.y = 157;
  headless::Inject(moved);
  Pump();
  RECT outer;
  GetWindowRect(main_, &outer);
  EXPECT_EQ(outer.left, 301 - 4);
  EXPECT_EQ(outer.top, 157 - 24);
  POINT client{0, 0};
  ClientToScreen(main_, &client);
  EXPECT_EQ(client.x, 301);
  EXPECT_EQ(client.y, 157 + 19);  // under the menu band

  backend::SurfaceLayout layout = SpecOfModal([&] { RunDialog("CONCEN", main_); });
  LONG units = GetDialogBaseUnits();
  EXPECT_EQ(layout.x, client.x + 28 * LOWORD(units) / 4);  // "CONCEN" is at (28, 11)
  EXPECT_EQ(layout.y, client.y + 11 * HIWORD(units) / 8);
}

}  // namespace
}  // namespace dialogtest
