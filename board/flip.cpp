// A tile turns about its vertical axis in five frames drawn straight onto the board: the old
// picture narrows to an edge-on white bar and the new one widens out of it.
#include "board/flip.h"

#include <algorithm>
#include <iterator>

#include "base/drawing.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/user.h"

using namespace win;

namespace {

constexpr double WideFactor = 0.866;
constexpr double NarrowFactor = 0.5;
// Each sleep wakes a little late, and a frame's delay would add up those delays: a frame's
// whole delay is one sleep, and the half-second pause of a miss five.
constexpr DWORD LongestSleepMs = 100;

int NarrowedWidth(int width, double factor) { return static_cast<int>(width * factor); }

void FillBlack(HDC dc, int left, int top, int right, int bottom) {
  if (left < right) Rectangle(dc, left, top, right, bottom);
}

struct FlipArea {
  int x, y, width, height;
};

// A narrowed picture centred in the area with black on both sides; returns its left edge.
int ShowNarrowed(HDC dc, const FlipArea& a, HBITMAP picture, int width) {
  const int left = a.x + (a.width - width) / 2 + 1;
  FillBlack(dc, a.x, a.y, left, a.y + a.height);
  FillBlack(dc, left + width, a.y, a.x + a.width, a.y + a.height);
  BlitBitmap(dc, left, a.y, picture, SRCCOPY);
  return left;
}

void ShowEdgeOn(HDC dc, const FlipArea& a) {
  const int middle = a.x + a.width / 2 + 1;
  FillBlack(dc, a.x, a.y, middle - 3, a.y + a.height);
  FillBlack(dc, middle + 2, a.y, a.x + a.width, a.y + a.height);
  DrawWhiteBar(dc, {middle - 3, a.y, middle + 2, a.y + a.height});
}

void DrawFrames(HDC dc, const FlipArea& a, const HBITMAP (&narrowed)[4], int w1, int w2,
                unsigned frameDelay) {
  const int top = a.y, bottom = a.y + a.height;
  int left = ShowNarrowed(dc, a, narrowed[0], w1);
  DrawWhiteBar(dc, {left - 1, top, left + 1, bottom});
  DelayMs(static_cast<std::uint16_t>(frameDelay));

  left = ShowNarrowed(dc, a, narrowed[2], w2);
  DrawWhiteBar(dc, {left - 2, top, left + 2, bottom});
  DelayMs(static_cast<std::uint16_t>(frameDelay));

  ShowEdgeOn(dc, a);
  DelayMs(static_cast<std::uint16_t>(frameDelay));

  left = ShowNarrowed(dc, a, narrowed[3], w2);
  DrawWhiteBar(dc, {left + w2 - 2, top, left + w2 + 2, bottom});
  DelayMs(static_cast<std::uint16_t>(frameDelay));

  left = ShowNarrowed(dc, a, narrowed[1], w1);
  DrawWhiteBar(dc, {left + w1 - 1, top, left + w1 + 1, bottom});
  DelayMs(static_cast<std::uint16_t>(frameDelay));
}

}  // namespace

void FlipTile(HDC dc, int x, int y, HBITMAP newPicture, unsigned frameDelay) {
  BITMAP info;
  if (!newPicture || !GetObject(newPicture, sizeof info, &info)) return;
  const FlipArea area{x, y, info.bmWidth, info.bmHeight};
  const int w1 = NarrowedWidth(area.width, WideFactor);
  const int w2 = NarrowedWidth(area.width, NarrowFactor);

  HBITMAP oldPicture = CaptureScreenRect(dc, {x, y, x + area.width, y + area.height});
  // old at w1, new at w1, old at w2, new at w2
  HBITMAP narrowed[4] = {};
  if (oldPicture) {
    narrowed[0] = StretchCopy(dc, oldPicture, w1, area.height, SRCCOPY);
    narrowed[1] = StretchCopy(dc, newPicture, w1, area.height, SRCCOPY);
    narrowed[2] = StretchCopy(dc, oldPicture, w2, area.height, SRCCOPY);
    narrowed[3] = StretchCopy(dc, newPicture, w2, area.height, SRCCOPY);
  }
  // Without every picture there is no animation: the tile simply shows its new face.
  if (std::all_of(std::begin(narrowed), std::end(narrowed), [](HBITMAP b) { return bool(b); })) {
    HPEN previousPen = SelectObject(dc, HPEN(GetStockObject(BLACK_PEN)));
    HBRUSH previousBrush = SelectObject(dc, HBRUSH(GetStockObject(BLACK_BRUSH)));
    DrawFrames(dc, area, narrowed, w1, w2, frameDelay);
    SelectObject(dc, previousPen);
    SelectObject(dc, previousBrush);
  }
  BlitBitmap(dc, x, y, newPicture, SRCCOPY);
  // The full picture must be seen at once, not when the caller next gives up the context.
  GdiFlush();

  for (HBITMAP& picture : narrowed)
    if (picture) DeleteObject(picture);
  if (oldPicture) DeleteObject(oldPicture);
}

void DelayMs(std::uint16_t ms) {
  // What was drawn so far is on the screen for the whole wait.
  GdiFlush();
  const DWORD start = GetCurrentTime();
  for (DWORD waited = GetCurrentTime() - start; waited < ms; waited = GetCurrentTime() - start)
    Sleep(std::min<DWORD>(ms - waited, LongestSleepMs));
}
