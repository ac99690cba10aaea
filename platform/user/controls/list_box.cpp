// The "listbox" class, single selection without a scroll bar: the rows scroll to keep the
// selection in sight, by the keys and by dragging past an edge, as the environment's lists did
// while the button was held.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "user/controls/control_look.h"
#include "user/controls/controls.h"

namespace win::core {
namespace {

struct ListState {
  std::vector<std::string> rows;
  int selected = -1;
  int top = 0;  // the first row shown
  bool dragging = false;
};

std::map<std::uint16_t, ListState>& States() {
  static std::map<std::uint16_t, ListState> states;
  return states;
}

ListState& StateOf(HWND list) { return States()[list.value]; }

int RowHeight() { return SystemTextMetrics().tmHeight; }

int RowsShown(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  const int rows = (client.bottom - client.top) / RowHeight();
  return rows > 0 ? rows : 1;
}

void Notify(HWND list, UINT code) {
  if (!(GetWindowLong(list, GWL_STYLE) & LBS_NOTIFY)) return;
  SendMessage(GetParent(list), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(list)),
              MAKELPARAM(list.value, static_cast<WORD>(code)));
}

void KeepInSight(HWND list, ListState& s) {
  const int shown = RowsShown(list);
  if (s.selected >= 0 && s.selected < s.top) s.top = s.selected;
  if (s.selected >= s.top + shown) s.top = s.selected - shown + 1;
  const int lastTop = static_cast<int>(s.rows.size()) - shown;
  if (s.top > lastTop) s.top = lastTop > 0 ? lastTop : 0;
  if (s.top < 0) s.top = 0;
}

// Moves the selection as the player did; the parent hears of a change.
void Select(HWND list, int row) {
  ListState& s = StateOf(list);
  const int count = static_cast<int>(s.rows.size());
  if (count == 0) return;
  row = row < 0 ? 0 : row >= count ? count - 1 : row;
  const bool changed = row != s.selected;
  s.selected = row;
  KeepInSight(list, s);
  InvalidateRect(list, nullptr, FALSE);
  UpdateWindow(list);
  if (changed) Notify(list, LBN_SELCHANGE);
}

void Paint(HWND list) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(list, &ps);
  if (dc) {
    const ListState& s = StateOf(list);
    RECT client{};
    GetClientRect(list, &client);
    FillBackground(dc, client, ParentBrush(list, dc, CTLCOLOR_LISTBOX));
    SetBkMode(dc, TRANSPARENT);
    const bool enabled = IsWindowEnabled(list);
    const int height = RowHeight();
    for (int row = s.top; row < static_cast<int>(s.rows.size()); ++row) {
      const int y = (row - s.top) * height;
      if (y >= client.bottom) break;
      const bool highlighted = row == s.selected && enabled;
      if (highlighted) FillSolid(dc, RECT{0, y, client.right, y + height}, kHighlightColour);
      SetTextColor(dc, !enabled ? kGreyTextColour : highlighted ? kHighlightTextColour : kTextColour);
      TextOut(dc, 2, y, s.rows[row].c_str(), static_cast<int>(s.rows[row].size()));
    }
    // The focus shows as an outline around the selected row.
    if (GetFocus() == list && s.selected >= s.top) {
      const int y = (s.selected - s.top) * height;
      if (y < client.bottom) FrameSolid(dc, RECT{0, y, client.right, y + height}, kFrameColour);
    }
  }
  EndPaint(list, &ps);
}

int RowAt(const ListState& s, LPARAM lParam) {
  const int y = static_cast<std::int16_t>(HIWORD(lParam));
  return y < 0 ? s.top - 1 : s.top + y / RowHeight();
}

// Inside the list the row under the pointer; past its top or bottom edge one row further at
// each move, so a held button scrolls at the pace the mouse moves.
int DraggedTo(HWND list, const ListState& s, LPARAM lParam) {
  const int y = static_cast<std::int16_t>(HIWORD(lParam));
  if (y < 0) return s.selected - 1;
  if (y >= RowsShown(list) * RowHeight()) return s.selected + 1;
  return RowAt(s, lParam);
}

// The next row after the selection whose text starts with the letter, round to the start.
void SelectByLetter(HWND list, WPARAM character) {
  ListState& s = StateOf(list);
  const int count = static_cast<int>(s.rows.size());
  const unsigned char wanted = UpperCase(static_cast<unsigned char>(character));
  for (int step = 1; step <= count; ++step) {
    const int row = (s.selected + step + count) % count;
    const std::string& text = s.rows[row];
    // A folder's row "[name]" is found by the name's letter.
    const std::size_t at = !text.empty() && text[0] == '[' ? 1 : 0;
    if (text.size() > at && UpperCase(static_cast<unsigned char>(text[at])) == wanted) {
      Select(list, row);
      return;
    }
  }
}

LRESULT KeyDown(HWND list, WPARAM key) {
  ListState& s = StateOf(list);
  const int page = RowsShown(list);
  switch (key) {
    case VK_UP: Select(list, s.selected - 1); break;
    case VK_DOWN: Select(list, s.selected + 1); break;
    case VK_PRIOR: Select(list, s.selected - page); break;
    case VK_NEXT: Select(list, s.selected + page); break;
    case VK_HOME: Select(list, 0); break;
    case VK_END: Select(list, static_cast<int>(s.rows.size()) - 1); break;
    default: return 0;
  }
  return 0;
}

LRESULT Mouse(HWND list, UINT message, LPARAM lParam) {
  ListState& s = StateOf(list);
  switch (message) {
    case WM_LBUTTONDOWN:
      if (GetFocus() != list) SetFocus(list);
      s.dragging = true;
      SetCapture(list);
      if (RowAt(s, lParam) < static_cast<int>(s.rows.size())) Select(list, RowAt(s, lParam));
      return 0;
    case WM_MOUSEMOVE:
      if (s.dragging) Select(list, DraggedTo(list, s, lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      if (RowAt(s, lParam) == s.selected && s.selected >= 0) Notify(list, LBN_DBLCLK);
      return 0;
    default:  // WM_LBUTTONUP
      s.dragging = false;
      if (GetCapture() == list) ReleaseCapture();
      return 0;
  }
}

LRESULT Command(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  ListState& s = StateOf(list);
  const int count = static_cast<int>(s.rows.size());
  const int row = static_cast<int>(wParam);
  switch (message) {
    case LB_ADDSTRING:
      s.rows.push_back(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      InvalidateRect(list, nullptr, FALSE);
      return count;
    case LB_RESETCONTENT:
      s = ListState{};
      InvalidateRect(list, nullptr, FALSE);
      return 0;
    case LB_SETCURSEL:
      if (row < -1 || row >= count) return LB_ERR;
      s.selected = row;
      KeepInSight(list, s);
      InvalidateRect(list, nullptr, FALSE);
      return row;
    case LB_GETCURSEL: return s.selected >= 0 ? s.selected : LB_ERR;
    case LB_GETCOUNT: return count;
    case LB_GETTEXTLEN: return row >= 0 && row < count ? static_cast<LRESULT>(s.rows[row].size()) : LB_ERR;
    default:  // LB_GETTEXT: the buffer holds LB_GETTEXTLEN + 1 characters
      if (row < 0 || row >= count || !lParam) return LB_ERR;
      std::memcpy(reinterpret_cast<LPSTR>(lParam), s.rows[row].c_str(), s.rows[row].size() + 1);
      return static_cast<LRESULT>(s.rows[row].size());
  }
}

}  // namespace

LRESULT ListBoxWindowProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:  // a handle of a list gone with a reset window system starts afresh
      States()[list.value] = ListState{};
      return DefWindowProc(list, message, wParam, lParam);
    case WM_NCDESTROY: States().erase(list.value); return DefWindowProc(list, message, wParam, lParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT: Paint(list); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: InvalidateRect(list, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return Mouse(list, message, lParam);
    case WM_KEYDOWN: return KeyDown(list, wParam);
    case WM_CHAR: SelectByLetter(list, wParam); return 0;
    case LB_ADDSTRING:
    case LB_RESETCONTENT:
    case LB_SETCURSEL:
    case LB_GETCURSEL:
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
    case LB_GETCOUNT: return Command(list, message, wParam, lParam);
    default: return DefWindowProc(list, message, wParam, lParam);
  }
}

}  // namespace win::core
