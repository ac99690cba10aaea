/*
 * Reads rectangles of pixels from the X server into Image values. The three public functions
 * differ in which drawable and rectangle they choose: the window itself, the root window clipped
 * to the screen, or a window's area translated to root coordinates. Their requests go through
 * Capture, which fetches the pixels and has Convert bring them to 0xRRGGBB. No picture comes back
 * as nullopt, be it for a vanished window or an empty rectangle.
 */
#include "e2e/driver/screen_capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>

#include "e2e/driver/x_windows.h"

namespace e2e {
namespace {

// Scales one colour channel to 0..255. With the 5-bit mask 0xF800 a raw 16 becomes 16 * 255 / 31 =
// 131 and 31 becomes 255; a 10-bit 1023 loses its two low bits and also gives 255.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
  // An empty mask would make the shift below as wide as the type, which is undefined.
  if (mask == 0) return 0;
  const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
  const int bits = std::popcount(mask);
  return static_cast<std::uint32_t>(bits >= 8 ? value >> (bits - 8) : value * 255 / ((1ul << bits) - 1));
}

Image Convert(XImage* ximage) {
  Image image = Image::Filled(ximage->width, ximage->height, 0);
  const bool plain32 = ximage->bits_per_pixel == 32 && ximage->byte_order == LSBFirst &&
                       ximage->red_mask == 0xFF0000 && ximage->green_mask == 0xFF00 && ximage->blue_mask == 0xFF;
  for (int y = 0; y < image.height; ++y) {
    if (plain32) {  // the usual 24-bit TrueColor layout: copy rows as they are
      const auto* row = reinterpret_cast<const std::uint32_t*>(ximage->data + static_cast<long>(y) * ximage->bytes_per_line);
      std::transform(row, row + image.width, image.pixels.begin() + static_cast<long>(y) * image.width,
                     [](std::uint32_t p) { return p & 0xFFFFFF; });
      continue;
    }
    for (int x = 0; x < image.width; ++x) {
      const unsigned long p = XGetPixel(ximage, x, y);
      image.Set(x, y, Channel(p, ximage->red_mask) << 16 | Channel(p, ximage->green_mask) << 8 |
                          Channel(p, ximage->blue_mask));
    }
  }
  return image;
}

std::optional<Image> Capture(const XConnection& x, XWindow drawable, Rect r) {
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  XErrorTrap trap(x);
  XImage* ximage = XGetImage(x.Display(), drawable, r.x, r.y, static_cast<unsigned>(r.width),
                             static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
  if (ximage == nullptr) {
    trap.Failed();  // not viewable, outside, or gone: BadMatch / BadWindow, now collected
    return std::nullopt;
  }
  Image image = Convert(ximage);
  XDestroyImage(ximage);
  return image;
}

// At a screen width of 800, x 790 and width 20 leave a width of 10, so the picture can be smaller
// than asked. A rectangle wholly outside gets a zero or negative size, which Capture refuses.
Rect ClipToScreen(const XConnection& x, Rect r) {
  const int left = std::max(r.x, 0), top = std::max(r.y, 0);
  const int right = std::min(r.x + r.width, x.ScreenWidth()), bottom = std::min(r.y + r.height, x.ScreenHeight());
  return {left, top, right - left, bottom - top};
}

}  // namespace

std::optional<Image> CaptureWindow(const XConnection& x, XWindow window, std::optional<Rect> area) {
  if (area) return Capture(x, window, *area);
  const std::optional<WindowGeometry> g = GetWindowGeometry(x, window);
  if (!g || !g->viewable) return std::nullopt;
  return Capture(x, window, {0, 0, g->width, g->height});
}

std::optional<Image> CaptureScreen(const XConnection& x, std::optional<Rect> area) {
  return Capture(x, x.Root(), ClipToScreen(x, area.value_or(Rect{0, 0, x.ScreenWidth(), x.ScreenHeight()})));
}

std::optional<Image> CaptureScreenArea(const XConnection& x, XWindow window, Rect area) {
  const std::optional<WindowGeometry> g = GetWindowGeometry(x, window);
  if (!g) return std::nullopt;
  return CaptureScreen(x, Rect{g->rootX + area.x, g->rootY + area.y, area.width, area.height});
}

}  // namespace e2e
