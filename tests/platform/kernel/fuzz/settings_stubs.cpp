// The settings reader and writer run without a window system: a message box only counts, and
// no room is ever in play, so the player's own settings are the game's; the pictures' choice
// is only read and written, never loaded.
#include "base/own_pictures.h"
#include "base/shell_state.h"
#include "engine/computer_player.h"
#include "online/room_client.h"
#include "win/dialog.h"
#include "win/user.h"

ShellState shellState{};
PictureSettings pictureSettings;

namespace win {

int messageBoxesShown = 0;

HWND GetFocus() { return HWND(); }

int MessageBox(HWND, LPCSTR, LPCSTR, UINT) {
  ++messageBoxesShown;
  return 1;
}

}  // namespace win

const GameSettings& PlayersOwnSettings() { return gameState.settings; }

const ComputerSettings& PlayersOwnComputerSettings() { return computerSettings; }

