// Which surfaces the desktop lets take the keyboard: menu popups and the frameless popups a
// window owns (shadow bands) never do, dialogs always do, even without a caption; the owner
// gets it back when its dialog, message box or menu closes.
#include "dialog_fixture.h"

namespace dialogtest {
namespace {

using headless::FocusedSurface;
using headless::Surface;
using headless::SurfaceOf;

class DesktopFocusTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    main_ = MakeOwner("MainMenu");
  }
  HWND main_;
};

LRESULT BandProc(HWND band, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(band, message, wParam, lParam);
}

TEST_F(DesktopFocusTest, FramelessPopupsOfAnotherWindowAreShownWithoutTakingTheKeyboard) {
  ASSERT_EQ(FocusedSurface(), SurfaceOf(main_));
  WNDCLASS wc;
  wc.lpfnWndProc = BandProc;
  wc.lpszClassName = "Band";
  ASSERT_NE(RegisterClass(&wc), 0);
  struct Case {
    DWORD style;
    bool owned;
    bool takesFocus;
  };
  const Case cases[] = {
      {WS_POPUP, true, false},                // a shadow band
      {WS_POPUP | WS_BORDER, true, false},    // bordered, as a menu's popup
      {WS_POPUP | WS_CAPTION, true, true},    // a box of its own
      {WS_POPUP | WS_DLGFRAME, true, true},
      {WS_POPUP, false, true},                // nobody's: a window of its own
      {WS_OVERLAPPEDWINDOW, true, true},
  };
  for (const Case& c : cases) {
    HWND w = CreateWindow("Band", "", c.style, 10, 10, 50, 20, c.owned ? main_ : HWND(), HMENU(),
                          kInstance, nullptr);
    ASSERT_TRUE(w);
    EXPECT_EQ(Surface(SurfaceOf(w)).acceptsFocus, c.takesFocus) << std::hex << c.style;
    ShowWindow(w, SW_SHOWNOACTIVATE);
    EXPECT_EQ(FocusedSurface(), SurfaceOf(main_)) << "SW_SHOWNOACTIVATE moved it " << c.style;
    if (!c.takesFocus) {  // even when the program asks, as a click would
      SetActiveWindow(w);
      EXPECT_EQ(FocusedSurface(), SurfaceOf(main_)) << std::hex << c.style;
    }
    DestroyWindow(w);
    SetActiveWindow(main_);
  }
}

TEST_F(DesktopFocusTest, DialogsWithoutCaptionTakeTheKeyboardAndGiveItBackWhenTheyClose) {
  // NEW_NAME has a dialog frame and no caption, ABOUT not even a frame, MSGBOX a caption.
  for (const char* name : {"NEW_NAME", "ABOUT", "MSGBOX"}) {
    HWND dialog;
    backend::SurfaceId focused = 0;
    dialogHandlers[WM_INITDIALOG] = [&](HWND d, WPARAM, LPARAM) {
      dialog = d;
      return TRUE;
    };
    WhileModal({[&] {
      focused = FocusedSurface();
      EndDialog(dialog, 0);
    }});
    EXPECT_EQ(RunDialog(name, main_), 0) << name;
    EXPECT_TRUE(focused != 0 && focused != SurfaceOf(main_)) << name;
    EXPECT_EQ(FocusedSurface(), SurfaceOf(main_)) << name << " left the keyboard nowhere";
  }
}

TEST_F(DesktopFocusTest, AMessageBoxAndAnOpenMenuLeaveTheKeyboardWithTheOwnerWhenDone) {
  backend::SurfaceId duringBox = 0;
  WhileModal({[&] {
    duringBox = FocusedSurface();
    Press(VK_RETURN);
  }});
  MessageBox(main_, "Save Hall of Fame?", "Bemazement", MB_YESNO);
  EXPECT_NE(duringBox, SurfaceOf(main_));
  EXPECT_EQ(FocusedSurface(), SurfaceOf(main_));

  bool popupTakesFocus = true;
  backend::SurfaceId duringMenu = 0;
  WhileModal({[&] {
    headless::SurfaceState top = Surface(headless::SurfacesTopFirst().front());
    popupTakesFocus = top.acceptsFocus;
    duringMenu = FocusedSurface();
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
  }});
  Press('G', backend::ModAlt);
  Pump();
  EXPECT_FALSE(popupTakesFocus);
  EXPECT_EQ(duringMenu, SurfaceOf(main_));
  EXPECT_EQ(FocusedSurface(), SurfaceOf(main_));
}

}  // namespace
}  // namespace dialogtest
