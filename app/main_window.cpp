// The main window: it owns the drawing set, creates the two children, paints the patterned
// background with the frames, and runs the close sequence.
#include "app/main_window.h"

#include "base/drawing.h"
#include "app/layout.h"
#include "app/main_commands.h"
#include "app/settings.h"
#include "base/own_pictures.h"
#include "base/saving.h"
#include "base/shell_state.h"
#include "board/game_end.h"
#include "engine/deal.h"
#include "halloffame/hall_of_fame.h"
#include "online/room_client.h"
#include "win/dialog.h"
#include "win/gdi.h"
#include "win/help.h"
#include "win/kernel.h"
#include "win/menu.h"
#include "win/user.h"

using namespace win;

namespace {

// A close request that arrives while the close sequence waits for the Hall of Fame answer
// must not run it a second time.
bool closing = false;
// The player answered "Save Hall of Fame?" with No: an end of the session before the close
// sequence is over keeps that answer.
bool hallOfFameDiscarded = false;

// The player's pictures of an earlier run, before the first deal: the files left out were named
// when the folder was chosen. Only then is a decoder loaded at all.
void LoadChosenPictures() {
  if (!pictureSettings.ownPictures) return;
  std::vector<std::string> skipped;
  LoadOwnPictures(skipped);
}

LRESULT InitialiseMainWindow() {
  LoadSharedDrawingSet();
  shellState.settingsChanged = false;
  hallOfFameDiscarded = false;
  ReadSettings();
  LoadChosenPictures();
  return 1;
}

// The first game is dealt before the children exist: its window step (FinishDeal in
// startup.cpp) finds no PASS to disable and no board to show the keyboard's cursor on.
LRESULT CreateChildWindows(HWND window) {
  StartNewGame();
  CreateBoardWindow(window);
  CreateScorePanel(window);
  LayoutMainWindow(window, false);
  return 0;
}

HBITMAP BackgroundPattern() { return drawingSet.patternBitmaps[BoardIndex()]; }

// Copies of the pattern abut from the client origin, one more column and row than fit
// wholly, so any part of the window repaints seamlessly.
void TileBackground(HDC dc, const RECT& client) {
  HBITMAP pattern = BackgroundPattern();
  BITMAP size;
  if (!GetObject(pattern, sizeof size, &size) || size.bmWidth <= 0 || size.bmHeight <= 0) return;
  TileBitmapArea(dc, pattern, client, SRCCOPY, (client.right + size.bmWidth) / size.bmWidth,
                 (client.bottom + size.bmHeight) / size.bmHeight);
}

LRESULT PaintMainWindow(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  TileBackground(dc, client);
  DrawChildFrames(dc);
  EndPaint(window, &paint);
  return 1;
}

// The drawing set goes only after the windows that draw with it.
LRESULT CloseMainWindow() {
  if (closing) return 0;
  closing = true;
  SaveSettingsOnExit(shellState.mainWindow);
  DestroyWindow(shellState.mainWindow);
  FreeOwnPictures();
  FreeSharedDrawingSet();
  closing = false;
  return 0;
}

// What changed is written, the Hall of Fame only when it is to be kept. Both saves run in one
// hold of the folder, so a copy stuck holding it costs one wait, and a folder that is not the
// player's alone one message.
void SaveChanges(bool keepHallOfFame) {
  if (!keepHallOfFame && !shellState.settingsChanged) return;
  BeginSaving();
  if (keepHallOfFame) SaveHallOfFame();  // a failure has been reported there
  if (shellState.settingsChanged) WriteSettings();
  EndSaving();
}

// The session ends without Exit (a logout, a kill, the display gone) and nobody is there to
// answer: everything the player did is kept, a result still in its report box included.
LRESULT EndSession(WPARAM ending) {
  if (!ending) return 0;
  KeepResultAwaitingOffer();
  // A folder that refused an earlier save refuses this one too, and the end must tell that it
  // saved nothing: the refusal is said again, where the end reports (its box, if still open,
  // is what the player saw, not what the end counts).
  shellState.saveRefusalShown = false;
  SaveChanges(AnyHallOfFameChanged() && !hallOfFameDiscarded);
  return 0;
}

// Whether the session could end now without a loss. Where it ends without a word (a page)
// nothing is saved at the end, so a result waiting for its name, or a result or a setting that
// could not be written, would be lost.
LRESULT QueryEndSession() {
  const bool wouldLose = ResultAwaitingOffer() ||
                         (AnyHallOfFameUnsaved() && !hallOfFameDiscarded) ||
                         shellState.settingsChanged;
  return wouldLose ? FALSE : TRUE;
}

LRESULT EndProgram(HWND window) {
  WinHelp(window, "bemaze.hlp", HELP_QUIT, 0);
  PostQuitMessage(0);
  return 0;
}

}  // namespace

HWND CreateMainWindow(HINSTANCE instance) {
  shellState.instance = instance;
  shellState.accelerators = LoadAccelerators(instance, "GameAcc");
  shellState.mainWindow =
      CreateWindow("BemazementWClass", "Bemazement", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, HWND{}, HMENU{}, instance, nullptr);
  return shellState.mainWindow;
}

// Closing cannot be cancelled. The answer comes first: no other copy's save waits while the
// question is on the screen. Results already written (where they are written once named) are
// not asked about again: No could not take them back.
bool SaveSettingsOnExit(HWND mainWindow) {
  const bool unsaved = AnyHallOfFameUnsaved() != 0;
  const bool keep = unsaved && MessageBox(mainWindow, "Save Hall of Fame?", "Bemazement",
                                          MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
  hallOfFameDiscarded = unsaved && !keep;
  SaveChanges(keep);
  return true;
}

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return InitialiseMainWindow();
    case WM_INITDIALOG: return CreateChildWindows(window);
    case WM_PAINT: return PaintMainWindow(window);
    case WM_ERASEBKGND: return 0;  // the pattern covers everything; no white flash
    case WM_COMMAND: MainWindowCommand(window, wParam); return 0;
    case WM_CLOSE: return CloseMainWindow();
    case WM_DESTROY: return EndProgram(window);
    case WM_HELPFAILED: ReportHelpFailure(); return 0;
    case WM_QUERYENDSESSION: return QueryEndSession();
    case WM_ENDSESSION: return EndSession(wParam);
    case WM_DISPLAYCHANGE: FitToScreen(window); return 0;
    case WM_ROOMSOCKET: RoomSocketNotice(wParam, lParam); return 0;
    case WM_TIMER:
      if (wParam == RoomRetryTimerId) RoomRetryTick();
      if (wParam == RoomHoldTimerId) RoomHoldTick();
      return 0;
    case WM_ROOMHOLDENDED: AskAboutEndedHold(wParam); return 0;
    case WM_ROOMREFUSED: TellRefusedLink(wParam); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}
