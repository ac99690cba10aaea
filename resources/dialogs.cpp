// Dialog templates: Preferences ("CONCEN"), Computer Players ("COMPUTER"), Pictures ("PICTURES"),
// the Hall of Fame and its name prompt, the report box and the about box. Positions and sizes
// are dialog units; controls are in tab order.
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "win/dialog.h"
#include "win/styles.h"

namespace {

using namespace win;
using win::res::DialogItem;

// Every control style below builds on this one, and so does the list box in kFolders. WS_CHILD
// places a control in its dialog's client area, and without WS_VISIBLE it would stay hidden even
// when the dialog is shown.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// A group box only draws a frame with a title and takes no focus. Its mnemonic passes to the
// control after it, so each box is listed directly before its first radio button. The frame does
// not tie the buttons together; WS_GROUP does that.
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
// A click checks the button and clears the other automatic ones in its group, which runs from one
// WS_GROUP to the next. That is why each player's row in kPlayOnline starts with WS_GROUP: without
// it, a choice for player 2 would clear player 1's. The ids there count three to a row, so
// FirstOnlineSeatKindButton + 10 is row 3, choice 1: player 4, "here".
constexpr DWORD kAutoRadio = kChild | BS_AUTORADIOBUTTON;
// Unlike the automatic kind, this button reports a click but does not move the check mark; the
// dialog's code has to do that. Only kPreferences uses it, after an automatic first button in each
// group.
constexpr DWORD kRadio = kChild | BS_RADIOBUTTON;
// An ordinary button, not marked as the one Enter presses. Templates that use it even for OK, such
// as kPreferences and kHallOfFame, name no default button at all.
constexpr DWORD kPush = kChild | BS_PUSHBUTTON;
// The box toggles itself at each click and leaves its neighbours alone, so a WS_GROUP on one
// matters for the arrow keys and not for its state.
constexpr DWORD kAutoCheck = kChild | BS_AUTOCHECKBOX;
// Marks the button that Enter presses while no other push button has the focus. A dialog should
// have at most one; in the templates here that use it, it is IDOK.
constexpr DWORD kDefPush = kChild | BS_DEFPUSHBUTTON;
// Text wraps at the control's width, and lines that do not fit its height are cut off. A line
// takes about 8 units, so the 30 units of PictureCountText hold three lines and the 34 of
// OnlineStatusText hold four. An ampersand in a static text marks a mnemonic unless SS_NOPREFIX is
// added.
constexpr DWORD kLeftText = kChild | SS_LEFT;
// A player's name too wide for its row is cut at the right rather than wrapped out of sight.
constexpr DWORD kLeftOneLine = kChild | SS_LEFTNOWORDWRAP;
// Used for the Hall of Fame's table. A heading and its values line up because they are centred in
// rectangles with the same, or nearly the same, left edge and width.
constexpr DWORD kCentredText = kChild | SS_CENTER;
// A filled rectangle that shows no text. At 4 or 5 units high it serves as a dividing bar.
constexpr DWORD kGreyBar = kChild | SS_GRAYRECT;
// Draws only the outline, so the Hall of Fame's title stays readable inside it; a filled style
// would paint over that area.
constexpr DWORD kBlackFrame = kChild | SS_BLACKFRAME;
// The name fields are narrower than the 14 characters they hold: they scroll as they are typed.
constexpr DWORD kEdit = kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER;

// Ids within a set are consecutive, so an offset gives the choice: board button n stands for a
// side of 4 + 2n, making + 2 the 8x8 board, and player button n stands for n + 1 players. Keep the
// buttons and ids in step when changing either. The WS_GROUP on the first name field ends the
// sound buttons' group. The fields sit 15 units apart, from 95 to 170, and the last one ends at
// 182, inside the dialog's height of 188.
constexpr DialogItem kPreferences[] = {
    {BoardSizeGroup, "button", "&Board size", 5, 4, 112, 32, kGroupBox},
    {FirstBoardSizeButton, "button", "&4x4", 13, 18, 25, 10, kAutoRadio | WS_GROUP | WS_TABSTOP},
    {FirstBoardSizeButton + 1, "button", "&6x6", 55, 18, 24, 9, kRadio | WS_TABSTOP},
    {FirstBoardSizeButton + 2, "button", "&8x8", 90, 18, 22, 10, kRadio | WS_TABSTOP},
    {PlayerCountGroup, "button", "&Number of players", 5, 45, 112, 40, kGroupBox},
    {FirstPlayerCountButton, "button", "&1", 15, 60, 18, 8, kAutoRadio | WS_GROUP | WS_TABSTOP},
    {FirstPlayerCountButton + 1, "button", "&2", 54, 59, 16, 9, kRadio | WS_TABSTOP},
    {FirstPlayerCountButton + 2, "button", "&3", 91, 59, 15, 9, kRadio | WS_TABSTOP},
    {FirstPlayerCountButton + 3, "button", "&4", 15, 72, 16, 8, kRadio | WS_TABSTOP},
    {FirstPlayerCountButton + 4, "button", "&5", 54, 71, 15, 9, kRadio | WS_TABSTOP},
    {FirstPlayerCountButton + 5, "button", "&6", 91, 72, 15, 8, kRadio | WS_TABSTOP},
    {SoundGroup, "button", "&Sound", 115, 91, 32, 37, kGroupBox},
    {SoundOnButton, "button", "On", 122, 101, 19, 12, kAutoRadio | WS_GROUP | WS_TABSTOP},
    {SoundOffButton, "button", "Off", 122, 114, 22, 12, kRadio},
    {FirstNameLabel, "static", "Name of player 1", 5, 99, 56, 9, kLeftText},
    {FirstNameLabel + 1, "static", "Name of player 2", 5, 112, 56, 10, kLeftText},
    {FirstNameLabel + 2, "static", "Name of player 3", 5, 127, 56, 10, kLeftText},
    {FirstNameLabel + 3, "static", "Name of player 4", 5, 142, 56, 10, kLeftText},
    {FirstNameLabel + 4, "static", "Name of player 5", 5, 157, 56, 10, kLeftText},
    {FirstNameLabel + 5, "static", "Name of player 6", 5, 172, 56, 10, kLeftText},
    {FirstNameField, "edit", "Player1", 69, 95, 38, 12, kEdit | WS_GROUP | WS_TABSTOP},
    {FirstNameField + 1, "edit", "Player2", 69, 110, 38, 12, kEdit | WS_TABSTOP},
    {FirstNameField + 2, "edit", "Player3", 69, 125, 38, 12, kEdit | WS_TABSTOP},
    {FirstNameField + 3, "edit", "Player4", 69, 140, 38, 12, kEdit | WS_TABSTOP},
    {FirstNameField + 4, "edit", "Player5", 69, 155, 38, 12, kEdit | WS_TABSTOP},
    {FirstNameField + 5, "edit", "Player6", 69, 170, 38, 12, kEdit | WS_TABSTOP},
    {IDOK, "button", "&OK", 114, 146, 34, 12, kPush | WS_TABSTOP},
    {IDCANCEL, "button", "&Cancel", 114, 163, 34, 12, kPush | WS_TABSTOP},
};

// Each row's label comes just before its check box, so the label's mnemonic goes to the box.
constexpr DialogItem kComputerPlayers[] = {
    {FirstComputerPlayerLabel, "static", "Player &1", 8, 9, 56, 9, kLeftOneLine},
    {FirstComputerPlayerCheck, "button", "played by the computer", 66, 7, 100, 12,
     kAutoCheck | WS_GROUP | WS_TABSTOP},
    {FirstComputerPlayerLabel + 1, "static", "Player &2", 8, 23, 56, 9, kLeftOneLine},
    {FirstComputerPlayerCheck + 1, "button", "played by the computer", 66, 21, 100, 12,
     kAutoCheck | WS_TABSTOP},
    {FirstComputerPlayerLabel + 2, "static", "Player &3", 8, 37, 56, 9, kLeftOneLine},
    {FirstComputerPlayerCheck + 2, "button", "played by the computer", 66, 35, 100, 12,
     kAutoCheck | WS_TABSTOP},
    {FirstComputerPlayerLabel + 3, "static", "Player &4", 8, 51, 56, 9, kLeftOneLine},
    {FirstComputerPlayerCheck + 3, "button", "played by the computer", 66, 49, 100, 12,
     kAutoCheck | WS_TABSTOP},
    {FirstComputerPlayerLabel + 4, "static", "Player &5", 8, 65, 56, 9, kLeftOneLine},
    {FirstComputerPlayerCheck + 4, "button", "played by the computer", 66, 63, 100, 12,
     kAutoCheck | WS_TABSTOP},
    {FirstComputerPlayerLabel + 5, "static", "Player &6", 8, 79, 56, 9, kLeftOneLine},
    {FirstComputerPlayerCheck + 5, "button", "played by the computer", 66, 77, 100, 12,
     kAutoCheck | WS_TABSTOP},
    {ComputerMemoryGroup, "button", "Computer's &memory", 6, 95, 162, 30, kGroupBox},
    {FirstComputerMemoryButton, "button", "&Forgetful", 16, 108, 48, 12,
     kAutoRadio | WS_GROUP | WS_TABSTOP},
    {FirstComputerMemoryButton + 1, "button", "&Good", 72, 108, 34, 12, kAutoRadio},
    {FirstComputerMemoryButton + 2, "button", "&Perfect", 114, 108, 42, 12, kAutoRadio},
    {IDOK, "button", "&OK", 44, 132, 40, 14, kDefPush | WS_GROUP | WS_TABSTOP},
    {IDCANCEL, "button", "&Cancel", 90, 132, 40, 14, kPush | WS_TABSTOP},
};

// The folder's field comes after its label, so the label's mnemonic goes to the field.
constexpr DialogItem kPictures[] = {
    {GamePicturesButton, "button", "&The game's own pictures", 8, 6, 110, 12,
     kAutoRadio | WS_GROUP | WS_TABSTOP},
    {OwnPicturesButton, "button", "&My pictures", 8, 20, 60, 12, kAutoRadio},
    {PictureFolderLabel, "static", "&Folder", 20, 38, 28, 9, kLeftText},
    {PictureFolderField, "edit", "", 50, 36, 108, 12, kEdit | WS_GROUP | WS_TABSTOP},
    {BrowseFoldersButton, "button", "&Browse...", 162, 35, 42, 14, kPush | WS_TABSTOP},
    {PictureCountText, "static", "", 20, 54, 184, 30, kLeftText},
    {IDOK, "button", "&OK", 62, 88, 40, 14, kDefPush | WS_GROUP | WS_TABSTOP},
    {IDCANCEL, "button", "&Cancel", 110, 88, 40, 14, kPush | WS_TABSTOP},
};

// A folder's row is "[name]", its parent's "[..]", as the environment's lists of folders had them.
constexpr DialogItem kFolders[] = {
    {FolderPathText, "static", "", 8, 6, 168, 9, kLeftOneLine},
    {FolderListBox, "listbox", "", 8, 18, 120, 98,
     kChild | WS_BORDER | LBS_NOTIFY | WS_GROUP | WS_TABSTOP},
    {FolderPictureCount, "static", "", 8, 120, 168, 9, kLeftOneLine},
    {IDOK, "button", "&OK", 136, 18, 40, 14, kDefPush | WS_GROUP | WS_TABSTOP},
    {IDCANCEL, "button", "&Cancel", 136, 36, 40, 14, kPush | WS_TABSTOP},
};

// Play Online: a room hosted with its board and seats, or joined or watched by its code; then
// what the room says of itself, and the host's Start.
constexpr DialogItem kPlayOnline[] = {
    {OnlineBoardGroup, "button", "&Board", 6, 3, 90, 24, kGroupBox},
    {FirstOnlineBoardButton, "button", "4x4", 12, 13, 26, 10, kAutoRadio | WS_GROUP | WS_TABSTOP},
    {FirstOnlineBoardButton + 1, "button", "6x6", 40, 13, 26, 10, kAutoRadio},
    {FirstOnlineBoardButton + 2, "button", "8x8", 68, 13, 26, 10, kAutoRadio},
    {OnlineSeatCountGroup, "button", "&Players", 100, 3, 108, 24, kGroupBox},
    {FirstOnlineSeatCountButton, "button", "1", 106, 13, 16, 10, kAutoRadio | WS_GROUP | WS_TABSTOP},
    {FirstOnlineSeatCountButton + 1, "button", "2", 123, 13, 16, 10, kAutoRadio},
    {FirstOnlineSeatCountButton + 2, "button", "3", 140, 13, 16, 10, kAutoRadio},
    {FirstOnlineSeatCountButton + 3, "button", "4", 157, 13, 16, 10, kAutoRadio},
    {FirstOnlineSeatCountButton + 4, "button", "5", 174, 13, 16, 10, kAutoRadio},
    {FirstOnlineSeatCountButton + 5, "button", "6", 191, 13, 16, 10, kAutoRadio},
    {OnlineMemoryGroup, "button", "Computer's &memory", 6, 29, 202, 22, kGroupBox},
    {FirstOnlineMemoryButton, "button", "Forgetful", 12, 39, 48, 10, kAutoRadio | WS_GROUP | WS_TABSTOP},
    {FirstOnlineMemoryButton + 1, "button", "Good", 72, 39, 34, 10, kAutoRadio},
    {FirstOnlineMemoryButton + 2, "button", "Perfect", 118, 39, 42, 10, kAutoRadio},
    {FirstOnlineSeatLabel + 0, "static", "Player 1", 12, 55, 60, 9, kLeftOneLine | SS_NOPREFIX},
    {FirstOnlineSeatKindButton + 0, "button", "elsewhere", 74, 54, 46, 10, kAutoRadio | WS_GROUP | WS_TABSTOP},
    {FirstOnlineSeatKindButton + 1, "button", "here", 122, 54, 30, 10, kAutoRadio},
    {FirstOnlineSeatKindButton + 2, "button", "computer", 154, 54, 46, 10, kAutoRadio},
    {FirstOnlineSeatLabel + 1, "static", "Player 2", 12, 66, 60, 9, kLeftOneLine | SS_NOPREFIX},
    {FirstOnlineSeatKindButton + 3, "button", "elsewhere", 74, 65, 46, 10, kAutoRadio | WS_GROUP | WS_TABSTOP},
    {FirstOnlineSeatKindButton + 4, "button", "here", 122, 65, 30, 10, kAutoRadio},
    {FirstOnlineSeatKindButton + 5, "button", "computer", 154, 65, 46, 10, kAutoRadio},
    {FirstOnlineSeatLabel + 2, "static", "Player 3", 12, 77, 60, 9, kLeftOneLine | SS_NOPREFIX},
    {FirstOnlineSeatKindButton + 6, "button", "elsewhere", 74, 76, 46, 10, kAutoRadio | WS_GROUP | WS_TABSTOP},
    {FirstOnlineSeatKindButton + 7, "button", "here", 122, 76, 30, 10, kAutoRadio},
    {FirstOnlineSeatKindButton + 8, "button", "computer", 154, 76, 46, 10, kAutoRadio},
    {FirstOnlineSeatLabel + 3, "static", "Player 4", 12, 88, 60, 9, kLeftOneLine | SS_NOPREFIX},
    {FirstOnlineSeatKindButton + 9, "button", "elsewhere", 74, 87, 46, 10, kAutoRadio | WS_GROUP | WS_TABSTOP},
    {FirstOnlineSeatKindButton + 10, "button", "here", 122, 87, 30, 10, kAutoRadio},
    {FirstOnlineSeatKindButton + 11, "button", "computer", 154, 87, 46, 10, kAutoRadio},
    {FirstOnlineSeatLabel + 4, "static", "Player 5", 12, 99, 60, 9, kLeftOneLine | SS_NOPREFIX},
    {FirstOnlineSeatKindButton + 12, "button", "elsewhere", 74, 98, 46, 10, kAutoRadio | WS_GROUP | WS_TABSTOP},
    {FirstOnlineSeatKindButton + 13, "button", "here", 122, 98, 30, 10, kAutoRadio},
    {FirstOnlineSeatKindButton + 14, "button", "computer", 154, 98, 46, 10, kAutoRadio},
    {FirstOnlineSeatLabel + 5, "static", "Player 6", 12, 110, 60, 9, kLeftOneLine | SS_NOPREFIX},
    {FirstOnlineSeatKindButton + 15, "button", "elsewhere", 74, 109, 46, 10, kAutoRadio | WS_GROUP | WS_TABSTOP},
    {FirstOnlineSeatKindButton + 16, "button", "here", 122, 109, 30, 10, kAutoRadio},
    {FirstOnlineSeatKindButton + 17, "button", "computer", 154, 109, 46, 10, kAutoRadio},
    {OnlineWatchingCheck, "button", "Allow &watching", 12, 122, 80, 12, kAutoCheck | WS_GROUP | WS_TABSTOP},
    {OnlineHostButton, "button", "&Host", 158, 121, 50, 14, kPush | WS_TABSTOP},
    {OnlineCodeLabel, "static", "Room &code", 8, 142, 40, 9, kLeftText},
    {OnlineCodeField, "edit", "", 50, 140, 44, 12, kEdit | WS_GROUP | WS_TABSTOP},
    {OnlineJoinButton, "button", "&Join", 104, 139, 50, 14, kPush | WS_TABSTOP},
    {OnlineWatchButton, "button", "Wa&tch", 158, 139, 50, 14, kPush | WS_TABSTOP},
    {OnlineStatusText, "static", "", 8, 156, 200, 34, kLeftText},
    {OnlineStartButton, "button", "&Start", 104, 191, 50, 14, kPush | WS_TABSTOP},
    {IDCANCEL, "button", "Cl&ose", 158, 191, 50, 14, kPush | WS_TABSTOP},
};

// The field is the first of two tab stops, since the items before it are static. A horizontal unit
// is a quarter of an average character, so its 36 units show about nine characters. The board size
// and the field's blanks are only starting texts, shown until the dialog's code sets others. There
// is no Cancel button.
constexpr DialogItem kNewName[] = {
    {CongratulationsText, "static", "Congratulations!", 8, 6, 56, 11, kLeftText},
    {MadeHallOfFameText, "static", "You have made the Bemazement Hall of Fame.", 18, 23, 144, 12,
     kLeftText},
    {NewNameBoardSizeText, "static", "Board size 4x4", 74, 38, 52, 13, kLeftText},
    {NewNameBar, "static", "", 4, 52, 191, 4, kGreyBar},
    {EnterNameText, "static", "Enter your name...", 19, 67, 65, 11, kLeftText},
    {NewNameField, "edit", "         ", 97, 66, 36, 12, kEdit | WS_TABSTOP},
    {IDOK, "button", "&OK", 152, 59, 32, 26, kPush | WS_TABSTOP},
};

// The five places are listed column by column, not row by row. Offset n in each of the four id
// sets belongs to the same row, at 40 + 20n: the third place uses + 2 and lies at 80. The lapses
// column shifts slightly to the right further down, but its right edge stays at 143 (81 + 62, 82 +
// 61, 83 + 60). The values and the title start empty, so the dialog's code has to fill them. OK is
// the only tab stop.
constexpr DialogItem kHallOfFame[] = {
    {HofPlayerHeading, "static", "Player", 43, 21, 33, 13, kCentredText},
    {HofLapsesHeading, "static", "Memory Lapses", 81, 20, 62, 14, kCentredText},
    {HofTimeHeading, "static", "Elapsed Time", 149, 20, 51, 14, kCentredText},
    {HofTitleText, "static", "", 88, 5, 36, 10, kCentredText},
    {HofFirstPlaceNumber, "static", "", 11, 40, 27, 14, kCentredText},
    {HofFirstPlaceNumber + 1, "static", "", 11, 60, 27, 14, kCentredText},
    {HofFirstPlaceNumber + 2, "static", "", 11, 80, 27, 14, kCentredText},
    {HofFirstPlaceNumber + 3, "static", "", 11, 100, 27, 14, kCentredText},
    {HofFirstPlaceNumber + 4, "static", "", 11, 120, 27, 14, kCentredText},
    {HofFirstName, "static", "", 43, 40, 33, 14, kCentredText},
    {HofFirstName + 1, "static", "", 43, 60, 33, 14, kCentredText},
    {HofFirstName + 2, "static", "", 43, 80, 33, 14, kCentredText},
    {HofFirstName + 3, "static", "", 43, 100, 33, 14, kCentredText},
    {HofFirstName + 4, "static", "", 43, 120, 33, 14, kCentredText},
    {HofFirstLapses, "static", "", 81, 40, 62, 14, kCentredText},
    {HofFirstLapses + 1, "static", "", 81, 60, 62, 14, kCentredText},
    {HofFirstLapses + 2, "static", "", 82, 80, 61, 14, kCentredText},
    {HofFirstLapses + 3, "static", "", 82, 100, 61, 14, kCentredText},
    {HofFirstLapses + 4, "static", "", 83, 120, 60, 14, kCentredText},
    {HofFirstSeconds, "static", "", 149, 40, 51, 14, kCentredText},
    {HofFirstSeconds + 1, "static", "", 149, 60, 51, 14, kCentredText},
    {HofFirstSeconds + 2, "static", "", 149, 80, 51, 14, kCentredText},
    {HofFirstSeconds + 3, "static", "", 149, 100, 51, 14, kCentredText},
    {HofFirstSeconds + 4, "static", "", 149, 120, 51, 14, kCentredText},
    {HofTitleFrame, "static", "", 75, 2, 62, 15, kBlackFrame},
    {IDOK, "button", "&OK", 69, 149, 74, 17, kPush | WS_TABSTOP},
    {HofOrderHeading, "static", "Order", 11, 21, 27, 14, kCentredText},
    {HofUpperBar, "static", "", 7, 31, 197, 5, kGreyBar},
    {HofLowerBar, "static", "", 7, 132, 197, 5, kGreyBar},
};

// Holds the button alone; the template has no control for the report's text, so the text cannot be
// set through an item id.
constexpr DialogItem kReportBox[] = {
    {IDOK, "button", "&Ok", 45, 52, 25, 14, kDefPush | WS_GROUP | WS_TABSTOP},
};

// The button's middle lies at 72 + 12 = 84, almost the centre of the 170 unit width. As in the
// report box, nothing else here is a control.
constexpr DialogItem kAboutBox[] = {
    {IDOK, "button", "&OK", 72, 128, 24, 14, kDefPush | WS_TABSTOP},
};

// Ties each template name to its window style, place, size, title and controls. A name must match
// the one the program asks for, and a control list that is not entered here cannot be reached from
// outside. No style includes WS_VISIBLE, so a dialog created modeless stays hidden until it is
// shown. NEW_NAME has WS_DLGFRAME without the full WS_CAPTION and so gets a frame but no title
// bar; ABOUT has neither. When adding controls, check them against the size: in ONLINE the lowest
// buttons end at 191 + 14 = 205 of 209.
constexpr win::res::DialogResource kDialogs[] = {
    {"CONCEN", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 28, 11, 152, 188, "Settings Board",
     kPreferences},
    {"COMPUTER", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 28, 11, 174, 152,
     "Computer Players", kComputerPlayers},
    {"PICTURES", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 28, 11, 212, 108, "Pictures",
     kPictures},
    {"FOLDERS", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 40, 20, 184, 136,
     "Choose a Folder", kFolders},
    {"ONLINE", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 20, 4, 214, 209, "Play Online",
     kPlayOnline},
    {"NEW_NAME", WS_POPUP | WS_DLGFRAME | WS_SYSMENU, 24, 46, 201, 92, "", kNewName},
    {"HOF", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 40, 32, 212, 174, "Hall of Fame", kHallOfFame},
    {"MSGBOX", WS_POPUP | WS_CAPTION, 55, 60, 165, 70, "  ", kReportBox},
    {"ABOUT", WS_POPUP | WS_CLIPSIBLINGS, 76, 10, 170, 150, "", kAboutBox},
};

}  // namespace

// The returned span copies nothing. It views kDialogs, which has static storage, so it stays valid
// for the whole run and the caller has nothing to free. Its length comes from the array, so a new
// dialog needs only a new entry there.
std::span<const win::res::DialogResource> DialogResources() { return kDialogs; }
