// USER: window classes and windows, the message queue and loop, timers, painting, focus and
// activation, the mouse and keyboard, cursors and the system metrics.
//
// One thread. GetMessage returns posted and input messages first (one FIFO, in order), then
// WM_PAINT for a window with a non-empty update region (parents before children), then at most
// one WM_TIMER per due timer (periods that pass unhandled fold into one); otherwise it waits in
// the system until the next event or timer. SendMessage calls the window procedure directly.
//
// Window handles are checked on every call: a destroyed window's handle makes the call fail
// (FALSE, 0 or an empty result); it never crashes.
#pragma once

#include "win/styles.h"
#include "win/types.h"

namespace win {

using ATOM = WORD;
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using TIMERPROC = void (*)(HWND window, UINT message, UINT id, DWORD time);

// --- Messages ----------------------------------------------------------------------------------
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;          // lParam: CREATESTRUCT*; -1 cancels creation
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;            // lParam: client origin (screen or parent)
inline constexpr UINT WM_SIZE = 0x0005;            // wParam: SIZE_*; lParam: client width, height
inline constexpr UINT WM_ACTIVATE = 0x0006;        // wParam: WA_*; lParam: other window, minimised
inline constexpr UINT WM_SETFOCUS = 0x0007;        // wParam: the window that lost the focus
inline constexpr UINT WM_KILLFOCUS = 0x0008;       // wParam: the window that gets the focus
inline constexpr UINT WM_ENABLE = 0x000A;          // wParam: TRUE when enabled
inline constexpr UINT WM_SETTEXT = 0x000C;         // lParam: LPCSTR
inline constexpr UINT WM_GETTEXT = 0x000D;         // wParam: buffer size; lParam: LPSTR
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
// Returns TRUE when the session could end now without losing anything of the window's, FALSE
// when it would lose something. Asked only where the desktop asks before it lets the session
// end (a page, before it is left), between two of the program's waits: the answer is given at
// once, without showing anything or waiting.
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_QUIT = 0x0012;            // wParam: the exit code
inline constexpr UINT WM_ERASEBKGND = 0x0014;      // wParam: HDC (its value)
// wParam: TRUE, the session ends now. Sent to every top-level window, topmost first, when the
// program is ended from outside (a signal) or loses its display; nobody is there to answer a
// question, so a window keeps what it has without asking. The process ends after the last one;
// no message box is shown meanwhile (its text goes to standard error, its default answer back).
inline constexpr UINT WM_ENDSESSION = 0x0016;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;      // wParam: TRUE when shown
inline constexpr UINT WM_CTLCOLOR = 0x0019;        // wParam: HDC; lParam: control, CTLCOLOR_*
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;     // wParam: TRUE when the program is activated
inline constexpr UINT WM_SETCURSOR = 0x0020;       // wParam: window under the mouse; lParam: hit, msg
// Sent to every top-level window when the screen changed (a page's window resized or turned,
// and its scale with it). wParam: bits per pixel; lParam: the screen's width, height.
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCCALCSIZE = 0x0083;      // lParam: RECT*, the proposed outer rectangle
inline constexpr UINT WM_NCHITTEST = 0x0084;       // lParam: screen x, y; HTTRANSPARENT passes it on
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_KEYDOWN = 0x0100;         // wParam: VK_*; lParam: repeat, flags
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;            // wParam: Windows-1252 character
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;         // wParam: id; lParam: control, notification
inline constexpr UINT WM_SYSCOMMAND = 0x0112;      // wParam: SC_*
inline constexpr UINT WM_TIMER = 0x0113;           // wParam: timer id; lParam: TIMERPROC or 0
inline constexpr UINT WM_MOUSEMOVE = 0x0200;       // wParam: MK_*; lParam: client x, y
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;   // only for classes with CS_DBLCLKS
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_USER = 0x0400;

// WM_SYSCOMMAND codes (the low four bits are the system's own; compare wParam & 0xFFF0)
inline constexpr UINT SC_SIZE = 0xF000;
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_RESTORE = 0xF120;

// WM_ACTIVATE states
inline constexpr UINT WA_INACTIVE = 0;
inline constexpr UINT WA_ACTIVE = 1;
inline constexpr UINT WA_CLICKACTIVE = 2;

// WM_SIZE kinds
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;

// Mouse message wParam flags
inline constexpr UINT MK_LBUTTON = 0x0001;
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;

// Hit-test codes (WM_NCHITTEST, WM_SETCURSOR). A child answering HTTRANSPARENT lets the mouse
// through to the sibling below it (a group box over its buttons).
inline constexpr LRESULT HTTRANSPARENT = -1;
inline constexpr UINT HTCLIENT = 1;

// WM_CTLCOLOR kinds (HIWORD of lParam)
inline constexpr UINT CTLCOLOR_MSGBOX = 0;
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_STATIC = 6;

// --- Classes -----------------------------------------------------------------------------------
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;  // bytes for GetWindowWord / GetWindowLong at offsets 0, 2, ...
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;       // WM_ERASEBKGND fills with it; 0: nothing is erased
  LPCSTR lpszMenuName = nullptr;  // a non-empty name gives the class's windows a menu bar
  LPCSTR lpszClassName = nullptr;
};

// Names are compared without regard to case. 0 when the name is taken, the class is
// incomplete, or registration fails.
ATOM RegisterClass(const WNDCLASS* wndClass);
// FALSE while windows of the class exist or when no such class is registered.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);

// --- Windows -----------------------------------------------------------------------------------
inline constexpr int CW_USEDEFAULT = static_cast<std::int16_t>(0x8000);

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy = 0, cx = 0, y = 0, x = 0;
  LONG style = 0;
  LPCSTR lpszName = nullptr;
  LPCSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// parent: the parent of a WS_CHILD window, the owner of any other (a popup stays above it).
// menuOrChildId: the menu of a top-level window (0: the class menu), the id of a child.
// A top-level window's outer rectangle holds its frame, caption and menu bar (GetSystemMetrics
// sizes), so its client area is smaller than w x h. WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
// WM_SIZE and WM_MOVE are sent before CreateWindow returns; WS_VISIBLE shows the window last.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrChildId, HINSTANCE instance, void* param);
// WM_DESTROY goes to the window first, then to its children (recursively) and its owned
// popups; WM_NCDESTROY follows, children first. The handles are stale afterwards.
BOOL DestroyWindow(HWND window);
// WM_NCCREATE sets the text; WM_NCHITTEST answers HTCLIENT; WM_ERASEBKGND fills the update
// area with the class brush (returns 1; 0 without a brush); WM_CLOSE destroys the window;
// WM_SYSCOMMAND SC_CLOSE sends WM_CLOSE, SC_MINIMIZE / SC_MAXIMIZE / SC_RESTORE show the window
// so; WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH work on the text; WM_PAINT validates;
// WM_ACTIVATE gives the focus to the window being activated; WM_SETCURSOR sets the class cursor;
// WM_QUERYENDSESSION answers TRUE; Alt+F4 closes the top-level window. Everything else returns 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
// Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
// Paints the window now if its update region is not empty, then its children.
BOOL UpdateWindow(HWND window);

// x, y: screen coordinates for a top-level window, the parent's client coordinates for a child;
// the size is the outer size. Sends WM_NCCALCSIZE (lParam: the proposed outer RECT), then
// WM_MOVE and WM_SIZE as they are due. What was drawn stays; only newly exposed parts are
// invalidated (the whole window for CS_HREDRAW / CS_VREDRAW classes when repaint is TRUE).
// With repaint FALSE the area a child leaves in its parent is not invalidated.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP{};
inline const HWND HWND_BOTTOM{std::uint16_t{1}};
// The same as MoveWindow plus the z-order among siblings (HWND_TOP, HWND_BOTTOM or the
// sibling to go below) and showing or hiding.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height,
                  UINT flags);

BOOL GetClientRect(HWND window, RECT* rect);  // (0, 0, client width, client height)
BOOL GetWindowRect(HWND window, RECT* rect);  // the outer rectangle in screen coordinates
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);

HWND GetParent(HWND window);  // the parent of a child, the owner of a popup
BOOL IsChild(HWND parent, HWND window);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);  // the window and all its ancestors are visible
BOOL IsWindowEnabled(HWND window);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
// Sends WM_ENABLE when the state changes; returns whether the window was disabled before.
// Disabling takes the focus and the capture from the window and its children.
BOOL EnableWindow(HWND window, BOOL enable);

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
// Children are kept in z-order, the first on top; new children go to the bottom, so the order
// of creation is the order of the list (a dialog's tab order).
HWND GetWindow(HWND window, UINT relation);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);

BOOL SetWindowText(HWND window, LPCSTR text);  // WM_SETTEXT
int GetWindowText(HWND window, LPSTR buffer, int size);  // WM_GETTEXT; the count copied
int GetWindowTextLength(HWND window);  // WM_GETTEXTLENGTH

inline constexpr int GWL_STYLE = -16;
// GWL_STYLE or a byte offset into the window's cbWndExtra bytes; 0 for anything else.
LONG GetWindowLong(HWND window, int index);
LONG SetWindowLong(HWND window, int index, LONG value);  // returns the previous value
WORD GetWindowWord(HWND window, int index);               // extra bytes only
WORD SetWindowWord(HWND window, int index, WORD value);
HMENU GetMenu(HWND window);
HINSTANCE GetWindowInstance(HWND window);

// --- Messages and the loop ---------------------------------------------------------------------
struct MSG {
  HWND hwnd;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt{};  // the cursor in screen coordinates when the message was made
};

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// window 0 posts a message for the program itself (DispatchMessage ignores it).
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// FALSE when the message is WM_QUIT. The filter arguments are accepted and not used: every
// message of the program comes out, in the order above.
BOOL GetMessage(MSG* msg, HWND filterWindow, UINT filterFirst, UINT filterLast);
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
// Like GetMessage but never waits: FALSE when there is nothing to do. WM_PAINT is never
// removed (painting validates it).
BOOL PeekMessage(MSG* msg, HWND filterWindow, UINT filterFirst, UINT filterLast, UINT remove);
// TRUE when a press or release of a mouse button or a key waits in the queue. The input the
// desktop has reported by then enters the queue first, behind what is there, so a message
// posted afterwards comes out after all of it (however long the program kept from the loop).
BOOL GetInputState();
// Makes WM_CHAR from the WM_KEYDOWN of Enter (13), Esc (27), Backspace (8), Tab (9) and
// Ctrl+letter (1..26), and WM_SYSCHAR from Alt+letter or digit; it comes out next. Typed text
// arrives as WM_CHAR by itself.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);

// Our own: TRUE where the session may end at any moment without a word and without
// WM_ENDSESSION (a web page, which the browser closes, reloads or drops without running anything
// more of the program), so a program writes what it keeps when it is made, not at its end.
BOOL SessionEndsWithoutNotice();

// Key state as the last message taken from the queue saw it: negative when down.
int GetKeyState(int virtualKey);

// --- Timers and the clock ----------------------------------------------------------------------
// SetTimer(window, id, ms, 0) sends WM_TIMER to the window every ms milliseconds; setting an
// existing id restarts it. With window 0 the timer needs a procedure and the result is its new
// id. 0 on failure.
UINT SetTimer(HWND window, UINT id, UINT elapseMs, TIMERPROC timerProc);
BOOL KillTimer(HWND window, UINT id);  // FALSE for an unknown timer
DWORD GetCurrentTime();  // milliseconds since the system started, 32 bits, wrapping
DWORD GetTickCount();

// --- Painting ----------------------------------------------------------------------------------
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase = FALSE;  // TRUE when the background still needs erasing (WM_ERASEBKGND gave 0)
  RECT rcPaint{};       // bounds of the area being painted, client coordinates
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[16] = {};
};

// rect null: the whole client area. A parent without WS_CLIPCHILDREN passes the invalidation
// (and the erase flag) on to the children it overlaps, so they repaint after it.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
// Bounds of the update region; FALSE when it is empty. erase is not used.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Sends WM_ERASEBKGND when erasing was asked for, clips the context to the update region and
// validates it.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);  // presents what was drawn
// A context for the client area, clipped to what of it is visible (and without the children
// when the window has WS_CLIPCHILDREN). A CS_OWNDC window always gets its own one context,
// which keeps its selections and attributes for the window's life. window 0: a context that
// draws nothing (for measuring and compatible memory contexts).
HDC GetDC(HWND window);
// The whole window: (0, 0) is its outer top-left, as always. What can be drawn is its part of
// its surface: for a top-level window the menu bar band and the client area (and the frame,
// when the desktop does not draw it); the caption of a captioned window is the desktop's.
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);  // presents what was drawn; harmless on a CS_OWNDC context

// --- Focus, activation, capture ----------------------------------------------------------------
HWND SetFocus(HWND window);  // returns the window that had the focus
HWND GetFocus();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
HWND SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();

// --- String resources --------------------------------------------------------------------------
// Copies the string table's text `id` (at most size - 1 characters and a NUL) into buffer and
// returns the characters copied; 0, with an empty buffer, when there is no such string.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);

// --- Cursors, sounds, metrics ------------------------------------------------------------------
inline LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
// instance 0 and IDC_*: the system cursors (all shown as the desktop's arrow); otherwise a
// cursor resource of the program. The same cursor gives the same handle each time.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);  // for the window under the mouse; returns the previous one
BOOL MessageBeep(UINT type);

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;  // 20: the caption with the line under it
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;  // 18; the band of a menu bar is one more (its line)
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
int GetSystemMetrics(int index);
// Not of the environment, whose pixels were the screen's: on a dense display every window is
// drawn at a whole multiple of its size, and the desktop picks the multiple at which the
// largest window the program will show (its outer size) still fits the work area. Call it
// before the first window is created.
void SetLargestWindowSize(int width, int height);
// How big one pixel would look if the main window's outer size were width x height, in
// hundredths of the display's reference pixel (1/96 inch; a CSS pixel on a page). A page draws
// its main window as large as its room allows, so a program can weigh two layouts by the size
// they would be shown at (smaller than one display pixel where only that shows the window
// whole); on a desktop the scale is fixed and the answer the same for every size.
int PixelSizeForWindow(int width, int height);
// Not of the environment either, whose menus were for a mouse: the height of the menu bar's
// titles and of a popup's items (SM_CYMENU; the bar's band is one more), at least the standard
// 18 (0 gives it back), for a screen where menus are hit with a finger. A window with a menu bar
// keeps its outer size, its client area shorter or taller by as much: the caller sizes it again.
void SetMenuTargetHeight(int height);

}  // namespace win

// The program's entry, defined by the program: called once with instance 1, previous instance 0
// (every run registers its own classes), an empty command line and SW_SHOWNORMAL. Its result is
// the exit code.
int WinMain(win::HINSTANCE instance, win::HINSTANCE previous, win::LPSTR commandLine, int show);

// --- Dialogs, controls, message boxes, menus and accelerators ----------------------------------
// Declared in their own headers; they come with this one.
#include "win/dialog.h"
#include "win/menu.h"
