// Device contexts: memory contexts drawing into a selected bitmap and display contexts drawing
// into a window's part of its top-level surface. Canvas is what a drawing call works on: the
// surface, where the context's (0, 0) lies on it and the clip in surface coordinates.
#pragma once

#include <cstdint>
#include <optional>

#include "gdi/display_dc.h"
#include "core/region.h"
#include "core/surface.h"
#include "gdi/objects.h"
#include "win/gdi.h"

namespace win::gdi {

struct DeviceContext {
  bool display = false;
  HWND window{};                // display contexts
  core::DisplayTarget target;   // display contexts
  HGDIOBJ bitmap{};             // memory contexts
  HGDIOBJ pen{}, brush{}, font{};
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int stretchMode = BLACKONWHITE;
  POINT position{};
  std::optional<core::Region> ownClip;  // the context's own clip, in its coordinates
};

DeviceContext* FindDC(HDC dc);
void ReleaseAllContexts();
int LiveContextCount();

struct Canvas {
  core::Surface* surface = nullptr;  // null: nothing to draw on (the call still succeeds)
  POINT origin{};
  core::Region clip;
  bool monochrome = false;
};
Canvas CanvasOf(DeviceContext& dc);
// What a source context offers to copy from: its surface, its (0, 0) and the part that exists.
struct SourceArea {
  const core::Surface* surface = nullptr;
  POINT origin{};
  RECT bounds{};
  bool monochrome = false;
};
SourceArea SourceOf(DeviceContext& dc);

// The objects selected into a context; stock defaults stand in for anything gone.
Pen SelectedPen(const DeviceContext& dc);
Brush SelectedBrush(const DeviceContext& dc);

// 0x00RRGGBB as stored on surfaces, from a COLORREF (0x00BBGGRR), and back.
constexpr std::uint32_t ToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ToColorRef(std::uint32_t p) { return ToPixel(p); }  // the swap is symmetric

}  // namespace win::gdi
