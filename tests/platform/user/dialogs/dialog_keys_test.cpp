// The dialog manager's keys: Tab, arrows within groups, Enter, Esc and mnemonics.
#include "dialog_fixture.h"
#include "resources/resource_ids.h"

namespace dialogtest {
namespace {

// Runs template dialogs in their real modal loop, feeds them keys and checks where the focus lands
// and which commands reach the procedure. Run learns the dialog's handle from WM_INITDIALOG,
// queues the steps through WhileModal and blocks in RunDialog until an appended step ends the
// dialog. A key pressed in a step takes effect after that step returns, so its result is read at
// the start of the next one. Tests share dialogLog between runs, so a second Run in the same test
// has to clear it first.
class DialogKeysTest : public DialogTest {
 protected:
  // Runs the template; each step sees the dialog; returns the ids of the WM_COMMANDs the
  // procedure received (it ends nothing itself).
  std::vector<UINT> Run(LPCSTR name, std::vector<std::function<void(HWND)>> steps,
                        int focusId = 0) {
    HWND dialog;
    dialogHandlers[WM_INITDIALOG] = [&](HWND d, WPARAM, LPARAM) {
      dialog = d;
      // TRUE leaves the first focus to the dialog manager. FALSE tells it to keep the focus set
      // here, so a focusId must name a control of the template.
      if (focusId == 0) return TRUE;
      SetFocus(GetDlgItem(d, focusId));
      return FALSE;
    };
    std::vector<std::function<void()>> wrapped;
    // The step is copied because the loop variable moves on, while dialog is captured by reference
    // because it gets its value when WM_INITDIALOG runs, after this loop.
    for (auto& step : steps) wrapped.push_back([&dialog, step] { step(dialog); });
    // The procedure ends nothing, so without this last step the loop would still wait and
    // WhileModal would fail the test.
    wrapped.push_back([&] { EndDialog(dialog, 0); });
    WhileModal(wrapped);
    RunDialog(name, owner_);
    // Steps left over would mean that a key had closed the dialog early.
    EXPECT_EQ(StepsLeft(), 0u);
    std::vector<UINT> ids;  // clicks, Enter and Esc; not the edit fields' notifications
    // The high word of lParam holds the notification code and BN_CLICKED is 0, so the commands of
    // Enter and Esc pass this test too.
    for (const Logged& l : Commands(dialogLog))
      if (HIWORD(l.lParam) == BN_CLICKED) ids.push_back(l.wParam);
    return ids;
  }
  void SetUp() override {
    DialogTest::SetUp();
    owner_ = MakeOwner();
  }
  static int FocusId() { return GetDlgCtrlID(GetFocus()); }
  HWND owner_;
};

TEST_F(DialogKeysTest, TabAndShiftTabFollowTheTemplateOrderOverReachableTabStops) {
  std::vector<int> seen;
  auto note = [&](HWND) { seen.push_back(FocusId()); };
  Run("CONCEN",
      {[&](HWND d) {
         note(d);
         // Disabled before the first Tab, so both directions have to step over it: Tab goes from
         // FirstNameField to FirstNameField + 2, and Shift+Tab comes straight back.
         EnableWindow(GetDlgItem(d, FirstNameField + 1), FALSE);
         Press(VK_TAB);
       },
       [&](HWND d) { note(d); Press(VK_TAB, backend::ModShift); },
       [&](HWND d) { note(d); Press(VK_TAB, backend::ModShift); },
       [&](HWND d) {
         note(d);
         SetFocus(GetDlgItem(d, IDCANCEL));
         Press(VK_TAB);
       },
       note},
      FirstNameField);
  EXPECT_EQ(seen, (std::vector<int>{FirstNameField, FirstNameField + 2, FirstNameField, SoundOnButton,
                                    FirstBoardSizeButton}));
}

TEST_F(DialogKeysTest, ReachingAnEditFieldByTabSelectsItsWholeText) {
  LRESULT selection = 0;
  Run("CHOICES", {[](HWND) { Press(VK_TAB); },
                  [&](HWND d) { selection = SendDlgItemMessage(d, 31, EM_GETSEL, 0, 0); }},
      21);
  // EM_GETSEL packs the start in the low word and the end in the high word: 0 to 3 covers the
  // field's three characters.
  EXPECT_EQ(selection, MAKELONG(0, 3));
}

TEST_F(DialogKeysTest, ArrowsMoveWithinTheGroupSkippingStaticsAndClickRadioButtons) {
  std::vector<int> seen;
  std::vector<UINT> checks;
  auto note = [&](HWND d) {
    seen.push_back(FocusId());
    // One bit for each button: 21 is 1, 22 is 2 and 23 is 4. A sum such as 3 would show two
    // buttons checked at once.
    checks.push_back(IsDlgButtonChecked(d, 21) | IsDlgButtonChecked(d, 22) << 1 |
                     IsDlgButtonChecked(d, 23) << 2);
  };
  std::vector<UINT> ids = Run("CHOICES",
                              {[](HWND d) { CheckRadioButton(d, 21, 23, 21); Press(VK_DOWN); },
                               [&](HWND d) { note(d); Press(VK_RIGHT); },
                               [&](HWND d) { note(d); Press(VK_DOWN); },  // wraps
                               [&](HWND d) { note(d); Press(VK_UP); },
                               note},
                              21);
  EXPECT_EQ(seen, (std::vector<int>{22, 23, 21, 23}));
  EXPECT_EQ(checks, (std::vector<UINT>{2, 4, 1, 4}));
  // The list starts with 22 because CheckRadioButton in the first step sets the mark without
  // sending a command.
  EXPECT_EQ(ids, (std::vector<UINT>{22, 23, 21, 23}));
}

TEST_F(DialogKeysTest, PlainRadioButtonsAreClickedForTheProcedureToCheck) {
  std::vector<UINT> ids = Run("CONCEN",
                              {[](HWND) { Press(VK_RIGHT); },
                               [](HWND) { Press(VK_RIGHT); },
                               [](HWND) { Press(VK_RIGHT); }},  // past the group box
                              FirstBoardSizeButton);
  EXPECT_EQ(ids, (std::vector<UINT>{FirstBoardSizeButton + 1, FirstBoardSizeButton + 2,
                                    FirstBoardSizeButton}));
}

TEST_F(DialogKeysTest, EnterAndEscAreCommandsAndTheDialogStaysOpenUnlessItsProcedureEndsIt) {
  // CHOICES has a default push button (1); the edit field does not take Enter.
  std::vector<UINT> ids = Run("CHOICES",
                              {[](HWND) { Press(VK_RETURN); },
                               [](HWND) { Press(VK_ESCAPE); },
                               [](HWND d) { SetFocus(GetDlgItem(d, 2)); Press(VK_RETURN); }},
                              31);
  // The second IDCANCEL comes from Enter, not Esc: the focus is on push button 2, whose id is
  // IDCANCEL, and it wins over the default button 1.
  EXPECT_EQ(ids, (std::vector<UINT>{IDOK, IDCANCEL, IDCANCEL}));
  // Without a default push button Enter is IDOK.
  dialogLog.clear();
  ids = Run("LAYOUT", {[](HWND) { Press(VK_RETURN); }}, 12);
  EXPECT_EQ(ids, (std::vector<UINT>{IDOK}));
}

TEST_F(DialogKeysTest, TheFocusedPushButtonShowsAsTheDefaultAndGivesItBackOnLeaving) {
  std::vector<LRESULT> codes;
  auto note = [&](HWND d) {
    codes.push_back(SendDlgItemMessage(d, 1, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    codes.push_back(SendDlgItemMessage(d, 2, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
  };
  Run("CHOICES", {[&](HWND d) { note(d); SetFocus(GetDlgItem(d, 2)); },
                  [&](HWND d) { note(d); SetFocus(GetDlgItem(d, 31)); }, note},
      31);
  // Each note adds a pair, button 1 then button 2. The default mark goes from 1 to 2 with the
  // focus, and back to 1 once the edit field has it.
  EXPECT_EQ(codes, (std::vector<LRESULT>{DLGC_DEFPUSHBUTTON, 0, 0, DLGC_DEFPUSHBUTTON,
                                         DLGC_DEFPUSHBUTTON, 0}));
}

TEST_F(DialogKeysTest, MnemonicsClickButtonsAndLabelsLeadToTheNextControl) {
  std::vector<int> seen;
  std::vector<UINT> ids = Run(
      "CHOICES",
      {[](HWND) { Type("g"); },  // from a radio button: the bare letter
       [&](HWND d) {
         seen.push_back(FocusId());
         EXPECT_EQ(IsDlgButtonChecked(d, 22), BST_CHECKED);
         Type("n");  // the label "&Name": its edit field
       },
       [&](HWND) {
         seen.push_back(FocusId());
         Type("l");  // inside the edit field a letter is typed, not a mnemonic
       },
       [&](HWND d) {
         // The length is 1 and not 4 because arriving by the mnemonic selected the field's three
         // characters, and the typed letter replaced them.
         EXPECT_EQ(SendDlgItemMessage(d, 31, WM_GETTEXTLENGTH, 0, 0), 1);
         Press('L', backend::ModAlt);  // Alt+L works from the edit field too
       },
       [&](HWND d) {
         seen.push_back(FocusId());
         EXPECT_EQ(IsDlgButtonChecked(d, 40), BST_CHECKED);
         Press('O', backend::ModAlt);
       }},
      21);
  EXPECT_EQ(seen, (std::vector<int>{22, 31, 40}));
  // The label's mnemonic moves the focus without a click, so no id for 31 appears between 22 and
  // 40.
  EXPECT_EQ(ids, (std::vector<UINT>{22, 40, IDOK}));
}

TEST_F(DialogKeysTest, CloseFromTheWindowManagerIsCancel) {
  std::vector<UINT> ids = Run("CHOICES", {[](HWND d) {
                                headless::Inject({backend::EventType::CloseRequested,
                                                  headless::SurfaceOf(d)});
                              }});
  EXPECT_EQ(ids, (std::vector<UINT>{IDCANCEL}));
}

}  // namespace
}  // namespace dialogtest
