// Buttons and statics: clicks and their messages, the button messages' values, the look.
#include <algorithm>
#include <cstdlib>

#include "platform/user/dialogs/dialog_fixture.h"

namespace dialogtest {
namespace {

// Exercises button and static windows with simulated mouse and keyboard input and with direct
// messages, then judges them by three things: the commands logged at the owner, the values the
// messages return, and the pixels drawn. SetUp creates a fresh owner for each test, and Make
// places the controls inside it, so SetUp has to run first. Simulated input is followed by Pump
// before a test looks at the log or the state, while messages sent with SendMessage are checked
// directly.
class ControlsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    owner_ = MakeOwner();
  }
  // The id goes in the menu parameter, which is where CreateWindow takes a child's id. The owner
  // is updated here because several tests read pixels straight after Make without pumping.
  HWND Make(LPCSTR className, LPCSTR text, DWORD style, int x, int y, int w, int h, int id) {
    HWND control = CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                                owner_, HMENU(static_cast<std::uint16_t>(id)), kInstance, nullptr);
    UpdateWindow(owner_);
    return control;
  }
  // The notification code is in the high word of lParam and the control's id in wParam. Other
  // notifications in the log are dropped, so an empty result means no click, not that the owner
  // heard nothing.
  std::vector<WPARAM> ClickIds() {
    std::vector<WPARAM> ids;
    for (const Logged& l : Commands(ownerLog))
      if (HIWORD(l.lParam) == BN_CLICKED) ids.push_back(l.wParam);
    return ids;
  }
  HWND owner_;
};

TEST_F(ControlsTest, APushButtonOfAnOrdinaryWindowTellsItsParentOfAClick) {
  HWND pass = Make("button", "&PASS", BS_PUSHBUTTON, 140, 130, 58, 28, 222);
  headless::Click(pass, 20, 10);
  Pump();
  std::vector<Logged> commands = Commands(ownerLog);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 222);
  // The low word carries the button's handle and the high word the notification, with the id 222
  // alone in wParam.
  EXPECT_EQ(commands[0].lParam, MAKELPARAM(pass.value, BN_CLICKED));
  EXPECT_EQ(GetFocus(), pass);
  // A press takes the mouse capture; if the release did not give it back, later mouse input would
  // still go to this button.
  EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(ControlsTest, OnlyAReleaseInsideClicksAndADisabledButtonTakesNone) {
  HWND pass = Make("button", "&PASS", BS_PUSHBUTTON, 140, 130, 58, 28, 222);
  headless::MouseAtClient(pass, backend::EventType::MouseDown, 20, 10);
  // x = 90 is beyond the button's width of 58, so the pointer has left it with the mouse button
  // still down.
  headless::MouseAtClient(pass, backend::EventType::MouseMove, 90, 10);
  Pump();
  // The state also carries the check and focus bits, so only the pushed bit is looked at.
  EXPECT_EQ(SendMessage(pass, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);  // dragged off: raised
  headless::MouseAtClient(pass, backend::EventType::MouseUp, 90, 10);
  Pump();
  EnableWindow(pass, FALSE);
  headless::Click(pass, 20, 10);
  Pump();
  // This one check covers both halves: the release outside the button and the click on it while
  // disabled.
  EXPECT_TRUE(ClickIds().empty());
}

TEST_F(ControlsTest, SpaceClicksTheFocusedButtonOnItsRelease) {
  HWND pass = Make("button", "&PASS", BS_PUSHBUTTON, 140, 130, 58, 28, 222);
  SetFocus(pass);
  headless::Key(backend::EventType::KeyDown, VK_SPACE);
  Pump();
  // Key down only presses the button; the click must wait for key up, so the list of clicks is
  // still empty here.
  EXPECT_NE(SendMessage(pass, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  EXPECT_TRUE(ClickIds().empty());
  headless::Key(backend::EventType::KeyUp, VK_SPACE);
  Pump();
  EXPECT_EQ(ClickIds(), (std::vector<WPARAM>{222}));
}

TEST_F(ControlsTest, ButtonMessagesHaveTheirValuesAndEffects) {
  // The numbers are those of 16-bit Windows, which counts button messages from WM_USER (0x400);
  // Win32 moved them to 0xF0 and up.
  EXPECT_EQ(BM_GETCHECK, 0x400u);
  EXPECT_EQ(BM_SETSTYLE, 0x404u);
  HWND box = Make("button", "&Loud", BS_AUTOCHECKBOX, 10, 10, 80, 20, 40);
  HWND push = Make("button", "OK", BS_PUSHBUTTON, 10, 40, 60, 24, 1);
  SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  SetFocus(box);
  SendMessage(box, BM_SETSTATE, TRUE, 0);
  // Exact equality shows that pushing the box by message kept its check and that focus is reported
  // in the same word.
  EXPECT_EQ(SendMessage(box, BM_GETSTATE, 0, 0), BST_CHECKED | BST_PUSHED | BST_FOCUS);
  headless::Click(box, 5, 5);
  Pump();
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);  // automatic: toggles
  SendMessage(push, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), 0);  // a push button has no check
  SendMessage(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  // The button's kind sits in the low four bits of the style; the mask removes WS_CHILD,
  // WS_VISIBLE and the rest.
  EXPECT_EQ(GetWindowLong(push, GWL_STYLE) & 0x0F, static_cast<LONG>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(ControlsTest, DialogItemsReadAndWriteNumbers) {
  Make("static", "", SS_LEFT, 10, 10, 80, 20, 500);
  struct Case {
    LPCSTR text;
    BOOL isSigned;
    BOOL translated;
    int value;
  };
  // Leading blanks are skipped, but a trailing letter fails the whole text rather than giving 12.
  // A minus sign is accepted only for a signed read, and 70000 fails because it is above 65535,
  // the largest 16-bit value. Each failure gives 0, so only the flag tells it from a real zero.
  for (const Case& c : {Case{"  42", FALSE, TRUE, 42}, Case{"-7", TRUE, TRUE, -7},
                        Case{"-7", FALSE, FALSE, 0}, Case{"12a", FALSE, FALSE, 0},
                        Case{"70000", FALSE, FALSE, 0}, Case{"", TRUE, FALSE, 0}}) {
    SetDlgItemText(owner_, 500, c.text);
    // Starts as neither TRUE nor FALSE, so a call that never wrote the flag would fail every case.
    BOOL translated = -1;
    int value = static_cast<int>(GetDlgItemInt(owner_, 500, &translated, c.isSigned));
    EXPECT_EQ(translated, c.translated) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  // The value is passed as unsigned; the last argument makes it be written as -5 and not as a
  // large positive number.
  SetDlgItemInt(owner_, 500, static_cast<UINT>(-5), TRUE);
  char text[8];
  GetDlgItemText(owner_, 500, text, sizeof text);
  EXPECT_STREQ(text, "-5");
}

TEST_F(ControlsTest, AGroupBoxLetsTheMouseThroughToTheButtonsInsideIt) {
  Make("button", "&Board size", BS_GROUPBOX, 10, 10, 200, 64, 105);
  // The radio button covers x 30 to 89 and y 36 to 55 of the owner, wholly within the group box
  // made before it. The click lands at (34, 44), inside both, and only id 103 may report it.
  HWND radio = Make("button", "&6x6", BS_AUTORADIOBUTTON, 30, 36, 60, 20, 103);
  headless::Click(radio, 4, 8);
  Pump();
  EXPECT_EQ(ClickIds(), (std::vector<WPARAM>{103}));
  EXPECT_EQ(SendMessage(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ControlsTest, APushButtonHasItsOutlineBevelAndRoundedCorners) {
  HWND push = Make("button", "", BS_PUSHBUTTON, 20, 20, 60, 24, 1);
  HWND def = Make("button", "", BS_DEFPUSHBUTTON, 100, 20, 60, 24, 2);
  // Coordinates are relative to the control, so the last pixel of a 60 by 24 button is (59, 23).
  auto at = [](HWND w, int x, int y) { return headless::ClientPixel(w, x, y); };
  EXPECT_EQ(at(push, 0, 0), 0xFFFFFFu);  // the corner shows the parent
  EXPECT_EQ(at(push, 1, 0), 0x000000u);
  EXPECT_EQ(at(push, 0, 1), 0x000000u);
  EXPECT_EQ(at(push, 1, 1), 0xFFFFFFu);  // the bevel's light edge
  EXPECT_EQ(at(push, 2, 2), 0xFFFFFFu);
  EXPECT_EQ(at(push, 3, 3), 0xC0C0C0u);  // the face
  EXPECT_EQ(at(push, 58, 22), 0x808080u);  // the shadow
  EXPECT_EQ(at(push, 57, 21), 0x808080u);
  EXPECT_EQ(at(push, 59, 23), 0xFFFFFFu);
  // The outline is two pixels thick here, which moves the light edge from (1, 1) to (2, 2).
  EXPECT_EQ(at(def, 1, 1), 0x000000u);  // the default one's thicker outline
  EXPECT_EQ(at(def, 2, 2), 0xFFFFFFu);
  SendMessage(push, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(at(push, 1, 1), 0x808080u);  // pressed: a shadow line, no light edge
  EXPECT_EQ(at(push, 2, 2), 0xC0C0C0u);
  // Where the raised button had its shadow, the pressed one shows plain face: the shadow is now at
  // the top left only.
  EXPECT_EQ(at(push, 58, 22), 0xC0C0C0u);
}

TEST_F(ControlsTest, ARadioButtonShowsItsCircleAndDotAndGreysItsTextWhenDisabled) {
  HWND radio = Make("button", "WWW", BS_RADIOBUTTON, 10, 10, 80, 12, 7);
  auto at = [&](int x, int y) { return headless::ClientPixel(radio, x, y); };
  EXPECT_EQ(at(4, 0), 0x000000u);  // the rim
  EXPECT_EQ(at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(at(5, 5), 0xFFFFFFu);  // no dot
  SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(at(5, 5), 0x000000u);
  // Scans the label from x = 16, right of the circle, and returns the last pixel that is not
  // white. One sample is enough for a label drawn in a single colour; if no text were drawn, the
  // result would be white and match neither expected colour.
  auto inkOf = [&] {
    std::uint32_t ink = 0xFFFFFF;
    for (int x = 16; x < 80; ++x)
      for (int y = 0; y < 12; ++y)
        if (at(x, y) != 0xFFFFFFu) ink = at(x, y);
    return ink;
  };
  EXPECT_EQ(inkOf(), 0x000000u);
  EnableWindow(radio, FALSE);
  EXPECT_EQ(inkOf(), 0x808080u);
}

// The focus frame is what focusing adds; the label's ink what was drawn without it. No frame
// pixel may touch the ink, not even at a corner: descenders and the mnemonic's underline
// included.
TEST_F(ControlsTest, TheFocusFrameLeavesAPixelOfRoomAroundTheLabel) {
  struct Case {
    DWORD style;
    LPCSTR text;
    int width, height;
    RECT label;  // where the label's ink lies, away from the mark and the push button's bevel
  } cases[] = {
      {BS_AUTOCHECKBOX, "played by the computer", 175, 24, {16, 0, 175, 24}},
      {BS_AUTORADIOBUTTON, "&Forgetful", 84, 24, {16, 0, 84, 24}},
      {BS_RADIOBUTTON, "&6x6", 42, 18, {16, 0, 42, 18}},
      {BS_PUSHBUTTON, "&Cancel", 70, 28, {4, 4, 66, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HWND control = Make("button", c.text, c.style, 10, 10, c.width, c.height, 9);
    // The focus is put on the owner first, so that the picture taken next has no focus frame in
    // it.
    SetFocus(owner_);
    Pump();
    std::vector<std::uint32_t> before;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) before.push_back(headless::ClientPixel(control, x, y));
    SetFocus(control);
    Pump();
    std::vector<POINT> frame, ink;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // The picture was stored row by row: in a control 175 wide, the pixel x = 5, y = 2 is at 2
        // * 175 + 5 = 355.
        const std::uint32_t was = before[static_cast<std::size_t>(y * c.width + x)];
        if (headless::ClientPixel(control, x, y) != was) frame.push_back({x, y});
        if (was == 0x000000u && x >= c.label.left && x < c.label.right && y >= c.label.top &&
            y < c.label.bottom)
          ink.push_back({x, y});
      }
    // With either list empty the touch search would find nothing and pass, and the edge lambdas
    // below would dereference the end iterator.
    ASSERT_FALSE(frame.empty());
    ASSERT_FALSE(ink.empty());
    // Stays empty unless a frame pixel lies within one step of ink in both directions: (10, 5)
    // touches (11, 6) but not (12, 5). Only the first such pair is reported.
    std::string touch;
    for (const POINT& f : frame)
      for (const POINT& i : ink)
        if (touch.empty() && std::abs(f.x - i.x) <= 1 && std::abs(f.y - i.y) <= 1)
          touch = "the frame at (" + std::to_string(f.x) + ", " + std::to_string(f.y) +
                  ") touches the label at (" + std::to_string(i.x) + ", " + std::to_string(i.y) + ")";
    EXPECT_EQ(touch, "");
    // ... and it goes round the label, not through it.
    auto left = [](const std::vector<POINT>& p) {
      return std::min_element(p.begin(), p.end(), [](POINT a, POINT b) { return a.x < b.x; })->x;
    };
    auto right = [](const std::vector<POINT>& p) {
      return std::max_element(p.begin(), p.end(), [](POINT a, POINT b) { return a.x < b.x; })->x;
    };
    auto top = [](const std::vector<POINT>& p) {
      return std::min_element(p.begin(), p.end(), [](POINT a, POINT b) { return a.y < b.y; })->y;
    };
    auto bottom = [](const std::vector<POINT>& p) {
      return std::max_element(p.begin(), p.end(), [](POINT a, POINT b) { return a.y < b.y; })->y;
    };
    // The four strict comparisons put the frame's outermost pixels beyond the ink on every side.
    EXPECT_LT(left(frame), left(ink));
    EXPECT_GT(right(frame), right(ink));
    EXPECT_LT(top(frame), top(ink));
    EXPECT_GT(bottom(frame), bottom(ink));
    // Each case uses the same position and id, so the old control has to go before the next is
    // made.
    DestroyWindow(control);
  }
}

TEST_F(ControlsTest, StaticsDrawTheirKinds) {
  HWND grey = Make("static", "", SS_GRAYRECT, 10, 10, 40, 10, 105);
  HWND frame = Make("static", "", SS_BLACKFRAME, 60, 10, 40, 20, 805);
  HWND text = Make("static", "A&B", SS_CENTER, 110, 10, 60, 20, 400);
  EXPECT_EQ(headless::ClientPixel(grey, 20, 5), 0x808080u);
  EXPECT_EQ(headless::ClientPixel(frame, 0, 10), 0x000000u);
  EXPECT_EQ(headless::ClientPixel(frame, 20, 10), 0xFFFFFFu);  // a frame leaves its inside
  // The starting values lie outside the control on opposite sides, so the first ink pixel replaces
  // both. If there is no ink, inkRight stays -1 and the assertion below stops the test.
  int inkLeft = 60, inkRight = -1;
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 20; ++y)
      if (headless::ClientPixel(text, x, y) == 0x000000u) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
      }
  ASSERT_GE(inkRight, 0);
  // The middle of the ink is compared with 30, half the width of 60. Ink from 18 to 41 gives 59 /
  // 2 = 29, which is within the two pixels allowed for uneven glyph edges.
  EXPECT_LE(std::abs((inkLeft + inkRight) / 2 - 30), 2);  // centred
  EXPECT_EQ(SendMessage(text, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

}  // namespace
}  // namespace dialogtest
