// The report box's shadow: two borderless black popups owned by the box, along its right and
// bottom edges. They are hidden while the box is dragged and placed again where it lands.
// Where a window manager draws the box's frame, the bands lie just outside that frame and
// follow every move of it.
#include "ui/report_box.h"
#include "win/dwmapi.h"
#include "win/gdi.h"
#include "win/user.h"

using namespace win;

namespace {

constexpr int RightBandDrop = 5;  // the right band starts this far below the top

HWND CreateBand(HWND box, int x, int y, int width, int height) {
  return CreateWindow(ShadowClass, nullptr, WS_POPUP, x, y, width, height, box, 0,
                      reportBoxState.instance, nullptr);
}

void MoveBandTo(HWND band, const RECT& r) {
  MoveWindow(band, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void MoveBand(HWND band, HWND box, POINT topLeft, POINT bottomRight) {
  ClientToScreen(box, &topLeft);
  ClientToScreen(box, &bottomRight);
  MoveBandTo(band, {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

// The bands along the outside of an outer rectangle L, T, R, B: the bottom one from L + 7 to
// R + 7, the right one from T + 5 down to B.
RECT BottomBandOutside(const RECT& r) {
  return {r.left + ShadowThickness, r.bottom, r.right + ShadowThickness, r.bottom + ShadowThickness};
}
RECT RightBandOutside(const RECT& r) {
  return {r.right, r.top + RightBandDrop, r.right + ShadowThickness, r.bottom};
}

// The frame the window manager draws around the box, where there is one.
bool DesktopFrame(HWND box, RECT& frame) {
  return DwmGetWindowAttribute(box, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame) == S_OK;
}

}  // namespace

ATOM RegisterShadowClass(HINSTANCE instance) {
  if (reportBoxState.classRegistered) return 0;
  reportBoxState.classRegistered = true;
  WNDCLASS shadow;
  shadow.style = 0;
  shadow.lpfnWndProc = HSHADOWPOPUPPROC;
  shadow.hInstance = instance;
  shadow.hIcon = LoadIcon(0, IDI_APPLICATION);
  shadow.hCursor = LoadCursor(0, IDC_ARROW);
  shadow.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));  // all a band ever shows
  shadow.lpszMenuName = "";
  shadow.lpszClassName = ShadowClass;
  return RegisterClass(&shadow);
}

// Measured from the outer frame; PlaceShadows measures from the client area.
void CreateShadows(HWND box) {
  RegisterShadowClass(reportBoxState.instance);
  RECT r;
  if (!DesktopFrame(box, r)) GetWindowRect(box, &r);
  const RECT bottom = BottomBandOutside(r), right = RightBandOutside(r);
  reportBoxState.bottomShadow = CreateBand(box, bottom.left, bottom.top, bottom.right - bottom.left,
                                           bottom.bottom - bottom.top);
  reportBoxState.rightShadow =
      CreateBand(box, right.left, right.top, right.right - right.left, right.bottom - right.top);
  ShowShadows();
  UpdateWindow(reportBoxState.bottomShadow);
  UpdateWindow(reportBoxState.rightShadow);
}

void PlaceShadows(HWND box) {
  if (RECT frame; DesktopFrame(box, frame)) {
    MoveBandTo(reportBoxState.bottomShadow, BottomBandOutside(frame));
    MoveBandTo(reportBoxState.rightShadow, RightBandOutside(frame));
    ShowShadows();
    return;
  }
  RECT client;
  GetClientRect(box, &client);
  const int w = client.right;
  const int h = client.bottom;
  const int t = ShadowThickness;
  MoveBand(reportBoxState.bottomShadow, box, {t, h}, {w + t, h + t});
  MoveBand(reportBoxState.rightShadow, box, {w, -RightBandDrop}, {w + t, h});
  ShowShadows();
}

// Bottom first, always, as the bands were made.
void ShowShadows() {
  ShowWindow(reportBoxState.bottomShadow, SW_SHOWNOACTIVATE);
  ShowWindow(reportBoxState.rightShadow, SW_SHOWNOACTIVATE);
}

void HideShadows() {
  ShowWindow(reportBoxState.bottomShadow, SW_HIDE);
  ShowWindow(reportBoxState.rightShadow, SW_HIDE);
}

void DestroyShadows() {
  DestroyWindow(reportBoxState.bottomShadow);
  DestroyWindow(reportBoxState.rightShadow);
  reportBoxState.bottomShadow = 0;
  reportBoxState.rightShadow = 0;
}

// A click on a band must not leave the focus there.
LRESULT HSHADOWPOPUPPROC(HWND band, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS) {
    SetFocus(GetParent(band));
    return 0;
  }
  return DefWindowProc(band, message, wParam, lParam);
}
