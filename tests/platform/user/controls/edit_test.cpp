// Edit fields: limits, the selection, characters Windows-1252 cannot hold, the clipboard.
#include "platform/user/dialogs/dialog_fixture.h"

namespace dialogtest {
namespace {

// Drives a single edit field by typing, keys, mouse and clipboard, and checks its text, its
// selection, the beeps for refused input and the change notifications its parent receives.
// MakeEdit creates the field with id 124, gives it the focus and empties the owner's log, so
// Changes counts only what the test itself causes. Queued input is pumped before results are read.
// The last test uses a dialog's own field instead and follows the text input area reported to the
// desktop.
class EditTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    owner_ = MakeOwner();
  }
  // The style argument is added to the fixed ones, so passing 0 gives a field that does not
  // scroll.
  HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, int width = 120, LPCSTR text = "") {
    HWND edit = CreateWindow("edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_LEFT | style,
                             10, 10, width, 24, owner_, HMENU(std::uint16_t{124}), kInstance,
                             nullptr);
    SetFocus(edit);
    Pump();
    // Discards whatever creating and focusing the field sent to the owner.
    ownerLog.clear();
    return edit;
  }
  static std::string TextOf(HWND edit) {
    char buffer[64] = {};
    GetWindowText(edit, buffer, sizeof buffer);
    return buffer;
  }
  // The result packs the start in the low word and the end in the high word; equal words mean a
  // bare caret.
  static LRESULT Selection(HWND edit) { return SendMessage(edit, EM_GETSEL, 0, 0); }
  // Counts from the moment MakeEdit cleared the log, so several checks in one test see a running
  // total.
  int Changes() {
    int n = 0;
    for (const Logged& l : Commands(ownerLog))
      if (HIWORD(l.lParam) == EN_CHANGE && l.wParam == 124) ++n;
    return n;
  }
  void Key(UINT key, unsigned mods = 0) {
    Press(key, mods);
    Pump();
  }
  HWND owner_;
};

TEST_F(EditTest, TypingStopsAtTheLimitWithABeep) {
  HWND edit = MakeEdit();
  SendMessage(edit, EM_LIMITTEXT, 14, 0);
  Type("Abcdefghijklmnopq");  // 17 characters
  Pump();
  EXPECT_EQ(TextOf(edit), "Abcdefghijklmn");
  // Three of the 17 characters are over the limit of 14, each with its own beep; the 14 accepted
  // ones each report a change.
  EXPECT_EQ(headless::BeepCount(), 3);
  EXPECT_EQ(Changes(), 14);
  char name[5];  // the caller's limit counts the NUL
  EXPECT_EQ(GetDlgItemText(owner_, 124, name, sizeof name), 4);
  EXPECT_STREQ(name, "Abcd");
}

TEST_F(EditTest, WithoutAutoScrollTypingStopsWhenTheTextFillsTheField) {
  HWND edit = MakeEdit(0, 66);  // the Preferences name fields: 38 units wide, no scrolling
  Type("WWWWWWWWWWWWWW");
  Pump();
  std::string text = TextOf(edit);
  EXPECT_LT(text.size(), 14u);
  EXPECT_GT(text.size(), 2u);
  HDC dc = GetDC(HWND());
  int width = LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())));
  // Measuring with one more W pins the stopping point from both sides: the text fits, and one
  // letter more would not. The 4 pixels are the margins, 2 on each side.
  int wider = LOWORD(GetTextExtent(dc, (text + "W").c_str(), static_cast<int>(text.size() + 1)));
  ReleaseDC(HWND(), dc);
  RECT client{};
  GetClientRect(edit, &client);
  EXPECT_LE(width, client.right - 4);
  EXPECT_GT(wider, client.right - 4);
  // Each refused letter beeps once: if 4 letters fit, 10 beeps are due.
  EXPECT_EQ(headless::BeepCount(), static_cast<int>(14 - text.size()));
}

TEST_F(EditTest, TypingReplacesTheSelectionAndSetSelClampsToTheText) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, 120, "Player1");
  // Both ends travel in lParam, start low and end high. The end 32767 is cut to the text's length,
  // 7 for "Player1".
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 32767));
  EXPECT_EQ(Selection(edit), MAKELONG(0, 7));
  // The Z replaces the whole selection; o and e are then added after it, leaving the caret at 3.
  Type("Zoe");
  Pump();
  EXPECT_EQ(TextOf(edit), "Zoe");
  EXPECT_EQ(Selection(edit), MAKELONG(3, 3));
}

TEST_F(EditTest, BackspaceAtTheStartChangesNothing) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, 120, "Ann");
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0));
  Key(VK_BACK);
  EXPECT_EQ(TextOf(edit), "Ann");
  // A key that removes nothing must not report a change, or the parent would react to an edit that
  // never happened.
  EXPECT_EQ(Changes(), 0);
  Key(VK_END);
  Key(VK_BACK);
  EXPECT_EQ(TextOf(edit), "An");
  EXPECT_EQ(Changes(), 1);
}

TEST_F(EditTest, CharactersWindows1252CannotHoldAreRefused) {
  HWND edit = MakeEdit();
  // The first five are the bytes that Windows-1252 leaves unassigned, 0x7F is the DEL control, and
  // 0x101 does not fit in a byte.
  for (WPARAM c : {0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x7F, 0x101})
    SendMessage(edit, WM_CHAR, c, 1);
  EXPECT_EQ(TextOf(edit), "");
  EXPECT_EQ(headless::BeepCount(), 7);
  Type("\xE9\x80\x9F");  // e acute, the euro sign, Y with diaeresis
  Pump();
  EXPECT_EQ(TextOf(edit), "\xE9\x80\x9F");
}

TEST_F(EditTest, TypedLettersOutsideWindows1252AreRefusedAloudOneByOne) {
  HWND edit = MakeEdit();
  // "Ivan Tokyo ok" as the desktop types it: Cyrillic and CJK letters have no place in the file.
  for (char32_t c : std::u32string{0x418, 0x432, 0x430, 0x43D, ' ', 0x6771, 0x4EAC, ' ', 'o', 'k',
                                   0x1F600})
    headless::Text(c);
  Pump();
  EXPECT_EQ(TextOf(edit), "  ok");
  // Four Cyrillic letters, two CJK characters and the one outside the basic plane make seven, the
  // last counting once. The two blanks, o and k make the four changes.
  EXPECT_EQ(headless::BeepCount(), 7);
  EXPECT_EQ(Changes(), 4);
}

TEST_F(EditTest, ArrowsHomeEndAndShiftSelectAndDeleteRemoves) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, 120, "abcdef");
  Key(VK_HOME);
  Key(VK_RIGHT, backend::ModShift);
  Key(VK_RIGHT, backend::ModShift);
  EXPECT_EQ(Selection(edit), MAKELONG(0, 2));
  Key(VK_DELETE);
  EXPECT_EQ(TextOf(edit), "cdef");
  Key(VK_END);
  // The caret is now at 3 in "cdef", so Shift+Home selects 0 to 3 and leaves the moving end at 0.
  Key(VK_LEFT);
  Key(VK_HOME, backend::ModShift);
  EXPECT_EQ(Selection(edit), MAKELONG(0, 3));
  Key(VK_RIGHT);  // collapses at the selection's end
  EXPECT_EQ(Selection(edit), MAKELONG(3, 3));
}

TEST_F(EditTest, AClickPlacesTheCaretAndADragSelects) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, 120, "abcdef");
  // MakeEdit gave the field the focus; it is taken away so that the click has to bring it back.
  SetFocus(owner_);
  HDC dc = GetDC(HWND());
  int afterC = LOWORD(GetTextExtent(dc, "abc", 3)), afterE = LOWORD(GetTextExtent(dc, "abcde", 5));
  ReleaseDC(HWND(), dc);
  // The text starts 2 pixels in, so this point is the boundary between c and d, caret position 3.
  headless::Click(edit, 2 + afterC, 8);
  Pump();
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Selection(edit), MAKELONG(3, 3));
  headless::MouseAtClient(edit, backend::EventType::MouseDown, 2, 8);
  headless::MouseAtClient(edit, backend::EventType::MouseMove, 2 + afterE, 8);
  headless::MouseAtClient(edit, backend::EventType::MouseUp, 2 + afterE, 8);
  Pump();
  EXPECT_EQ(Selection(edit), MAKELONG(0, 5));
}

TEST_F(EditTest, PasteTakesTheFirstLineUpToTheLimitAndCopyAndCutFillTheClipboard) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, 120, "Ann");
  SendMessage(edit, EM_LIMITTEXT, 8, 0);
  backend::SetClipboardText("Bobby Tables\r\nsecond line");
  Key(VK_END);
  Key('V', backend::ModCtrl);
  // Only "Bobby Tables" is on the first line, and the limit of 8 leaves room for 5 characters
  // after "Ann". The cut-off paste beeps once and reports one change, however many characters are
  // involved.
  EXPECT_EQ(TextOf(edit), "AnnBobby");
  EXPECT_EQ(headless::BeepCount(), 1);
  EXPECT_EQ(Changes(), 1);
  Key(VK_HOME);
  Key(VK_END, backend::ModShift);
  Key('C', backend::ModCtrl);
  EXPECT_EQ(backend::GetClipboardText(), "AnnBobby");
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 3));
  Key('X', backend::ModCtrl);
  EXPECT_EQ(TextOf(edit), "Bobby");
  EXPECT_EQ(backend::GetClipboardText(), "Ann");
  Key('A', backend::ModCtrl);
  EXPECT_EQ(Selection(edit), MAKELONG(0, 5));
}

TEST_F(EditTest, TheSelectionShowsInTheHighlightColoursOnlyWithTheFocus) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, 120, "WWWW");
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 32767));
  EXPECT_EQ(headless::ClientPixel(edit, 4, 6), 0x000080u);
  SetFocus(owner_);
  // The same pixel turns from highlight to white when the focus leaves.
  EXPECT_EQ(headless::ClientPixel(edit, 4, 6), 0xFFFFFFu);
}

// A keyboard drawn on the screen comes up only while a field has the focus: the desktop hears
// where the field lies on its surface (not on the screen: a caption lies between) each time it
// takes the focus, and that typing has nowhere to go once it loses it or its box closes.
TEST_F(EditTest, TheDesktopHearsWhereTypingGoesWhileAFieldHasTheFocus) {
  // Set by the WM_INITDIALOG handler once RunDialog creates the box; the steps capture it by
  // reference because they are written before it has a value.
  HWND dialog;
  dialogHandlers[WM_INITDIALOG] = [&](HWND d, WPARAM, LPARAM) {
    dialog = d;
    SetFocus(GetDlgItem(d, 12));
    // FALSE tells the dialog manager to keep the focus set here instead of choosing a control
    // itself.
    return FALSE;
  };
  RECT area{};
  auto expectTheField = [&] {
    ASSERT_EQ(headless::TextInputArea(area), headless::SurfaceOf(dialog));
    RECT field{};
    GetWindowRect(GetDlgItem(dialog, 12), &field);
    const headless::SurfaceState surface = headless::Surface(headless::SurfaceOf(dialog));
    // Subtracting the surface's position turns screen coordinates into surface ones: a field at x
    // = 120 on a surface at 100 is reported at 20.
    EXPECT_EQ(area, (RECT{field.left - surface.x, field.top - surface.y, field.right - surface.x,
                          field.bottom - surface.y}));
  };
  // The steps are handed over before RunDialog, which does not return until EndDialog is called.
  // Each acts and leaves the result to the next one, so the Tab press is checked in the second
  // step.
  WhileModal({[&] {
                expectTheField();
                Press(VK_TAB);  // to the button
              },
              [&] {
                EXPECT_EQ(GetDlgCtrlID(GetFocus()), 10);
                EXPECT_EQ(headless::TextInputArea(area), 0u);
                RECT field{};
                GetWindowRect(GetDlgItem(dialog, 12), &field);
                ClickScreen((field.left + field.right) / 2, (field.top + field.bottom) / 2);
              },
              [&] {
                expectTheField();
                EndDialog(dialog, 0);
              }});
  RunDialog("LAYOUT", owner_);
  // Shows that every step ran; if the box closed early, the checks in the remaining steps would be
  // skipped unnoticed.
  EXPECT_EQ(StepsLeft(), 0u);
  // The field still had the focus when the box closed, so closing alone must end text input.
  EXPECT_EQ(headless::TextInputArea(area), 0u);
}

}  // namespace
}  // namespace dialogtest
