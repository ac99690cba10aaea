/*
 * Turns text positions into pixels and back, and paints the field from its state. Client x is
 * kEditMargin plus the text offset minus the scroll, and clicks and painting both rest on that
 * relation. KeepCaretInSight has to run before painting, since PaintEdit takes the scroll as it
 * stands.
 */
#include "user/controls/edit_view.h"

#include <algorithm>

#include "user/controls/control_look.h"

namespace win::core {
namespace {

int FontHeight() { return SystemTextMetrics().tmHeight; }

int TextTop(const RECT& client) { return std::max(0, (client.bottom - FontHeight()) / 2); }

void DrawPart(HDC dc, int x, int y, const std::string& text, int from, int to) {
  if (to > from) TextOut(dc, x, y, text.data() + from, to - from);
}

}  // namespace

int UsableWidth(HWND edit) {
  RECT client{};
  GetClientRect(edit, &client);
  return std::max(0, client.right - 2 * kEditMargin);
}

int OffsetOf(const std::string& text, int index) {
  // Measures the prefix as a whole, with the index clamped to the text.
  return TextWidth(text.substr(0, static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(text.size())))));
}

int IndexAt(const EditState& s, int x) {
  int target = x - kEditMargin + s.scroll;
  const std::string& text = s.edit.text;
  // Starts with position 0, whose offset is 0. The strict comparison below keeps the earlier
  // position on a tie.
  int best = 0, bestDistance = target < 0 ? -target : target;
  for (int i = 1; i <= s.edit.Length(); ++i) {
    int distance = OffsetOf(text, i) - target;
    if (distance < 0) distance = -distance;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

void KeepCaretInSight(HWND edit, EditState& s) {
  if (!(GetWindowLong(edit, GWL_STYLE) & ES_AUTOHSCROLL)) {
    s.scroll = 0;
    return;
  }
  int usable = UsableWidth(edit);
  int caretX = OffsetOf(s.edit.text, s.edit.caret);
  if (caretX - s.scroll > usable) s.scroll = caretX - usable;
  // Leaves a third of the width visible before the caret: with usable 90, scroll 100 and caretX
  // 60, the scroll becomes 30.
  if (caretX < s.scroll) s.scroll = std::max(0, caretX - usable / 3);
  int full = OffsetOf(s.edit.text, s.edit.Length());
  // After a deletion the scroll shrinks with the text, so no empty space stays at the right.
  s.scroll = std::clamp(s.scroll, 0, std::max(0, full - usable));
  if (caretX - s.scroll > usable) s.scroll = caretX - usable;
}

void PaintEdit(HWND edit, const EditState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(edit, &ps);
  if (!dc) {
    EndPaint(edit, &ps);
    return;
  }
  RECT client{};
  GetClientRect(edit, &client);
  HBRUSH brush = ParentBrush(edit, dc, CTLCOLOR_EDIT);
  COLORREF textColour = GetTextColor(dc);
  FillBackground(dc, client, brush);
  const std::string& text = s.edit.text;
  const bool focused = GetFocus() == edit;
  const int x = kEditMargin - s.scroll, y = TextTop(client), height = FontHeight();
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  SetTextColor(dc, IsWindowEnabled(edit) ? textColour : kGreyTextColour);
  // Scrolled text stops at the margins; the caret may stand on the right one.
  IntersectClipRect(dc, kEditMargin, 0, client.right - kEditMargin, client.bottom);
  DrawPart(dc, x, y, text, 0, s.edit.Length());
  if (focused && s.edit.HasSelection()) {
    int from = s.edit.SelectionStart(), to = s.edit.SelectionEnd();
    int left = x + OffsetOf(text, from), right = x + OffsetOf(text, to);
    // Covers the selected part of the text just drawn, then draws that part again in the highlight
    // colour.
    FillSolid(dc, {left, y, right, y + height}, kHighlightColour);
    SetTextColor(dc, kHighlightTextColour);
    DrawPart(dc, left, y, text, from, to);
  }
  // Lifts the clip so the caret can stand on the right margin.
  SelectClipRgn(dc, HRGN());
  if (focused) {
    int caretX = std::min(x + OffsetOf(text, s.edit.caret), client.right - 1);
    RECT caret{caretX, y, caretX + 1, y + height};
    InvertRect(dc, &caret);
  }
  EndPaint(edit, &ps);
}

}  // namespace win::core
