// The about box: a teal panel that paints every pixel itself, with a raised bevel, the banner,
// an etched frame and separator, the icon, the title and the credits.
#include "ui/about_box.h"

#include "win/dialog.h"
#include "win/gdi.h"
#include "win/kernel.h"

using namespace win;

AboutBoxState aboutBoxState{};

const char* const AboutCreditLines[AboutCreditLineCount] = {
    "Produced by the Bemazement project",
    "Copyright (c) 2026 the Bemazement project",
    "The Bemazement Project",
    "All rights reserved",
    "Distributed by the Bemazement project",
};

namespace {

constexpr int BannerTop = 9;
constexpr int IconLeft = 45;
constexpr int TitleLeft = 100;

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveTo(dc, x1, y1);
  LineTo(dc, x2, y2);
}

// Light edges first, then the dark ones over the corners they share.
void PaintBevel(HDC dc, const RECT& r, HPEN light, HPEN dark) {
  const int L = r.left, T = r.top, R = r.right, B = r.bottom;
  SelectObject(dc, light);
  Line(dc, L, T, L, B + 1);
  Line(dc, L, T, R + 1, T);
  Line(dc, L + 1, T + 1, L + 1, B + 1);
  Line(dc, L + 1, T + 1, R + 1, T + 1);
  SelectObject(dc, dark);
  Line(dc, R, B, R, T - 1);
  Line(dc, R, B, L - 1, B);
  Line(dc, R - 1, B - 1, R - 1, T);
  Line(dc, R - 1, B - 1, L, B - 1);
}

// The banner centred at the top; its height places the separator, or 0 when it cannot be had.
bool PaintBanner(HDC dc, const RECT& r, int& bannerHeight) {
  const HBITMAP banner = LoadBitmap(aboutBoxState.instance, "ABOUT");
  if (!banner) return false;
  BITMAP info;
  GetObject(banner, sizeof info, &info);
  const HDC memory = CreateCompatibleDC(dc);
  if (!memory) {
    DeleteObject(banner);
    return false;
  }
  const HBITMAP former = SelectObject(memory, banner);
  BitBlt(dc, (r.right - info.bmWidth - r.left) / 2 + r.left, r.top + BannerTop, info.bmWidth,
         info.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, former);
  DeleteDC(memory);
  DeleteObject(banner);
  bannerHeight = info.bmHeight;
  return true;
}

// Black, then cyan one pixel lower and to the right: the etched look.
void PaintEtchedFrame(HDC dc, const RECT& r, int bannerHeight, HPEN black, HPEN cyan) {
  const int L = r.left, T = r.top, R = r.right, B = r.bottom;
  SelectObject(dc, black);
  Rectangle(dc, L + 7, T + 5, R - 7, B - 5);
  Line(dc, L + 7, T + bannerHeight + 12, R - 7, T + bannerHeight + 12);
  SelectObject(dc, cyan);
  Rectangle(dc, L + 8, T + 6, R - 6, B - 4);
  Line(dc, L + 8, T + bannerHeight + 13, R - 6, T + bannerHeight + 13);
}

bool PaintIcon(HDC dc, const RECT& r) {
  const HICON icon = LoadIcon(aboutBoxState.instance, aboutBoxState.iconName);
  if (!icon) return false;
  DrawIcon(dc, r.left + IconLeft, aboutBoxState.textTop + 5, icon);
  FreeResource(icon);
  return true;
}

}  // namespace

void PaintAboutFrame(HDC dc, const RECT& r) {
  const HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  const HPEN cyan = CreatePen(PS_SOLID, 1, RGB(0, 255, 255));
  const HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
  if (black && cyan && teal) {
    FillRect(dc, &r, teal);  // right and bottom exclusive: the last ones are the bevel's
    const HPEN formerPen = SelectObject(dc, cyan);
    PaintBevel(dc, r, cyan, black);
    int bannerHeight = 0;
    if (PaintBanner(dc, r, bannerHeight)) {
      const HBRUSH formerBrush = SelectObject(dc, HBRUSH(GetStockObject(NULL_BRUSH)));
      PaintEtchedFrame(dc, r, bannerHeight, black, cyan);
      aboutBoxState.textTop = static_cast<std::int16_t>(r.top + bannerHeight + 23);
      PaintIcon(dc, r);
      SelectObject(dc, formerBrush);
    }
    SelectObject(dc, formerPen);
  }
  // Whatever was made is released, also when the painting stopped early.
  DeleteObject(black);
  DeleteObject(cyan);
  DeleteObject(teal);
}

void PaintAboutTexts(HDC dc, const RECT& r) {
  const int formerMode = SetBkMode(dc, TRANSPARENT);
  const int top = aboutBoxState.textTop;
  TextOut(dc, r.left + TitleLeft, top + 10, aboutBoxState.title,
          lstrlen(aboutBoxState.title));
  const UINT formerAlign = SetTextAlign(dc, TA_CENTER | TA_TOP);
  const int centre = r.left + (r.right - r.left) / 2;
  for (int i = 0; i < AboutCreditLineCount; ++i)
    TextOut(dc, centre, top + 45 + 20 * i, AboutCreditLines[i], lstrlen(AboutCreditLines[i]));
  SetTextAlign(dc, formerAlign);
  SetBkMode(dc, formerMode);
}

void PaintAboutBox(HWND box) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(box, &paint);
  RECT r;
  GetClientRect(box, &r);
  r.right -= 1;  // the last column and row, for the bevel
  r.bottom -= 1;
  PaintAboutFrame(dc, r);
  PaintAboutTexts(dc, r);
  EndPaint(box, &paint);
}

BOOL ABOUTBOXFUNC(HWND box, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_ERASEBKGND:
      return TRUE;  // the painting covers every pixel
    case WM_PAINT:
      PaintAboutBox(box);
      return TRUE;
    case WM_COMMAND:
      if (wParam != IDOK && wParam != IDCANCEL) return FALSE;  // Esc closes it as OK does
      EndDialog(box, 1);
      return TRUE;
  }
  return FALSE;
}

std::int16_t ShowAboutBox(HWND owner, HINSTANCE instance, const char* iconName,
                          const char* title) {
  aboutBoxState.iconName = iconName;
  aboutBoxState.title = title;
  const DLGPROC bound = MakeProcInstance(ABOUTBOXFUNC, instance);
  if (bound == nullptr) return 0;
  aboutBoxState.instance = instance;
  DialogBox(instance, "ABOUT", owner, bound);
  FreeProcInstance(bound);
  return 1;
}
