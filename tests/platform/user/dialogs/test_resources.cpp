// The program's menu, accelerators and dialog templates, and templates of the tests' own.
#include <vector>

#include "resources/resources.h"
#include "win/styles.h"

namespace {

using namespace win;
using win::res::DialogItem;
using win::res::DialogResource;

// Supplies the resource table that the tests run with: the program's menus, accelerators and
// dialogs, plus the two dialogs LAYOUT and CHOICES defined here. AllDialogs joins the dialog lists
// and ProgramResources builds the table from the result on its first call. kChild holds the styles
// of a visible control; the button "Hidden" leaves it out to lack WS_VISIBLE.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Odd positions, so that the rounding of dialog units shows.
constexpr DialogItem kLayout[] = {
    {10, "button", "&Go", 1, 3, 25, 13, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {11, "static", "Label", 13, 20, 30, 9, kChild | SS_LEFT},
    {12, "edit", "", 5, 30, 41, 12, kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
    {13, "button", "Hidden", 50, 3, 30, 13, WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP},
};

// Order matters here. WS_GROUP on 21 opens the radio group and WS_GROUP on 30 ends it, so 21 to 23
// exclude one another. The label 30 stands right before edit 31 so that its mnemonic leads there.
// Ids 1 and 2 are IDOK and IDCANCEL.
constexpr DialogItem kChoices[] = {
    {20, "button", "&Colour", 4, 4, 90, 50, kChild | BS_GROUPBOX},
    {21, "button", "&Red", 10, 16, 40, 10, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {22, "button", "&Green", 10, 27, 40, 10, kChild | BS_AUTORADIOBUTTON},
    {23, "button", "&Blue", 10, 38, 40, 10, kChild | BS_AUTORADIOBUTTON},
    {30, "static", "&Name", 4, 62, 30, 9, kChild | SS_LEFT | WS_GROUP},
    {31, "edit", "Ann", 36, 60, 60, 12, kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP},
    {40, "button", "&Loud", 4, 78, 40, 10, kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {1, "button", "&OK", 100, 8, 40, 14, kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {2, "button", "Cancel", 100, 26, 40, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

std::vector<DialogResource> AllDialogs() {
  // begin() and end() come from separate calls, so DialogResources() must return the same range
  // both times.
  std::vector<DialogResource> all(DialogResources().begin(), DialogResources().end());
  all.push_back({"LAYOUT", WS_POPUP | WS_CAPTION, 3, 5, 101, 50, "Layout", kLayout});
  all.push_back({"CHOICES", WS_POPUP | WS_DLGFRAME, 10, 10, 150, 96, "", kChoices});
  return all;
}

}  // namespace

namespace win::res {

const ResourceTable& ProgramResources() {
  // Must stay ahead of table, which is built from it. Both are static, so the returned reference
  // stays valid.
  static const std::vector<DialogResource> dialogs = AllDialogs();
  static const ResourceTable table{{}, MenuResources(), AcceleratorResources(), dialogs, {}};
  return table;
}

}  // namespace win::res
