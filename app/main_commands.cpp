// The main window's commands: new game, Preferences, Computer Players, Pictures, Hall of Fame,
// help, about, exit. The id alone decides, so menu, accelerator and any other source act alike.
#include "app/main_commands.h"

#include "app/computer_players.h"
#include "app/play_online.h"
#include "app/layout.h"
#include "app/pictures_dialog.h"
#include "app/preferences.h"
#include "app/settings.h"
#include "base/shell_state.h"
#include "engine/deal.h"
#include "halloffame/hof_dialogs.h"
#include "online/room_client.h"
#include "resources/resource_ids.h"
#include "ui/about_box.h"
#include "win/dialog.h"
#include "win/help.h"
#include "win/kernel.h"
#include "win/user.h"

using namespace win;

namespace {

std::uintptr_t Keyword(const char* keyword) { return reinterpret_cast<std::uintptr_t>(keyword); }

// Neither size changed, so the children stay; the fresh board shows through the repaint. A
// room's game is dealt by the room, at its host's word.
void DealNewGame() {
  if (InRoom()) {
    if (CurrentRoom().role == rooms::ScreenRole::Host) StartRoomGame();
    return;
  }
  StartNewGame();
  LayoutMainWindow(shellState.mainWindow, true);
}

// Where nothing runs at the session's end to write them, the settings are written when chosen.
void KeepChosenSettings() {
  if (SessionEndsWithoutNotice() && shellState.settingsChanged && WriteSettings())
    shellState.settingsChanged = false;
}

// A settings dialog on the main window, what it chose kept where nothing else would keep it;
// the dialog's result, -1 when it could not be shown.
int RunSettingsDialog(const char* templateName, DLGPROC dialogProcedure) {
  auto procedure = MakeProcInstance(dialogProcedure, shellState.instance);
  if (!procedure) return -1;
  const int result = DialogBox(shellState.instance, templateName, shellState.mainWindow, procedure);
  FreeProcInstance(procedure);
  KeepChosenSettings();
  return result;
}

// Everything the dialog changes happens inside it.
void RunPreferencesDialog() { RunSettingsDialog("CONCEN", SETUPDLGPROC); }

// OK deals anew when it changed who plays, as Preferences does.
void RunComputerPlayersDialog() {
  if (RunSettingsDialog("COMPUTER", COMPUTERDLGPROC) == DealsAgain) DealNewGame();
}

// The pictures chosen are dealt at once, as a new size is.
void RunPicturesDialog() {
  if (RunSettingsDialog("PICTURES", PICTURESDLGPROC) == PicturesChanged) DealNewGame();
}

// The dialog hosts, joins or watches; the room's game then comes to the board by itself.
void RunPlayOnlineDialog() {
  auto procedure = MakeProcInstance(ONLINEDLGPROC, shellState.instance);
  if (!procedure) return;
  DialogBox(shellState.instance, "ONLINE", shellState.mainWindow, procedure);
  FreeProcInstance(procedure);
}

}  // namespace

void RequestHelp(UINT command, std::uintptr_t data) {
  if (!WinHelp(shellState.mainWindow, "bemaze.hlp", command, data)) ReportHelpFailure();
}

void ReportHelpFailure() {
  // Several requests that all fail tell it once: the others end while the first box is up.
  static bool reporting = false;
  if (reporting) return;
  reporting = true;
  // A failure that comes late may find a dialog up: the box goes over that, not beside it.
  HWND owner = shellState.mainWindow;
  if (!IsWindowEnabled(owner) && GetActiveWindow()) owner = GetActiveWindow();
  MessageBox(owner, "The help viewer could not be started.", "Bemazement",
             MB_OK | MB_ICONEXCLAMATION);
  reporting = false;
}

void MainWindowCommand(HWND mainWindow, int id) {
  // A menu command posted before a modal box opened reaches this window inside the box's loop;
  // a second Preferences or a new deal there would leave the game and the settings at odds.
  if (!IsWindowEnabled(mainWindow)) return;
  switch (id) {
    case FirstHallOfFameCommand:
    case FirstHallOfFameCommand + 1:
    case FirstHallOfFameCommand + 2: ShowHallOfFame(id - FirstHallOfFameCommand); break;
    case NewGameCommand: DealNewGame(); break;
    // A room's game has the room's board and seats: these wait until it is left.
    case PreferencesCommand:
      if (!InRoom()) RunPreferencesDialog();
      break;
    case ComputerPlayersCommand:
      if (!InRoom()) RunComputerPlayersDialog();
      break;
    case PicturesCommand:
      if (!InRoom()) RunPicturesDialog();
      break;
    case PlayOnlineCommand: RunPlayOnlineDialog(); break;
    case ExitCommand: SendMessage(mainWindow, WM_CLOSE, 0, 0); break;
    case HelpIndexCommand: RequestHelp(HELP_INDEX, 0); break;
    case HelpHowToPlayCommand: RequestHelp(HELP_KEY, Keyword("how to play")); break;
    case HelpCommandsCommand: RequestHelp(HELP_KEY, Keyword("command")); break;
    case HelpUsingHelpCommand: RequestHelp(HELP_HELPONHELP, 0); break;
    case AboutCommand:
      ShowAboutBox(shellState.mainWindow, shellState.instance, "BEMAZE",
                   "Bemazement! Version 1.0");
      break;
    default: break;  // a command this menu does not have
  }
}
