#include "app/startup.h"

#include "app/layout.h"
#include "app/main_window.h"
#include "base/own_pictures.h"
#include "base/shell_state.h"
#include "app/test_hooks.h"
#include "board/board_keyboard.h"
#include "board/board_window.h"
#include "engine/deal.h"
#include "online/room_client.h"
#include "win/menu.h"
#include "win/user.h"

using namespace win;

namespace {

// The one window step of a deal; the first deal runs before the children exist, so before
// the button (the main window's initialisation).
void DisablePassButton() {
  if (shellState.passButton) EnableWindow(shellState.passButton, FALSE);
}

// A new deal also cancels a move the computer had pending in the old game.
void FinishDeal() {
  DealOwnPictures();
  DisablePassButton();
  ResetBoardCursor();
  if (shellState.boardWindow) SendMessage(shellState.boardWindow, WM_SEQUENCEENDED, 0, 0);
  TestHooksAfterDeal();
}

}  // namespace

HWND StartBemazement(HINSTANCE instance, HINSTANCE previous, int show) {
  StartTestHooks();
  SetTickCountSource(GetCurrentTime);
  SetDealWindowStep(FinishDeal);
  // A later copy uses the classes the first one registered.
  if (!previous && !RegisterWindowClasses(instance)) return HWND{};
  AnnounceLargestMainWindow(instance);
  HWND mainWindow = CreateMainWindow(instance);
  if (!mainWindow) {
    FreeOwnPictures();
    FreeSharedDrawingSet();  // whatever WM_CREATE managed to load
    return HWND{};
  }
  // Sent while the window is still hidden, so it first appears fully laid out.
  SendMessage(mainWindow, WM_INITDIALOG, 0, 0);
  ShowWindow(mainWindow, show);
  UpdateWindow(mainWindow);
  return mainWindow;
}

void HandleLoopMessage(MSG& message) {
  if (TranslateAccelerator(shellState.mainWindow, shellState.accelerators, &message)) return;
  if (TranslateBoardKey(message)) return;
  TranslateMessage(&message);
  DispatchMessage(&message);
}

int RunMessageLoop() {
  MSG message;
  while (GetMessage(&message, HWND{}, 0, 0)) {
    HandleLoopMessage(message);
    TestHooksAfterMessage();
  }
  return message.wParam;
}

// A link to a room (the page's address with ?room=CODE) goes straight into it.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  if (!StartBemazement(instance, previous, show)) return 0;
  EnterRoomOfCommandLine(commandLine);
  const int exitCode = RunMessageLoop();
  TestHooksAtExit();
  return exitCode;
}
