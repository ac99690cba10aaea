/*
 * Paints a button into its client rectangle, taking one of three routes by the look's type: a mark
 * with a label, a group box, or a push button for all other types. The first two fill their
 * background with the caller's brush and take the enabled text colour from the context, while push
 * buttons use fixed colours and ignore the brush. Push and marked buttons place the label and its
 * focus rectangle from the same rectangle and format, so the two line up. The context keeps the
 * text colour and background mode set along the way.
 */
#include "user/controls/button_paint.h"

#include <algorithm>
#include <array>

#include "user/controls/control_look.h"

namespace win::core {
namespace {

// Width and height of both marks. DrawRadioMark indexes kRadioArt by it in both directions, so a
// new size needs art with as many rows and columns.
constexpr int kMarkSize = 12;
constexpr int kTextGap = 4;

// '#' the black rim, 'o' the white inside, 'd' the dot of a checked button, ' ' background.
constexpr std::array<const char*, kMarkSize> kRadioArt = {
    "    ####    ", "  ##oooo##  ", " #oooooooo# ", " #oooooooo# ",
    "#oooo" "dd" "oooo#", "#ooo" "dddd" "ooo#", "#ooo" "dddd" "ooo#", "#oooo" "dd" "oooo#",
    " #oooooooo# ", " #oooooooo# ", "  ##oooo##  ", "    ####    "};

RECT Inset(const RECT& r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// Empty or inverted rectangles are skipped, so the edges of a very small button need no checks by
// the caller.
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  if (right > left && bottom > top) FillSolid(dc, {left, top, right, bottom}, colour);
}

void DrawLabel(HDC dc, const std::string& text, RECT rect, UINT format) {
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

// The dotted focus rectangle around a single line of text placed with `format` in `rect`: a
// pixel of room between it and the text's line on every side (the descenders and the
// mnemonic's underline reach the line's last row but one), as far as `limit` allows.
void FocusAroundText(HDC dc, const std::string& text, const RECT& rect, UINT format,
                     const RECT& limit) {
  RECT measured{0, 0, 0, 0};
  // DT_CALCRECT draws nothing; starting from a zero rectangle, right and bottom come back as the
  // text's width and height.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_SINGLELINE);
  int width = measured.right, height = measured.bottom;
  // Repeats the placement DrawText makes: a text 40 wide centred in 0..100 starts at 30, and its
  // focus rectangle runs from 28 to 72.
  int left = (format & DT_CENTER) ? rect.left + (rect.right - rect.left - width) / 2 : rect.left;
  int top = rect.top + (rect.bottom - rect.top - height) / 2;
  RECT focus{left - 2, top - 1, left + width + 2, top + height + 1};
  focus = {std::max(focus.left, limit.left), std::max(focus.top, limit.top),
           std::min(focus.right, limit.right), std::min(focus.bottom, limit.bottom)};
  if (focus.right > focus.left && focus.bottom > focus.top) DrawFocusRect(dc, &focus);
}

void DrawPushButton(HDC dc, const RECT& r, const ButtonLook& look) {
  bool isDefault = look.type == BS_DEFPUSHBUTTON;
  // The outline; its corner pixels keep what lies behind, which rounds it off.
  Fill(dc, r.left + 1, r.top, r.right - 1, r.top + 1, kFrameColour);
  Fill(dc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom, kFrameColour);
  Fill(dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, kFrameColour);
  Fill(dc, r.right - 1, r.top + 1, r.right, r.bottom - 1, kFrameColour);
  if (isDefault) FrameSolid(dc, Inset(r, 1), kFrameColour);
  // The default button's second outline takes one more pixel from the face on each side.
  RECT in = Inset(r, isDefault ? 2 : 1);
  // With no room for a face, only the outline is drawn, without a label.
  if (in.right <= in.left || in.bottom <= in.top) return;
  FillSolid(dc, in, kFaceColour);
  if (look.pressed) {
    Fill(dc, in.left, in.top, in.right, in.top + 1, kShadowColour);
    Fill(dc, in.left, in.top, in.left + 1, in.bottom, kShadowColour);
  } else {
    // Two nested rings. The ends of each line shift by a pixel from one ring to the next, so light
    // and shadow meet on a diagonal at the top right and bottom left and never overwrite each
    // other.
    for (int k = 0; k < 2; ++k) {
      Fill(dc, in.left + k, in.bottom - 1 - k, in.right, in.bottom - k, kShadowColour);
      Fill(dc, in.right - 1 - k, in.top + k, in.right - k, in.bottom, kShadowColour);
      Fill(dc, in.left, in.top + k, in.right - 1 - k, in.top + k + 1, kLightColour);
      Fill(dc, in.left + k, in.top, in.left + k + 1, in.bottom - 1 - k, kLightColour);
    }
  }
  // The label moves a pixel right and down while pressed, but the limit of the focus rectangle
  // below stays with the unmoved face.
  RECT textRect = look.pressed ? RECT{in.left + 1, in.top + 1, in.right + 1, in.bottom + 1} : in;
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, look.enabled ? kTextColour : kGreyTextColour);
  DrawLabel(dc, look.text, textRect, format);
  if (look.focused) FocusAroundText(dc, look.text, textRect, format, Inset(in, 1));
}

void DrawRadioMark(HDC dc, int x, int y, bool checked) {
  for (int row = 0; row < kMarkSize; ++row)
    for (int col = 0; col < kMarkSize; ++col) {
      char c = kRadioArt[row][col];
      if (c == ' ') continue;
      // The dot of an unchecked button takes the same white as the inside; spaces were skipped,
      // leaving the background around the circle.
      bool dark = c == '#' || (c == 'd' && checked);
      SetPixel(dc, x + col, y + row, dark ? kFrameColour : kWindowColour);
    }
}

void DrawCheckMark(HDC dc, int x, int y, bool checked) {
  FrameSolid(dc, {x, y, x + kMarkSize, y + kMarkSize}, kFrameColour);
  FillSolid(dc, {x + 1, y + 1, x + kMarkSize - 1, y + kMarkSize - 1}, kWindowColour);
  if (!checked) return;
  // i runs from 1 to 10, inside the frame: one stroke goes from (1,1) to (10,10), the other from
  // (10,1) to (1,10).
  for (int i = 1; i < kMarkSize - 1; ++i) {  // an X from corner to corner
    SetPixel(dc, x + i, y + i, kFrameColour);
    SetPixel(dc, x + kMarkSize - 1 - i, y + i, kFrameColour);
  }
}

void DrawMarkedButton(HDC dc, const RECT& r, const ButtonLook& look, HBRUSH brush, bool radio) {
  // Has to be read before SetTextColor below replaces the colour the parent chose.
  COLORREF textColour = GetTextColor(dc);
  FillBackground(dc, r, brush);
  // Centres the mark in the height: in a button 20 high it starts 4 pixels down.
  int y = r.top + (r.bottom - r.top - kMarkSize) / 2;
  if (radio)
    DrawRadioMark(dc, r.left, y, look.check != 0);
  else
    DrawCheckMark(dc, r.left, y, look.check != 0);
  RECT textRect{r.left + kMarkSize + kTextGap, r.top, r.right, r.bottom};
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, look.enabled ? textColour : kGreyTextColour);
  DrawLabel(dc, look.text, textRect, format);
  if (look.focused) FocusAroundText(dc, look.text, textRect, format, r);
}

void DrawGroupBox(HDC dc, const RECT& r, const ButtonLook& look, HBRUSH brush) {
  COLORREF textColour = GetTextColor(dc);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  // The top line runs through the middle of the title's row: with a font 16 high, 8 pixels below
  // the top. It is drawn even without a title.
  FrameSolid(dc, {r.left, r.top + tm.tmHeight / 2, r.right, r.bottom}, kShadowColour);
  if (look.text.empty()) return;
  RECT measured{0, 0, 0, 0};
  DrawText(dc, look.text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
  const int left = r.left + tm.tmAveCharWidth;
  // Clears a gap in the line already drawn, two pixels wider than the title on each side. The
  // frame must come first and the title last.
  FillBackground(dc, {left - 2, r.top, left + measured.right + 2, r.top + tm.tmHeight}, brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, look.enabled ? textColour : kGreyTextColour);
  DrawLabel(dc, look.text, {left, r.top, r.right, r.top + tm.tmHeight}, DT_LEFT | DT_SINGLELINE);
}

}  // namespace

void PaintButton(HDC dc, const RECT& client, const ButtonLook& look, HBRUSH brush) {
  // The type is compared whole, so a value with other style bits still set would be drawn as a
  // push button.
  switch (look.type) {
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: DrawMarkedButton(dc, client, look, brush, true); break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: DrawMarkedButton(dc, client, look, brush, false); break;
    case BS_GROUPBOX: DrawGroupBox(dc, client, look, brush); break;
    default: DrawPushButton(dc, client, look); break;
  }
}

}  // namespace win::core
