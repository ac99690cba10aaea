// DefWindowProc: what a window does with the messages its procedure passes on.
#include <algorithm>
#include <cstring>

#include "text/cp1252.h"
#include "user/windows/cursors.h"
#include "user/menus/menu_bar.h"
#include "user/windows/window_system.h"
#include "win/gdi.h"

namespace win::core {
namespace {

// A null name or an integer resource id is stored as empty text. The window keeps its text in code
// page 1252, so WM_GETTEXT returns the program's own bytes, and only the desktop's title, set when
// the window has a surface, is converted to UTF-8.
void SetText(Window& w, LPCSTR text) {
  w.text = text != nullptr && !IS_INTRESOURCE(text) ? text : "";
  if (w.surface) backend::SetSurfaceTitle(w.surface->id, Cp1252ToUtf8(w.text));
}

// The capacity includes the terminator: with room for 5, "Notepad" is copied as "Note" and 4 is
// returned. A capacity of 0 has to leave early, since the subtraction below would wrap around.
LRESULT CopyText(const Window& w, WPARAM capacity, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (out == nullptr || capacity == 0) return 0;
  std::size_t count = std::min<std::size_t>(w.text.size(), capacity - 1u);
  std::memcpy(out, w.text.data(), count);
  out[count] = '\0';
  return static_cast<LRESULT>(count);
}

// Returns 0 when the class has no background brush, which tells the sender that nothing was
// erased.
LRESULT EraseBackground(Window& w, WPARAM dcValue) {
  if (!w.windowClass || !w.windowClass->background) return 0;
  RECT client{};
  GetClientRect(w.handle, &client);
  FillRect(HDC(dcValue), &client, w.windowClass->background);
  return 1;
}

LRESULT SystemCommand(HWND window, WPARAM command) {
  // The low four bits of a system command do not belong to its identity, so they are masked off:
  // 0xF063 still closes as SC_CLOSE, 0xF060.
  switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessage(window, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(window, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
    default: break;  // moving and sizing are the desktop's
  }
  return 0;
}

LRESULT SystemKey(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
  Window& top = TopLevelOf(w);
  bool altHeld = (static_cast<std::uint32_t>(lParam) & (1u << 29)) != 0;
  if (message == WM_SYSKEYDOWN && wParam == VK_F4 && altHeld) {
    // Sent as a system command to the top-level window, even when a child had the key, so that
    // window's procedure can refuse or replace the close before it becomes WM_CLOSE.
    SendMessage(top.handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
  }
  if (MenuBandHeight(top) > 0) MenuBarKey(top.handle, message, wParam, lParam);
  return 0;
}

// The parent may take the decision first; otherwise the class cursor of the window under the
// mouse (not its ancestors') is shown.
LRESULT SetCursorFor(Window& w, WPARAM under, LPARAM lParam) {
  // The handle is kept because the parent's handler may destroy this window; after that call w may
  // dangle, so the window is looked up again.
  HWND handle = w.handle;
  if (IsChildWindow(w))
    if (LRESULT taken = SendMessage(w.parent, WM_SETCURSOR, under, lParam)) return taken;
  Window* self = FindWindow(handle);
  // The parent receives the same handle in under, so when its message ends up here the comparison
  // fails and it returns FALSE. The decision then falls back to the child under the mouse.
  if (self == nullptr || under != handle.value || LOWORD(lParam) != HTCLIENT) return FALSE;
  if (!self->windowClass || !self->windowClass->cursor) return FALSE;
  SetCursor(self->windowClass->cursor);
  return TRUE;
}

// Applies the window's present margins to a proposed outer rectangle. For a window 200 by 100
// whose client area is {4, 24, 196, 96}, the right and bottom margins are 4 each, so {10, 10, 210,
// 110} becomes {14, 34, 206, 106}.
RECT ClientFromOuter(const Window& w, const RECT& outer) {
  RECT client = ClientRectInWindow(w);
  int right = OuterWidth(w) - client.right, bottom = OuterHeight(w) - client.bottom;
  return {outer.left + client.left, outer.top + client.top, outer.right - right,
          outer.bottom - bottom};
}

}  // namespace
}  // namespace win::core

namespace win {
using namespace core;

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindow(window);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // CreateWindow clears the text just before it sends this message, so the name reaches the
      // window here; it also destroys the window if the answer is 0.
      SetText(*w, cs ? cs->lpszName : nullptr);
      return TRUE;
    }
    case WM_NCCALCSIZE:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = ClientFromOuter(*w, *r);
      return 0;
    case WM_NCHITTEST: return HTCLIENT;
    case WM_SETTEXT: SetText(*w, reinterpret_cast<LPCSTR>(lParam)); return TRUE;
    case WM_GETTEXT: return CopyText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return EraseBackground(*w, wParam);
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_SYSCOMMAND: return SystemCommand(window, wParam);
    case WM_ACTIVATE:
      // Only the low word holds the activation state. A minimized window does not take the focus,
      // so its keys then arrive as system keys.
      if (LOWORD(wParam) != WA_INACTIVE && !w->minimized) SetFocus(window);
      return 0;
    case WM_SETCURSOR: return SetCursorFor(*w, wParam, lParam);
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: return SystemKey(*w, message, wParam, lParam);
    default: return 0;
  }
}

}  // namespace win
