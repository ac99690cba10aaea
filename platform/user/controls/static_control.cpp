// The "static" class: text (left, centred or right, word-wrapped, or one unwrapped line from
// the left), filled rectangles and frames. Statics never take the focus and let the mouse
// through to what lies below.
#include "user/controls/control_look.h"
#include "user/controls/controls.h"
#include "user/windows/window_system.h"

namespace win::core {
namespace {

// Painting starts from the window style, read afresh on each WM_PAINT: its low four bits choose
// between PaintText and PaintShape. WM_ERASEBKGND draws nothing, so PaintText fills its own
// background. Mouse messages leave the control through PassMouseThrough, which converts the point
// and sends the message to a sibling later in the parent's child list, or else to the parent.
constexpr DWORD kKindMask = 0x0F;

void PaintText(HWND control, HDC dc, DWORD style) {
  RECT client{};
  GetClientRect(control, &client);
  // ParentBrush is given the dc before the text colour is read, so a colour set on the dc during
  // that call is the one an enabled control draws with.
  HBRUSH brush = ParentBrush(control, dc, CTLCOLOR_STATIC);
  COLORREF textColour = GetTextColor(dc);
  FillBackground(dc, client, brush);
  UINT format = DT_EXPANDTABS;
  // The kinds are values, not flags, so they are compared whole under the mask; only SS_NOPREFIX
  // is tested as a bit.
  if ((style & kKindMask) != SS_LEFTNOWORDWRAP) format |= DT_WORDBREAK;
  if ((style & kKindMask) == SS_CENTER) format |= DT_CENTER;
  if ((style & kKindMask) == SS_RIGHT) format |= DT_RIGHT;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, IsWindowEnabled(control) ? textColour : kGreyTextColour);
  std::string text = WindowTextOf(control);
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &client, format);
}

void PaintShape(HWND control, HDC dc, DWORD kind) {
  RECT client{};
  GetClientRect(control, &client);
  switch (kind) {
    case SS_BLACKRECT: FillSolid(dc, client, kFrameColour); break;
    case SS_GRAYRECT: FillSolid(dc, client, kShadowColour); break;
    case SS_WHITERECT: FillSolid(dc, client, kWindowColour); break;
    case SS_BLACKFRAME: FrameSolid(dc, client, kFrameColour); break;
    case SS_GRAYFRAME: FrameSolid(dc, client, kShadowColour); break;
    case SS_WHITEFRAME: FrameSolid(dc, client, kWindowColour); break;
    default: break;
  }
}

void Paint(HWND control) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(control, &ps);
  if (dc) {
    DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    DWORD kind = style & kKindMask;
    if (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_LEFTNOWORDWRAP)
      PaintText(control, dc, style);
    else
      PaintShape(control, dc, kind);
  }
  EndPaint(control, &ps);
}

LPARAM ToParent(HWND control, LPARAM lParam, HWND parent) {
  // The halves are signed: a point just left of the control arrives as 0xFFFB and must become -5,
  // not 65531.
  POINT p{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
  ClientToScreen(control, &p);
  ScreenToClient(parent, &p);
  return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

}  // namespace

// Returns the receiver's answer, or 0 when there is no parent. A static that receives the message
// resumes the search after its own place, so stacked statics pass it on until another window takes
// it.
LRESULT PassMouseThrough(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND parent = GetParent(control);
  Window* p = FindWindow(parent);
  if (p == nullptr) return 0;
  LPARAM atParent = ToParent(control, lParam, parent);
  POINT pt{static_cast<std::int16_t>(LOWORD(atParent)), static_cast<std::int16_t>(HIWORD(atParent))};
  bool below = false;
  for (HWND h : std::vector<HWND>(p->children)) {
    if (h == control) {
      below = true;
      continue;
    }
    Window* w = FindWindow(h);
    // One comparison asks for two things: WS_VISIBLE set and WS_DISABLED clear.
    if (!below || w == nullptr || (w->style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE) continue;
    // Right and bottom are exclusive: a sibling from 10 to 60 takes 10 through 59.
    if (pt.x < w->rect.left || pt.x >= w->rect.right || pt.y < w->rect.top || pt.y >= w->rect.bottom)
      continue;
    POINT screen = pt;
    ClientToScreen(parent, &screen);
    ScreenToClient(h, &screen);
    return SendMessage(h, message, wParam,
                       MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  }
  return SendMessage(parent, message, wParam, atParent);
}

LRESULT StaticWindowProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: Paint(control); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default handling comes first so that the immediate repaint shows the new text or
      // enabled state.
      LRESULT result = DefWindowProc(control, message, wParam, lParam);
      InvalidateRect(control, nullptr, FALSE);
      UpdateWindow(control);
      return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE: return PassMouseThrough(control, message, wParam, lParam);
    default: return DefWindowProc(control, message, wParam, lParam);
  }
}

}  // namespace win::core
