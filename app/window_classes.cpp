// The three window classes of the program: the main window, the score panel and the board.
#include "app/main_window.h"
#include "board/board_window.h"
#include "score/score_panel.h"
#include "win/gdi.h"
#include "win/user.h"

using namespace win;

namespace {

WNDCLASS PlainClass(HINSTANCE instance, const char* name, WNDPROC procedure) {
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
  windowClass.lpszMenuName = "";
  windowClass.lpszClassName = name;
  return windowClass;
}

}  // namespace

// Only the last result counts: without the board's class there is no game to show.
BOOL RegisterWindowClasses(HINSTANCE instance) {
  WNDCLASS mainClass = PlainClass(instance, "BemazementWClass", MAINWNDPROC);
  mainClass.hIcon = LoadIcon(instance, "bemaze");
  mainClass.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
  mainClass.lpszMenuName = "MainMenu";
  RegisterClass(&mainClass);

  WNDCLASS scoreClass = PlainClass(instance, "ScoreWClass", NEWSCOREPROC);
  scoreClass.style = CS_OWNDC;
  RegisterClass(&scoreClass);

  WNDCLASS boardClass = PlainClass(instance, "BoardWClass", BOARDHANDLER);
  boardClass.hCursor = LoadCursor(instance, "bemaze_cur");
  return RegisterClass(&boardClass);
}
