// The main window's menu. The blank after "F2" has always been part of the text.
#include "resources/resource_ids.h"
#include "resources/resources.h"

namespace {

using win::res::MenuEntry;
using enum win::res::MenuEntryKind;

// The table is flat, and nesting comes only from PopupBegin and PopupEnd: each popup opened needs
// its own end, and Hall Of Fame closes before Play Online so that the latter stays in Game. The
// three board sizes get the ids 270, 271 and 272, so their order must follow the board's table
// index.
constexpr MenuEntry kMainMenu[] = {
    {PopupBegin, "&Game"},
    {Item, "&New\tF2 ", NewGameCommand},
    {Item, "&Preferences...", PreferencesCommand},
    {Item, "&Computer Players...", ComputerPlayersCommand},
    {Item, "P&ictures...", PicturesCommand},
    {PopupBegin, "&Hall Of Fame"},
    {Item, "Board size &4x4", FirstHallOfFameCommand},
    {Item, "Board size &6x6", FirstHallOfFameCommand + 1},
    {Item, "Board size &8x8", FirstHallOfFameCommand + 2},
    {PopupEnd},
    {Item, "Play &Online...", PlayOnlineCommand},
    {Separator},
    {Item, "&Exit\tAlt+F4", ExitCommand},
    {PopupEnd},
    {PopupBegin, "&Help"},
    {Item, "&Index", HelpIndexCommand},
    {Item, "&How to Play", HelpHowToPlayCommand},
    {Item, "Commands", HelpCommandsCommand},
    {Item, "&Using Help", HelpUsingHelpCommand},
    {Separator},
    {Item, "&About Bemazement...", AboutCommand},
    {PopupEnd},
};

constexpr win::res::MenuResource kMenus[] = {{"MAINMENU", kMainMenu}};

}  // namespace

// The span views an array of static storage, so it stays valid after the call.
std::span<const win::res::MenuResource> MenuResources() { return kMenus; }
