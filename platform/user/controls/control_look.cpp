/*
 * Shared drawing and text steps for the controls. Painting code calls ParentBrush first, which
 * sets the context's colours and lets the parent alter them, then passes the brush to
 * FillBackground. The solid helpers create and delete a brush on each call, so callers own
 * nothing.
 */
#include "user/controls/control_look.h"

namespace win::core {

HBRUSH ParentBrush(HWND control, HDC dc, UINT kind) {
  SetTextColor(dc, kTextColour);
  SetBkColor(dc, kWindowColour);
  HWND parent = GetParent(control);
  if (!parent) return HBRUSH();
  LRESULT brush = SendMessage(parent, WM_CTLCOLOR, dc.value,
                              MAKELPARAM(control.value, static_cast<WORD>(kind)));
  return HBRUSH(static_cast<std::uint16_t>(brush));
}

void FillBackground(HDC dc, const RECT& rect, HBRUSH brush) {
  if (brush && FillRect(dc, &rect, brush)) return;
  FillSolid(dc, rect, kWindowColour);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

std::string WindowTextOf(HWND window) {
  int length = GetWindowTextLength(window);
  // One extra byte holds the terminating NUL that GetWindowText writes; the resize then drops it.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  int copied = GetWindowText(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

unsigned char UpperCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  // The accented letters sit 32 above their capitals, except 0xF7, the division sign. 0xFF is left
  // as it is because its capital is not 32 below.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  return c;
}

unsigned char MnemonicOf(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      // Skips both characters of "&&", so "A&&B&c" gives 'C'.
      ++i;
      continue;
    }
    return UpperCase(static_cast<unsigned char>(text[i + 1]));
  }
  return 0;
}

TEXTMETRIC SystemTextMetrics() {
  TEXTMETRIC tm;
  HDC dc = GetDC(HWND());
  GetTextMetrics(dc, &tm);
  ReleaseDC(HWND(), dc);
  return tm;
}

int TextWidth(const std::string& text) {
  if (text.empty()) return 0;
  HDC dc = GetDC(HWND());
  int width = LOWORD(GetTextExtent(dc, text.data(), static_cast<int>(text.size())));
  ReleaseDC(HWND(), dc);
  return width;
}

}  // namespace win::core
