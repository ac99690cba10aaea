// Every label of the program's dialogs and of the message boxes fits its control on one line in
// the system font: a static text that wraps loses its second line below the control, a button
// text that is too wide runs over the button's bevel.
#include <cstring>

#include "dialog_fixture.h"
#include "resources/resources.h"

namespace dialogtest {
namespace {

// The text as drawn: a single "&" marks the mnemonic and takes no room, "&&" shows one.
std::string WithoutPrefix(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

int TextWidthIn(HWND control, const std::string& text) {
  HDC dc = GetDC(control);
  int width = LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())));
  ReleaseDC(control, dc);
  return width;
}

// The width a control's text may take: a static's whole width; a radio button's or check
// box's after the 12-pixel mark and its 4-pixel gap; a group box's from one average letter in
// to the frame, with the two pixels of background on each side of the text; a push button's
// inside its outline (two pixels for the default one) and the two-pixel bevel on each side.
int RoomFor(HWND control, LPCSTR className, DWORD style) {
  RECT r;
  GetClientRect(control, &r);
  if (std::strcmp(className, "static") == 0) return r.right;
  TEXTMETRIC tm;
  HDC dc = GetDC(control);
  GetTextMetrics(dc, &tm);
  ReleaseDC(control, dc);
  switch (style & 0x0F) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return r.right - 16;
    case BS_GROUPBOX: return r.right - tm.tmAveCharWidth - 2 - 1;
    case BS_DEFPUSHBUTTON: return r.right - 2 * 2 - 2 * 2;
    default: return r.right - 2 * 1 - 2 * 2;
  }
}

// Checks one control's text; static texts in controls two lines high or more may wrap.
void ExpectFits(const std::string& where, HWND control, LPCSTR className, DWORD style) {
  ASSERT_TRUE(control) << where;
  char buffer[256] = "";
  GetWindowText(control, buffer, sizeof buffer);
  std::string text = WithoutPrefix(buffer);
  if (text.empty() || std::strcmp(className, "edit") == 0) return;
  RECT r;
  GetClientRect(control, &r);
  TEXTMETRIC tm;
  HDC dc = GetDC(control);
  GetTextMetrics(dc, &tm);
  ReleaseDC(control, dc);
  bool oneLine = std::strcmp(className, "button") == 0 || r.bottom < 2 * tm.tmHeight;
  if (!oneLine) return;
  EXPECT_LE(TextWidthIn(control, text), RoomFor(control, className, style))
      << where << ": \"" << text << "\" in " << r.right << " pixels";
}

class DialogTextsFitTest : public DialogTest {};

TEST_F(DialogTextsFitTest, EveryLabelOfTheProgramsDialogsFitsItsControlOnOneLine) {
  // Texts the dialogs set when they open, in their widest form.
  struct Replaced {
    const char* dialog;
    UINT id;
    const char* text;
  };
  const Replaced replaced[] = {{"NEW_NAME", 300, "Board size 8x8"}, {"HOF", 400, "8x8 Board"}};
  HWND owner = MakeOwner();
  int checked = 0;
  for (const res::DialogResource& resource : DialogResources()) {
    std::string name = resource.name;
    WhileModal({[&] {
      HWND dialog = GetActiveWindow();
      for (const Replaced& r : replaced)
        if (name == r.dialog) SetDlgItemText(dialog, static_cast<int>(r.id), r.text);
      for (const res::DialogItem& item : resource.items) {
        ExpectFits(name + " control " + std::to_string(item.id),
                   GetDlgItem(dialog, static_cast<int>(item.id)), item.className, item.style);
        ++checked;
      }
      EndDialog(dialog, 0);
    }});
    RunDialog(resource.name, owner);
  }
  EXPECT_GE(checked, 60);  // the five templates' controls were all looked at
}

TEST_F(DialogTextsFitTest, MessageBoxButtonsFitTheirTexts) {
  HWND owner = MakeOwner();
  for (UINT type : {MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL, MB_YESNO,
                    MB_RETRYCANCEL}) {
    int buttons = 0;
    WhileModal({[&] {
      HWND box = GetActiveWindow();
      for (UINT id = IDOK; id <= IDNO; ++id)
        if (HWND button = GetDlgItem(box, static_cast<int>(id))) {
          ExpectFits("message box type " + std::to_string(type), button, "button",
                     static_cast<DWORD>(GetWindowLong(button, GWL_STYLE)));
          ++buttons;
        }
      Press(VK_RETURN);
    }});
    MessageBox(owner, "Save Hall of Fame?", "Bemazement", type);
    EXPECT_GE(buttons, 1) << type;
  }
}

}  // namespace
}  // namespace dialogtest
