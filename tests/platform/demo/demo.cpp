// The demo's window: one of every control kind, the program's menu and accelerators. The
// environment variable BEMAZE_DEMO, a menu command id, opens that command at start.
#include <cstdlib>

#include "demo_dialogs.h"
#include "win/gdi.h"
#include "win/user.h"

using namespace win;

namespace {

// Shows a window full of sample controls and runs its message loop until the window is destroyed.
// WM_CREATE builds the controls; menu choices, accelerators, clicks on controls and the command
// posted at start all arrive as WM_COMMAND and meet in Command, which picks a message box or
// dialog by id. Destroying the window posts the quit message that ends the loop.
HWND Child(HWND parent, LPCSTR className, LPCSTR text, DWORD style, int x, int y, int w, int h,
           int id) {
  // For a child window the menu parameter carries the control's id, which is how WM_COMMAND and
  // the dialog functions know it.
  return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                      HMENU(static_cast<std::uint16_t>(id)), GetWindowInstance(parent), nullptr);
}

// Besides the kinds of control, this sets up their states: checked, pressed, disabled, focused and
// selected.
void MakeControls(HWND w) {
  Child(w, "button", "&Board size", BS_GROUPBOX, 10, 8, 196, 64, 105);
  // Only the first of the three radio buttons has WS_GROUP: it opens the group within which
  // checking one button clears the others.
  Child(w, "button", "&4x4", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 24, 34, 50, 20, 102);
  HWND six = Child(w, "button", "&6x6", BS_AUTORADIOBUTTON, 84, 34, 50, 20, 103);
  Child(w, "button", "&8x8", BS_AUTORADIOBUTTON, 144, 34, 50, 20, 104);
  SendMessage(six, BM_SETCHECK, BST_CHECKED, 0);
  HWND sound = Child(w, "button", "&Sound", BS_AUTOCHECKBOX | WS_TABSTOP, 24, 84, 80, 20, 150);
  SendMessage(sound, BM_SETCHECK, BST_CHECKED, 0);
  Child(w, "button", "&Quiet", BS_AUTOCHECKBOX | WS_TABSTOP, 110, 84, 80, 20, 151);
  Child(w, "button", "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 230, 14, 68, 24, 1);
  Child(w, "button", "&Cancel", BS_PUSHBUTTON | WS_TABSTOP, 230, 46, 68, 24, 2);
  HWND pass = Child(w, "button", "&PASS", BS_PUSHBUTTON, 230, 78, 58, 28, 222);
  EnableWindow(Child(w, "button", "Off", BS_PUSHBUTTON, 300, 78, 58, 28, 223), FALSE);
  // Shows the button as held down without a click, so no command is sent.
  SendMessage(pass, BM_SETSTATE, TRUE, 0);
  Child(w, "static", "Name of player 1", SS_LEFT, 10, 120, 98, 18, 113);
  EnableWindow(Child(w, "static", "Name of player 2", SS_LEFT, 10, 146, 98, 18, 114), FALSE);
  HWND name = Child(w, "edit", "Player1", ES_LEFT | WS_BORDER | WS_TABSTOP, 120, 116, 66, 24, 124);
  // Disabled from its creation by the style, where the label beside it is disabled afterwards by
  // EnableWindow.
  Child(w, "edit", "Player2", ES_LEFT | WS_BORDER | WS_DISABLED, 120, 142, 66, 24, 125);
  Child(w, "edit", "Scrolls when it is full", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
        200, 116, 120, 24, 126);
  Child(w, "static", "Centred text that wraps onto a second line", SS_CENTER, 10, 180, 150, 36, 400);
  Child(w, "static", "Right", SS_RIGHT, 170, 180, 80, 18, 401);
  Child(w, "static", "", SS_GRAYRECT, 10, 226, 300, 10, 140);
  Child(w, "static", "", SS_BLACKFRAME, 10, 246, 124, 30, 805);
  Child(w, "static", "Hall of Fame", SS_CENTER | SS_NOPREFIX, 16, 252, 112, 18, 402);
  SetFocus(name);
  // The start of the selection is in the low word and the end in the high word; 0 to 32767 covers
  // the whole short text.
  SendMessage(name, EM_SETSEL, 0, MAKELPARAM(0, 32767));
}

// The whole of wParam is compared, so it must hold the bare id with no notification code in its
// upper bits. Ids of the window's own controls, such as 1 for OK, match no case and do nothing.
void Command(HWND w, WPARAM id) {
  switch (id) {
    case 1024:
      MessageBox(w, "Save Hall of Fame?", "Bemazement", MB_YESNO | MB_ICONEXCLAMATION);
      break;
    case 1029: ShowPreferences(w); break;
    case 270:
    case 271:
    case 272: ShowHallOfFame(w); break;
    case 1061: ShowNewName(w); break;
    case 1056: MessageBox(w, "Time out?", "Bemazement", MB_OK | MB_ICONEXCLAMATION); break;
    case 1072: MessageBox(w, " Not Enoungh Memory For HDC ! ", nullptr, MB_OKCANCEL); break;
    case 1077:
      MessageBox(w, "Error 13 creating /home/player/.config/bemazement/BOARD4.HOF.", nullptr,
                 MB_ICONHAND);
      break;
    case 1040: DestroyWindow(w); break;
    default: break;
  }
}

LRESULT DemoProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Sent from inside CreateWindow, so the controls exist before WinMain shows the window.
    case WM_CREATE: MakeControls(w); return 0;
    case WM_COMMAND: Command(w, wParam); return 0;
    // The 0 comes back as the wParam of the quit message, and so as the program's exit code.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(w, message, wParam, lParam);
  }
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASS wc;
  wc.lpfnWndProc = DemoProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
  wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = "MainMenu";
  wc.lpszClassName = "DemoWClass";
  if (!RegisterClass(&wc)) return 1;
  HWND w = CreateWindow("DemoWClass", "Bemazement controls", WS_OVERLAPPEDWINDOW, 40, 40, 400,
                        330, HWND(), HMENU(), instance, nullptr);
  if (!w) return 1;
  ShowWindow(w, show);
  UpdateWindow(w);
  HACCEL accelerators = LoadAccelerators(instance, "GameAcc");
  // Posted and not sent, so the command runs from the loop below, after the window is shown and
  // the accelerators are loaded. 1029 opens the preferences; text that is not a number becomes 0,
  // which Command ignores.
  if (const char* start = std::getenv("BEMAZE_DEMO"))
    PostMessage(w, WM_COMMAND, static_cast<WPARAM>(std::atoi(start)), 0);
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0)) {
    // A key that was an accelerator has already become a command; passing it on would also let it
    // type a character.
    if (TranslateAccelerator(w, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}
