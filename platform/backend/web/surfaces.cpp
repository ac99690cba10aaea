// Our surfaces as canvases on the page: each top-level window is one, placed where the
// platform puts it and stacked by the page, as an X server without a window manager does.
#include <emscripten.h>

#include <cstdint>

#include "backend/backend.h"

namespace backend {
namespace {

EM_JS(int, WebCreate, (int x, int y, int width, int height, int owner, int acceptsFocus,
                       const char* title), {
  return bemaze.create(x, y, width, height, owner, acceptsFocus !== 0, UTF8ToString(title));
});
EM_JS(void, WebDestroy, (int id), { bemaze.destroy(id); });
EM_JS(void, WebShow, (int id, int show, int activate), {
  bemaze.show(id, show !== 0, activate !== 0);
});
EM_JS(void, WebMove, (int id, int x, int y, int width, int height), {
  bemaze.move(id, x, y, width, height);
});
EM_JS(void, WebTitle, (int id, const char* title), { bemaze.setTitle(id, UTF8ToString(title)); });
EM_JS(void, WebIcon, (const std::uint32_t* argb, int width, int height), {
  bemaze.setIcon(HEAPU32.subarray(argb >> 2, (argb >> 2) + width * height), width, height);
});
EM_JS(void, WebCursor, (int id, const std::uint32_t* argb, int width, int height, int hotX,
                        int hotY), {
  bemaze.setCursor(id, argb ? HEAPU32.subarray(argb >> 2, (argb >> 2) + width * height) : null,
                   width, height, hotX, hotY);
});
EM_JS(void, WebPresent, (int id, const std::uint32_t* pixels, int stride, int x, int y,
                         int width, int height), {
  bemaze.present(id, HEAPU32.subarray(pixels >> 2), stride, x, y, width, height);
});
EM_JS(double, WebPixelRatio, (), { return bemaze.pixelRatio(); });
EM_JS(int, WebRoomWidth, (), { return bemaze.room().width; });
EM_JS(int, WebRoomHeight, (), { return bemaze.room().height; });
EM_JS(void, WebScale, (int factor), { bemaze.setScale(factor); });
EM_JS(int, WebPageWidth, (), { return Math.floor(bemaze.room().width / bemaze.chooseScale()); });
EM_JS(int, WebPageHeight, (), { return Math.floor(bemaze.room().height / bemaze.chooseScale()); });

int Id(SurfaceId id) { return static_cast<int>(id); }

}  // namespace

// The page's density takes the monitor's place: device pixels per CSS pixel, as dots per inch,
// and the page's room in device pixels is the work area, which changes with the browser's
// window (page.js reports it); the platform fits the scale to the main window in it.
DisplayFacts DescribeDisplay() {
  DisplayFacts facts;
  facts.monitorDpi = static_cast<float>(96 * WebPixelRatio());
  facts.workWidth = WebRoomWidth();
  facts.workHeight = WebRoomHeight();
  facts.fitsMainWindow = true;
  return facts;
}

void SetDisplayScale(int factor) { WebScale(factor); }

SurfaceId CreateSurface(const SurfaceLayout& layout) {
  return static_cast<SurfaceId>(WebCreate(layout.x, layout.y, layout.width, layout.height,
                                          Id(layout.owner), layout.acceptsFocus ? 1 : 0,
                                          layout.title.c_str()));
}

void DestroySurface(SurfaceId id) { WebDestroy(Id(id)); }

void ShowSurface(SurfaceId id, bool show, bool activate) {
  WebShow(Id(id), show ? 1 : 0, activate ? 1 : 0);
}

void MoveSurface(SurfaceId id, int x, int y, int width, int height, bool) {
  WebMove(Id(id), x, y, width, height);
}

// The page has no window manager: the platform minimises and restores itself, and draws
// every frame.
bool RequestShowState(SurfaceId, ShowState) { return false; }

bool DesktopFrameOf(SurfaceId, FrameExtents&) { return false; }

void SetSurfaceTitle(SurfaceId id, const std::string& utf8) { WebTitle(Id(id), utf8.c_str()); }

// The page's icon is the main window's.
void SetSurfaceIcon(SurfaceId, const std::uint32_t* pixels, int width, int height) {
  if (pixels != nullptr && width > 0 && height > 0) WebIcon(pixels, width, height);
}

void SetSurfaceCursor(SurfaceId id, const std::uint32_t* argb, int width, int height, int hotX,
                      int hotY) {
  const bool picture = argb != nullptr && width > 0 && height > 0;
  WebCursor(Id(id), picture ? argb : nullptr, width, height, hotX, hotY);
}

void Present(SurfaceId id, const std::uint32_t* pixels, int stride, int x, int y, int w, int h) {
  if (pixels == nullptr || w <= 0 || h <= 0) return;
  WebPresent(Id(id), pixels, stride, x, y, w, h);
}

void ScreenSize(int& width, int& height) {
  width = WebPageWidth();
  height = WebPageHeight();
}

}  // namespace backend
