// The report box: a modal box of its own look, sized to its picture and text and centred on
// the screen, with a yellow client area and a black shadow (report_shadows.cpp).
#include "ui/report_box.h"

#include "base/drawing.h"
#include "win/dialog.h"
#include "win/gdi.h"
#include "win/kernel.h"

using namespace win;

ReportBoxState reportBoxState{};

namespace {

constexpr int PictureLeft = 15;
constexpr int PictureTop = 30;
constexpr int TextGap = 30;     // from the picture's right edge to the text, before the margin
constexpr int TextWidth = 400;
constexpr int RightMargin = 15;  // outer width beyond the text's right edge
constexpr int BelowContent = 52;  // outer height beyond the content and the button
constexpr int ButtonFromBottom = 32;

COLORREF Yellow() { return RGB(255, 255, 0); }

void InitReportBox(HWND box) {
  SizeReportBox(box);
  GetWindowRect(box, &reportBoxState.lastRect);
  ShowWindow(box, SW_SHOWNORMAL);
  UpdateWindow(box);
  CreateShadows(box);
  SendMessage(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(reportBoxState.title));
}

void PaintReportBox(HWND box) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(box, &paint);
  BlitBitmap(dc, PictureLeft, PictureTop, reportBoxState.bitmap, SRCCOPY);
  SelectObject(dc, reportBoxState.font);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  DrawText(dc, reportBoxState.text, -1, &reportBoxState.textRect, DT_WORDBREAK);
  EndPaint(box, &paint);
}

// The box's background and its button's both come from here: that is what makes them yellow.
BOOL HandOutBackground(LPARAM lParam) {
  if (HIWORD(lParam) == CTLCOLOR_DLG) UnrealizeObject(reportBoxState.backgroundBrush);
  return reportBoxState.backgroundBrush.value;
}

void CloseReportBox(HWND box) {
  DestroyShadows();  // before the box goes, so they never outlive it on the screen
  GetWindowRect(box, &reportBoxState.lastRect);
  EndDialog(box, 0);
  DeleteObject(reportBoxState.backgroundBrush);
  reportBoxState.backgroundBrush = 0;
}

bool ShadowsExist() { return static_cast<bool>(reportBoxState.bottomShadow); }

// Every system command whose code has all the bits of SC_MOVE hides the bands: the move
// itself (from the keyboard, or 0xF012 from the caption) and a few others alike.
void HideShadowsForCommand(WPARAM command) {
  if ((command & 0xF010) == 0xF010 && ShadowsExist()) HideShadows();
}

// A size calculation at exactly the place the box opened brings the bands back after a move
// that ended where it began (no WM_MOVE follows one).
void ShowShadowsIfBackAtStart(LPARAM lParam) {
  const RECT* proposed = reinterpret_cast<const RECT*>(lParam);
  if (proposed != nullptr && *proposed == reportBoxState.lastRect && ShadowsExist())
    ShowShadows();
}

}  // namespace

void SizeReportBox(HWND box) {
  ReportBoxState& s = reportBoxState;
  s.bottomShadow = 0;  // the moves below must not touch bands
  s.rightShadow = 0;
  s.backgroundBrush = CreateSolidBrush(Yellow());
  s.font = HFONT(GetStockObject(SYSTEM_FONT));

  const HDC dc = GetWindowDC(box);
  SelectObject(dc, s.font);
  BITMAP picture;
  GetObject(s.bitmap, sizeof picture, &picture);
  const int bw = picture.bmWidth;
  const int bh = picture.bmHeight;
  s.textRect = {bw + TextGap, PictureTop, bw + TextGap + TextWidth, 0};
  const int screenWidth = GetDeviceCaps(dc, HORZRES);
  const int screenHeight = GetDeviceCaps(dc, VERTRES);
  const int textHeight =
      DrawText(dc, s.text, -1, &s.textRect, DT_CALCRECT | DT_WORDBREAK);
  s.textRect.bottom = s.textRect.top + textHeight;
  ReleaseDC(box, dc);

  const HWND button = GetDlgItem(box, IDOK);
  RECT buttonRect;
  GetClientRect(button, &buttonRect);
  const int cw = buttonRect.right;
  const int ch = buttonRect.bottom;
  const int width = s.textRect.right + RightMargin;
  const int contentBottom = bh + PictureTop > s.textRect.bottom ? bh + PictureTop
                                                                : s.textRect.bottom;
  const int height = ch + contentBottom + BelowContent;
  MoveWindow(button, (width - cw) / 2, height - ch - ButtonFromBottom, cw, ch, TRUE);
  MoveWindow(box, (screenWidth - width) / 2, (screenHeight - height) / 2, width, height, TRUE);
}

BOOL HMSGSHADOWDLG(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitReportBox(box);
      return TRUE;
    case WM_PAINT:
      PaintReportBox(box);
      return TRUE;
    case WM_CTLCOLOR:
      return HandOutBackground(lParam);
    case WM_COMMAND:
      if (wParam == IDOK) CloseReportBox(box);  // Esc and the rest leave the box open
      return FALSE;
    case WM_MOVE:
      if (!ShadowsExist()) return FALSE;
      PlaceShadows(box);
      return TRUE;
    case WM_SYSCOMMAND:
      HideShadowsForCommand(wParam);
      return FALSE;  // the command takes its default course
    case WM_ACTIVATEAPP:
      if (wParam != 0 && ShadowsExist()) ShowShadows();
      return FALSE;
    case WM_NCCALCSIZE:
      ShowShadowsIfBackAtStart(lParam);
      return FALSE;
  }
  return FALSE;
}

void ShowReportBox(HINSTANCE instance, HWND owner, const char* title, const char* text,
                   HBITMAP bitmap) {
  reportBoxState.bitmap = bitmap;
  reportBoxState.title = title;
  reportBoxState.text = text;
  reportBoxState.instance = instance;
  const DLGPROC bound = MakeProcInstance(HMSGSHADOWDLG, instance);
  if (bound == nullptr) return;
  DialogBox(instance, "MSGBOX", owner, bound);
  FreeProcInstance(bound);
}
