// Dialogs from templates: layout in dialog units, initialisation, the modal loop and its owner,
// the background colour.
#include <algorithm>

#include "dialog_fixture.h"

namespace dialogtest {
namespace {

// Adds nothing to the shared fixture but a suite name. Each test makes its own owner, because some
// need none, two or one already destroyed.
class DialogBoxTest : public DialogTest {};

// Scales dialog units to pixels, rounding to the nearest by adding half the divisor first: 101
// units at a base of 7 give (707 + 2) / 4 = 177, where plain division would give 176. It holds for
// units of zero or more.
int Round(int units, int base, int divisor) { return (units * base + divisor / 2) / divisor; }

TEST_F(DialogBoxTest, BaseUnitsAreTheSystemFontsAndPlaceEveryControl) {
  // A null window gives the screen's device context, which has the system font selected by
  // default, so the metrics are those the base units must match.
  HDC dc = GetDC(HWND());
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  ReleaseDC(HWND(), dc);
  const LONG units = GetDialogBaseUnits();
  ASSERT_EQ(LOWORD(units), tm.tmAveCharWidth);
  // With a height of 16 one vertical unit is exactly 16 / 8 = 2 pixels. That is why the vertical
  // expectations below are plain numbers and only the horizontal ones need Round.
  ASSERT_EQ(HIWORD(units), 16);
  const int bx = LOWORD(units);

  HWND owner = MakeOwner();
  // The owner's client origin in screen coordinates; the template's position counts from here, not
  // from the owner's frame.
  POINT origin{};
  ClientToScreen(owner, &origin);
  RECT client{}, button{}, edit{};
  POINT clientAt{};
  // Everything is measured during initialisation, because the controls exist and are placed by
  // then and the windows are gone once RunDialog returns. EndDialog here also keeps the modal loop
  // from waiting for input.
  dialogHandlers[WM_INITDIALOG] = [&](HWND dialog, WPARAM, LPARAM) {
    GetClientRect(dialog, &client);
    ClientToScreen(dialog, &clientAt);
    GetWindowRect(GetDlgItem(dialog, 10), &button);
    GetWindowRect(GetDlgItem(dialog, 12), &edit);
    EndDialog(dialog, 5);
    return TRUE;
  };
  EXPECT_EQ(RunDialog("layout", owner), 5);  // names without regard to case

  EXPECT_EQ(clientAt.x, origin.x + Round(3, bx, 4));
  EXPECT_EQ(clientAt.y, origin.y + 10);
  // The template's size is that of the client area: 101 by 50 units, the frame and caption coming
  // on top.
  EXPECT_EQ(client.right, Round(101, bx, 4));
  EXPECT_EQ(client.bottom, 100);
  EXPECT_EQ(button.left - clientAt.x, Round(1, bx, 4));
  EXPECT_EQ(button.right - button.left, Round(25, bx, 4));
  EXPECT_EQ(button.bottom - button.top, 26);
  EXPECT_EQ(edit.left - clientAt.x, Round(5, bx, 4));
  EXPECT_EQ(edit.top - clientAt.y, 60);
  EXPECT_EQ(edit.right - edit.left, Round(41, bx, 4));

  RECT mapped{3, 5, 101, 50};
  MapDialogRect(HWND(), &mapped);
  EXPECT_EQ(mapped, (RECT{Round(3, bx, 4), 10, Round(101, bx, 4), 100}));
}

// An owner near the screen's right and bottom edges would put its box past them: the box
// moves back onto the screen, and where it is wider than the screen its left edge is kept.
TEST_F(DialogBoxTest, IsKeptOnTheScreenAsFarAsItFits) {
  HWND owner = MakeOwner();
  const struct {
    int screenWidth, screenHeight;
    POINT ownerAt;
    bool leftAtZero;
  } cases[] = {{1280, 1024, {1200, 980}, false}, {100, 1024, {60, 20}, true}};
  for (const auto& c : cases) {
    headless::SetScreenSize(c.screenWidth, c.screenHeight);
    // SWP_NOSIZE makes the two zeros count for nothing, so only the owner's position changes. The
    // screen size is set first, since the dialog is placed against it when it opens.
    SetWindowPos(owner, HWND(), c.ownerAt.x, c.ownerAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT outer{};
    dialogHandlers[WM_INITDIALOG] = [&](HWND dialog, WPARAM, LPARAM) {
      GetWindowRect(dialog, &outer);
      EndDialog(dialog, 1);
      return TRUE;
    };
    ASSERT_EQ(RunDialog("layout", owner), 1);
    SCOPED_TRACE(std::to_string(c.screenWidth) + " wide");
    EXPECT_GE(outer.left, 0);
    EXPECT_GE(outer.top, 0);
    if (c.leftAtZero) {
      EXPECT_EQ(outer.left, 0);
    } else {
      // Touching both edges exactly shows that the box moved back only as far as it had to, with
      // its frame counted in.
      EXPECT_EQ(outer.right, c.screenWidth);
      EXPECT_EQ(outer.bottom, c.screenHeight);
    }
  }
}

// A screen too short for the whole box (a phone on its side): what the surface shows, below
// the caption, still goes on it as far as it fits, from its top; where even that is taller,
// its top is the screen's, and a page scrolls to the rest.
TEST_F(DialogBoxTest, OnAScreenTooShortForTheWholeBoxItsClientAreaGoesOnItFromTheTop) {
  HWND owner = MakeOwner();
  SetWindowPos(owner, HWND(), 40, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // Opens the dialog on a screen of the given height and returns its outer and client rectangles,
  // both in screen coordinates so that they compare directly with the screen's edges.
  const auto shown = [&](int screenHeight) {
    headless::SetScreenSize(1280, screenHeight);
    RECT outer{}, client{};
    dialogHandlers[WM_INITDIALOG] = [&](HWND dialog, WPARAM, LPARAM) {
      GetWindowRect(dialog, &outer);
      GetClientRect(dialog, &client);
      POINT origin{0, 0};
      ClientToScreen(dialog, &origin);
      // GetClientRect starts at 0, 0, so its right and bottom are a width and a height; adding the
      // origin turns them into screen edges.
      client = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
      EndDialog(dialog, 1);
      return TRUE;
    };
    EXPECT_EQ(RunDialog("layout", owner), 1);
    return std::pair{outer, client};
  };
  // The tall screen holds the whole box, so this run gives the true sizes from which the two short
  // screens are derived.
  const auto [outer, client] = shown(1024);
  const int whole = outer.bottom - outer.top, inside = client.bottom - client.top;
  ASSERT_GT(whole, inside);
  // A height that holds the client area but not the frame as well. If inside is 100 and whole is
  // 128, this is 114: the client area ends at 114 and starts at 14, and the top of the caption is
  // off the screen.
  const int between = inside + (whole - inside) / 2;
  const auto [outerBetween, clientBetween] = shown(between);
  EXPECT_EQ(clientBetween.bottom, between);
  EXPECT_LT(outerBetween.top, 0);
  // Five pixels too short even for the client area, so its top stays at 0 and its last five rows
  // fall off the bottom.
  const auto [outerShorter, clientShorter] = shown(inside - 5);
  EXPECT_EQ(clientShorter.top, 0);
}

TEST_F(DialogBoxTest, InitialisesHiddenThenShowsWithTheFocusAsTheProcedureSays) {
  HWND owner = MakeOwner();
  bool visibleAtInit = true;
  WPARAM firstTabStop = 0;
  HWND dialog, go;
  // Here wParam is the control due to get the focus and lParam the value given to DialogBoxParam.
  // Returning TRUE lets the dialog manager set that focus. The owner must be disabled already at
  // this point.
  dialogHandlers[WM_INITDIALOG] = [&](HWND d, WPARAM wParam, LPARAM lParam) {
    dialog = d;
    go = GetDlgItem(d, 10);
    visibleAtInit = IsWindowVisible(d) != FALSE;
    firstTabStop = wParam;
    EXPECT_EQ(lParam, 77);
    EXPECT_FALSE(IsWindowEnabled(owner));
    return TRUE;
  };
  HWND focusWhileOpen, activeWhileOpen;
  bool visibleWhileOpen = false;
  // The step is handed over before the dialog opens, because DialogBoxParam returns only after
  // something has ended the dialog.
  WhileModal({[&] {
    focusWhileOpen = GetFocus();
    activeWhileOpen = GetActiveWindow();
    visibleWhileOpen = IsWindowVisible(dialog) != FALSE;
    EndDialog(dialog, 9);
  }});
  EXPECT_EQ(DialogBoxParam(kInstance, "LAYOUT", owner, TestDialogProc, 77), 9);
  EXPECT_FALSE(visibleAtInit);
  EXPECT_EQ(firstTabStop, go.value);  // 13 is a tab stop, but hidden
  EXPECT_EQ(focusWhileOpen, go);
  EXPECT_EQ(activeWhileOpen, dialog);
  EXPECT_TRUE(visibleWhileOpen);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogBoxTest, AProcedureThatSetsTheFocusItselfKeepsIt) {
  HWND owner = MakeOwner();
  HWND edit;
  dialogHandlers[WM_INITDIALOG] = [&](HWND dialog, WPARAM, LPARAM) {
    edit = GetDlgItem(dialog, 12);
    SetFocus(edit);
    // FALSE tells the dialog manager to leave the focus alone; TRUE would move it from the edit
    // field to the first tab stop.
    return FALSE;
  };
  HWND focus;
  WhileModal({[&] {
    focus = GetFocus();
    EndDialog(GetActiveWindow(), 0);
  }});
  RunDialog("LAYOUT", owner);
  EXPECT_EQ(focus, edit);
}

TEST_F(DialogBoxTest, EndDialogDuringInitialisationNeverShowsIt) {
  HWND owner = MakeOwner();
  dialogHandlers[WM_INITDIALOG] = [](HWND dialog, WPARAM, LPARAM) {
    EndDialog(dialog, 3);
    return TRUE;
  };
  EXPECT_EQ(RunDialog("LAYOUT", owner), 3);
  // The result alone would not show a dialog that flashed up briefly, so the log must hold neither
  // a show nor a paint message.
  EXPECT_EQ(Count(dialogLog, WM_SHOWWINDOW), 0);
  EXPECT_EQ(Count(dialogLog, WM_PAINT), 0);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogBoxTest, AMissingTemplateOrAStaleOwnerFailsSafely) {
  EXPECT_EQ(RunDialog("NO_SUCH", HWND()), -1);
  EXPECT_EQ(DialogBox(kInstance, "LAYOUT", HWND(), nullptr), -1);  // none could end it
  HWND owner = MakeOwner();
  // The handle stays in the variable but names no window any more, which is the case the last call
  // tries.
  DestroyWindow(owner);
  dialogHandlers[WM_INITDIALOG] = [](HWND dialog, WPARAM, LPARAM) {
    EndDialog(dialog, 4);
    return TRUE;
  };
  EXPECT_EQ(RunDialog("LAYOUT", owner), 4);  // as if it had no owner
}

TEST_F(DialogBoxTest, TheOwnerTakesNoClickButRepaintsAndGetsItsTimer) {
  HWND owner = MakeOwner();
  SetTimer(owner, 7, 100, nullptr);
  HWND dialog;
  dialogHandlers[WM_INITDIALOG] = [&](HWND d, WPARAM, LPARAM) {
    dialog = d;
    return TRUE;
  };
  int ticks = 0;
  // The owner's timer drives the test from inside the dialog's modal loop. Tick 2 empties the log,
  // then clicks and invalidates the owner; ticks 3 to 5 give the loop time to deliver what it
  // will, and tick 5 ends the dialog.
  ownerHandlers[WM_TIMER] = [&](HWND, WPARAM, LPARAM) {
    ++ticks;
    if (ticks == 2) {
      ownerLog.clear();
      headless::Click(owner, 300, 300);  // below the dialog
      InvalidateRect(owner, nullptr, TRUE);
    }
    if (ticks == 5) EndDialog(dialog, 1);
    return 0;
  };
  EXPECT_EQ(RunDialog("LAYOUT", owner), 1);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(Count(ownerLog, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(Count(ownerLog, WM_LBUTTONUP), 0);
  EXPECT_GE(Count(ownerLog, WM_PAINT), 1);
  EXPECT_GE(Count(ownerLog, WM_TIMER), 3);
}

TEST_F(DialogBoxTest, WithoutAnOwnerEveryTopLevelWindowIsDisabled) {
  HWND first = MakeOwner(), second = MakeOwner();
  // Both start as true, so the test also fails if the handler never runs.
  bool firstEnabled = true, secondEnabled = true;
  dialogHandlers[WM_INITDIALOG] = [&](HWND dialog, WPARAM, LPARAM) {
    firstEnabled = IsWindowEnabled(first) != FALSE;
    secondEnabled = IsWindowEnabled(second) != FALSE;
    EndDialog(dialog, 0);
    return TRUE;
  };
  // The dialog manager has to remember which windows it disabled itself. Enabling every window at
  // the end would wrongly wake this one.
  EnableWindow(second, FALSE);  // stays disabled: the dialog did not disable it
  RunDialog("LAYOUT", HWND());
  EXPECT_FALSE(firstEnabled);
  EXPECT_FALSE(secondEnabled);
  EXPECT_TRUE(IsWindowEnabled(first));
  EXPECT_FALSE(IsWindowEnabled(second));
}

TEST_F(DialogBoxTest, TheBackgroundAndTheControlsTakeTheBrushesOfWmCtlColor) {
  HWND owner = MakeOwner();
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  std::vector<UINT> kinds;
  // The high word of lParam is the kind of window being painted and the low word its handle.
  // Returning a brush chooses the background; 0 leaves the default, as for the button and the edit
  // field.
  dialogHandlers[WM_CTLCOLOR] = [&](HWND dialog, WPARAM, LPARAM lParam) -> LRESULT {
    kinds.push_back(HIWORD(lParam));
    if (HIWORD(lParam) == CTLCOLOR_DLG && LOWORD(lParam) == dialog.value) return yellow.value;
    if (HIWORD(lParam) == CTLCOLOR_STATIC) return red.value;
    return 0;
  };
  std::uint32_t background = 0, label = 0, edit = 0;
  WhileModal({[&] {
    HWND dialog = GetActiveWindow();
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, 11), &r);
    POINT p{r.left + 1, r.bottom - 1};  // below the text of the label
    ScreenToClient(GetDlgItem(dialog, 11), &p);
    label = headless::ClientPixel(GetDlgItem(dialog, 11), p.x, p.y);
    background = headless::ClientPixel(dialog, 150, 90);
    edit = headless::ClientPixel(GetDlgItem(dialog, 12), 60, 5);
    EndDialog(dialog, 0);
  }});
  RunDialog("LAYOUT", owner);
  // Pixels read back as 0xRRGGBB, while RGB() keeps red in the lowest byte, so yellow is 0xFFFF00
  // here but 0x00FFFF as a COLORREF.
  EXPECT_EQ(background, 0xFFFF00u);
  EXPECT_EQ(label, 0xFF0000u);
  EXPECT_EQ(edit, 0xFFFFFFu);  // the edit field's own default
  // Each kind must have been asked for at least once, including those answered with 0.
  for (UINT kind : {CTLCOLOR_DLG, CTLCOLOR_BTN, CTLCOLOR_STATIC, CTLCOLOR_EDIT})
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
  // The brushes may go only now: the dialog paints with them for as long as it is open.
  DeleteObject(yellow);
  DeleteObject(red);
}

TEST_F(DialogBoxTest, WithoutABrushTheBackgroundIsWhite) {
  HWND owner = MakeOwner();
  std::uint32_t background = 0;
  WhileModal({[&] {
    background = headless::ClientPixel(GetActiveWindow(), 150, 90);
    EndDialog(GetActiveWindow(), 0);
  }});
  RunDialog("LAYOUT", owner);
  EXPECT_EQ(background, 0xFFFFFFu);
}

TEST_F(DialogBoxTest, ACaptionedDialogHasTheWindowManagersCaptionAndAFramelessOneDrawsItsFrame) {
  HWND owner = MakeOwner();
  headless::SurfaceState captioned, framed;
  std::uint32_t corner = 0, inside = 0;
  WhileModal({[&] {
    captioned = headless::Surface(headless::SurfaceOf(GetActiveWindow()));
    EndDialog(GetActiveWindow(), 0);
  }});
  RunDialog("LAYOUT", owner);
  WhileModal({[&] {
    backend::SurfaceId id = headless::SurfaceOf(GetActiveWindow());
    framed = headless::Surface(id);
    // A borderless surface contains the frame the dialog draws, so 0, 0 is the frame's outermost
    // pixel and 2, 2 lies just inside the black line.
    corner = headless::SurfacePixel(id, 0, 0);
    inside = headless::SurfacePixel(id, 2, 2);
    EndDialog(GetActiveWindow(), 0);
  }});
  RunDialog("CHOICES", owner);
  EXPECT_EQ(captioned.kind, backend::SurfaceKind::Captioned);
  EXPECT_EQ(captioned.title, "Layout");
  EXPECT_EQ(framed.kind, backend::SurfaceKind::Borderless);
  EXPECT_EQ(corner, 0x000000u);  // WS_DLGFRAME: a black line, then the frame colour
  EXPECT_NE(inside, 0xFFFFFFu);
}

// The report box's way: the procedure moves its button, shows itself and paints at once
// while the button repaints itself as it takes the focus; the dialog's background must not
// end up over the button.
TEST_F(DialogBoxTest, AControlThatPaintedItselfIsPaintedAgainAfterItsDialog) {
  HWND owner = MakeOwner();
  dialogHandlers[WM_INITDIALOG] = [&](HWND dialog, WPARAM, LPARAM) {
    HWND button = GetDlgItem(dialog, IDOK);
    RECT r;
    GetClientRect(button, &r);
    // The client rectangle starts at 0, 0, so its right and bottom serve as the width and height,
    // and the button moves without changing size.
    MoveWindow(button, 40, 60, r.right, r.bottom, TRUE);
    ShowWindow(dialog, SW_SHOWNORMAL);
    // Paints at once instead of waiting for the loop, so the dialog's background is drawn before
    // TRUE hands the focus to a control.
    UpdateWindow(dialog);
    return TRUE;
  };
  std::uint32_t face = 0, onScreen = 0;
  WhileModal({[&] {
    HWND dialog = GetActiveWindow();
    HWND button = GetDlgItem(dialog, IDOK);
    // The same spot is read twice, through the button and at its place on the desktop. Background
    // painted over the button would show up as a colour other than the grey of its face.
    face = headless::ClientPixel(button, 10, 8);
    POINT p{10, 8};
    ClientToScreen(button, &p);
    headless::DesktopPixel(p.x, p.y, onScreen);
    EndDialog(dialog, 0);
  }});
  RunDialog("MSGBOX", owner);
  EXPECT_EQ(face, Pixel(RGB(192, 192, 192)));
  EXPECT_EQ(onScreen, Pixel(RGB(192, 192, 192)));
}

}  // namespace
}  // namespace dialogtest
