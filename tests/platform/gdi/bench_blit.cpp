// How long the game's painting takes: one tile blit, and a full repaint of the largest main
// window (the background pattern tiled over it and the 64 tiles of an 8 x 8 board), each copy
// through its own memory context as the game's drawing primitives make them.
#include <benchmark/benchmark.h>

#include "gdi/display_dc.h"
#include "win/gdi.h"

namespace {

using namespace win;

void Blit(HDC dc, int x, int y, HBITMAP bitmap) {
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP previous = SelectObject(memory, bitmap);
  BITMAP info;
  GetObject(bitmap, sizeof info, &info);
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
}

HBITMAP Picture(HDC dc, int width, int height) {
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HDC memory = CreateCompatibleDC(dc);
  SelectObject(memory, bitmap);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(memory, x, y, RGB(x * 5, y * 3, (x ^ y) * 7));
  DeleteDC(memory);
  return bitmap;
}

struct Window {
  core::Surface surface{636, 448};
  HDC dc = core::CreateDisplayDC(HWND(1), {&surface, {0, 0}, core::Region(RECT{0, 0, 636, 448})});
  ~Window() { core::DeleteDisplayDC(dc); }
};

void BM_TileBlit(benchmark::State& state) {
  Window window;
  HBITMAP tile = Picture(window.dc, 42, 42);
  for (auto _ : state) Blit(window.dc, 300, 40, tile);
  DeleteObject(tile);
}
BENCHMARK(BM_TileBlit);

void BM_FullRepaint(benchmark::State& state) {
  Window window;
  HBITMAP pattern = Picture(window.dc, 91, 91);
  HBITMAP tile = Picture(window.dc, 42, 42);
  for (auto _ : state) {
    for (int i = 0; i < (636 + 91) / 91; ++i)
      for (int j = 0; j < (448 + 91) / 91; ++j) Blit(window.dc, i * 91, j * 91, pattern);
    for (int c = 0; c < 8; ++c)
      for (int r = 0; r < 8; ++r) Blit(window.dc, 268 + c * 42, 30 + r * 42, tile);
    benchmark::DoNotOptimize(window.surface.pixels.data());
  }
  DeleteObject(pattern);
  DeleteObject(tile);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
