// The menu, accelerator and dialog tables, checked where a typo would hide.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "win/resource.h"
#include "win/styles.h"

namespace {

using namespace win;
using namespace win::res;

// Finds a dialog by its name, compared by content because one side is a std::string. The pointer
// goes into the program's own table, so nobody frees it; an unknown name gives null.
const DialogResource* Dialog(const std::string& name) {
  for (const auto& d : ProgramResources().dialogs)
    if (name == d.name) return &d;
  return nullptr;
}

// Ids are only looked up within one dialog, since dialogs reuse them: 102 is a button in CONCEN
// and a static in NEW_NAME. The first match wins, so a repeated id would hide the later item.
const DialogItem* Item(const DialogResource& d, UINT id) {
  for (const auto& item : d.items)
    if (item.id == id) return &item;
  return nullptr;
}

TEST(Menu, MainMenuHasItsTextsCommandsAndNesting) {
  ASSERT_EQ(ProgramResources().menus.size(), 1u);
  const MenuResource& menu = ProgramResources().menus[0];
  EXPECT_STREQ(menu.name, "MAINMENU");
  // The entries form a flat list in which begin and end marks carry the nesting. Written out as
  // one string, texts, ids, order and nesting are all checked by a single comparison: the popup
  // "&Help" followed by item 1056 becomes "[&Help|&Index=1056".
  std::string outline;
  int depth = 0;
  for (const MenuEntry& e : menu.entries) {
    switch (e.kind) {
      case MenuEntryKind::PopupBegin: outline += "[" + std::string(e.text); ++depth; break;
      case MenuEntryKind::PopupEnd: outline += "]"; --depth; break;
      case MenuEntryKind::Separator: outline += "|-"; break;
      case MenuEntryKind::Item: outline += "|" + std::string(e.text) + "=" + std::to_string(e.id); break;
    }
    // Checked after every entry, because an end mark ahead of its begin would be evened out by a
    // later begin and the final depth would still be 0.
    ASSERT_GE(depth, 0);
  }
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(outline,
            "[&Game|&New\tF2 =1024|&Preferences...=1029|&Computer Players...=1032"
            "|P&ictures...=1034[&Hall Of Fame|Board size &4x4=270"
            "|Board size &6x6=271|Board size &8x8=272]|Play &Online...=1035|-|&Exit\tAlt+F4=1040]"
            "[&Help|&Index=1056|&How to Play=1061|Commands=1072|&Using Help=1077|-"
            "|&About Bemazement...=1088]");
}

// F2 deals a new game; F1, the desktop's help key, opens the help's index.
TEST(Accelerators, F2IsNewAndF1TheHelpIndex) {
  ASSERT_EQ(ProgramResources().accelerators.size(), 1u);
  const AccelResource& acc = ProgramResources().accelerators[0];
  EXPECT_STREQ(acc.name, "GAMEACC");
  ASSERT_EQ(acc.entries.size(), 2u);
  // The flags must be exactly FVIRTKEY: the key is then a virtual-key code, not a character, and
  // no Shift, Ctrl or Alt is asked for. Read as a character, 0x71 would be the letter q instead of
  // F2.
  EXPECT_EQ(acc.entries[0].flags, FVIRTKEY);
  EXPECT_EQ(acc.entries[0].key, 0x71u);
  // The same id as the menu's New item, as 1056 below is that of Index, so key and menu item send
  // one command. Renumbering a menu item means changing its accelerator too.
  EXPECT_EQ(acc.entries[0].command, 1024u);
  EXPECT_EQ(acc.entries[1].flags, FVIRTKEY);
  EXPECT_EQ(acc.entries[1].key, 0x70u);
  EXPECT_EQ(acc.entries[1].command, 1056u);
}

TEST(Dialogs, EachTemplateHasItsFrameAndControlCount) {
  struct Case {
    const char* name;
    DWORD style;
    int x, y, cx, cy;
    const char* caption;
    std::size_t controls;
  };
  for (const Case& c : {Case{"CONCEN", 0x80C80080, 28, 11, 152, 188, "Settings Board", 28},
                        Case{"COMPUTER", 0x80C80080, 28, 11, 174, 152, "Computer Players", 18},
                        Case{"NEW_NAME", 0x80480000, 24, 46, 201, 92, "", 7},
                        Case{"HOF", 0x80C00080, 40, 32, 212, 174, "Hall of Fame", 29},
                        Case{"MSGBOX", 0x80C00000, 55, 60, 165, 70, "  ", 1},
                        Case{"ABOUT", 0x84000000, 76, 10, 170, 150, "", 1}}) {
    SCOPED_TRACE(c.name);
    const DialogResource* d = Dialog(c.name);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->style, c.style);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{d->x, d->y, d->cx, d->cy}), (std::array{c.x, c.y, c.cx, c.cy}));
    // Compares contents, and a null pointer does not equal an empty string: a dialog without a
    // caption must hold "", and the two spaces of MSGBOX count.
    EXPECT_STREQ(d->caption, c.caption);
    EXPECT_EQ(d->items.size(), c.controls);
    // Compared with the whole mask, not just tested for non-zero, so both bits must be set:
    // 0x50030009 passes, while a style starting 0x4 or 0x1 fails.
    for (const DialogItem& item : d->items) EXPECT_EQ(item.style & 0x50000000u, 0x50000000u) << item.id;
  }
}

TEST(Dialogs, ControlsThatAreEasyToGetWrong) {
  struct Case {
    const char* dialog;
    UINT id;
    const char* className;
    const char* text;
    int x, y, cx, cy;
    DWORD style;
  };
  // Each row pins one control completely. Neighbours that look alike can differ in a single style
  // bit: 311 has 0x50030003 and 316 has 0x50010003, so a style copied from one row to another may
  // be wrong.
  const Case cases[] = {
      {"CONCEN", 102, "button", "&4x4", 13, 18, 25, 10, 0x50030009},
      {"CONCEN", 151, "button", "Off", 122, 114, 22, 12, 0x50000004},
      {"CONCEN", 118, "static", "Name of player 6", 5, 172, 56, 10, 0x50000000},
      {"CONCEN", 124, "edit", "Player1", 69, 95, 38, 12, 0x50830080},
      {"CONCEN", 129, "edit", "Player6", 69, 170, 38, 12, 0x50810080},
      {"CONCEN", 1, "button", "&OK", 114, 146, 34, 12, 0x50010000},
      {"COMPUTER", 301, "static", "Player &1", 8, 9, 56, 9, 0x5000000C},
      {"COMPUTER", 311, "button", "played by the computer", 66, 7, 100, 12, 0x50030003},
      {"COMPUTER", 316, "button", "played by the computer", 66, 77, 100, 12, 0x50010003},
      {"COMPUTER", 321, "button", "&Forgetful", 16, 108, 48, 12, 0x50030009},
      {"COMPUTER", 323, "button", "&Perfect", 114, 108, 42, 12, 0x50000009},
      {"COMPUTER", 1, "button", "&OK", 44, 132, 40, 14, 0x50030001},
      {"NEW_NAME", 102, "static", "You have made the Bemazement Hall of Fame.", 18, 23, 144, 12, 0x50000000},
      {"NEW_NAME", 105, "static", "", 4, 52, 191, 4, 0x50000005},
      {"NEW_NAME", 400, "edit", "         ", 97, 66, 36, 12, 0x50810080},
      {"HOF", 704, "static", "", 83, 120, 60, 14, 0x50000001},
      {"HOF", 805, "static", "", 75, 2, 62, 15, 0x50000007},
      {"HOF", 1, "button", "&OK", 69, 149, 74, 17, 0x50010000},
      {"MSGBOX", 1, "button", "&Ok", 45, 52, 25, 14, 0x50030001},
      {"ABOUT", 1, "button", "&OK", 72, 128, 24, 14, 0x50010001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + " " + std::to_string(c.id));
    const DialogResource* d = Dialog(c.dialog);
    // A missing dialog or item ends the whole test, not just this row, because the lines below
    // dereference the pointer. The rows after it then go unchecked until the entry is back.
    ASSERT_NE(d, nullptr);
    const DialogItem* item = Item(*d, c.id);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->className, c.className);
    EXPECT_STREQ(item->text, c.text);
    EXPECT_EQ((std::array{item->x, item->y, item->cx, item->cy}), (std::array{c.x, c.y, c.cx, c.cy}));
    EXPECT_EQ(item->style, c.style);
  }
}

TEST(Dialogs, TemplateOrderIsTheTabOrder) {
  // Collects the ids in the order the template lists them. The lookup is dereferenced at once, so
  // the name must be one the table has.
  auto ids = [](const char* name) {
    std::vector<UINT> out;
    for (const auto& item : Dialog(name)->items) out.push_back(item.id);
    return out;
  };
  // The order is not numeric: 105 comes first and 112 stands between 104 and 106. Sorting or
  // regrouping the template's items would change how Tab moves through the dialog.
  EXPECT_EQ(ids("CONCEN"), (std::vector<UINT>{105, 102, 103, 104, 112, 106, 107, 108, 109, 110, 111, 152, 150, 151,
                                               113, 114, 115, 116, 117, 118, 124, 125, 126, 127, 128, 129, 1, 2}));
  EXPECT_EQ(ids("NEW_NAME"), (std::vector<UINT>{101, 102, 300, 105, 106, 400, 1}));
  const auto hof = ids("HOF");
  // Must hold before the iterator arithmetic below, which needs at least six elements. Only the
  // first six and last five ids are compared; the 18 between them are covered by the count alone.
  ASSERT_EQ(hof.size(), 29u);
  EXPECT_EQ((std::vector<UINT>(hof.begin(), hof.begin() + 6)), (std::vector<UINT>{103, 105, 106, 400, 500, 501}));
  EXPECT_EQ((std::vector<UINT>(hof.end() - 5, hof.end())), (std::vector<UINT>{805, 1, 139, 140, 141}));
}

}  // namespace
