// What the GDI tests share: a clean object table for each test and white paper to draw on.
#pragma once

#include <gtest/gtest.h>

#include "gdi/display_dc.h"
#include "support/pixel_expect.h"
#include "win/faults.h"
#include "win/gdi.h"

namespace gditest {

using namespace win;

// Pixels through GetPixel, as 0x00RRGGBB.
inline testsupport::PixelReader ReadDC(HDC dc) {
  return [dc](int x, int y) -> std::uint32_t {
    const COLORREF c = GetPixel(dc, x, y);
    if (c == CLR_INVALID) return 0xFF000000;  // matches no legend colour
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  };
}

constexpr std::uint32_t Pixel(COLORREF c) {
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    faults::Reset();
    GdiResetForTests();
  }
  void TearDown() override {
    faults::Reset();
    GdiResetForTests();
  }

  // A memory context holding a display-compatible (colour) bitmap filled with `fill`.
  static HDC Paper(int width, int height, COLORREF fill = RGB(255, 255, 255)) {
    HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, CreateCompatibleBitmap(0, width, height));
    HBRUSH brush = CreateSolidBrush(fill);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    return dc;
  }
};

}  // namespace gditest
