// The main window's menu. The blank after "F2" has always been part of the text.
#include "resources/resources.h"

namespace {

using win::res::MenuEntry;
using enum win::res::MenuEntryKind;

// Each PopupBegin needs its own PopupEnd, and they nest: the first PopupEnd closes Hall Of Fame,
// the next one Game. Text after a tab only displays the shortcut; F2 itself works through the
// accelerator table, which must send the same 1024.
constexpr MenuEntry kMainMenu[] = {
    {PopupBegin, "&Game"},
    {Item, "&New\tF2 ", 1024},
    {Item, "&Preferences...", 1029},
    {PopupBegin, "&Hall Of Fame"},
    {Item, "Board size &4x4", 270},
    {Item, "Board size &6x6", 271},
    {Item, "Board size &8x8", 272},
    {PopupEnd},
    {Separator},
    {Item, "&Exit\tAlt+F4", 1040},
    {PopupEnd},
    {PopupBegin, "&Help"},
    {Item, "&Index", 1056},
    {Item, "&How to Play", 1061},
    {Item, "Commands", 1072},
    {Item, "&Using Help", 1077},
    {Separator},
    {Item, "&About Bemazement...", 1088},
    {PopupEnd},
};

constexpr win::res::MenuResource kMenus[] = {{"MAINMENU", kMainMenu}};

}  // namespace

std::span<const win::res::MenuResource> MenuResources() { return kMenus; }
