// The window system on SDL's X11 driver: a window opens where it was put, shows what was
// painted, and a real click arrives at the right client coordinates.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "backend/backend.h"
#include "win/gdi.h"
#include "win/user.h"
#include "xvfb_desktop.h"

namespace sdltest {
namespace {

using namespace win;

constexpr int kLeft = 100, kTop = 120, kWidth = 200, kHeight = 100;

std::vector<MSG> mouse;
bool painted = false;

LRESULT SmokeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
      RECT left{0, 0, kWidth / 2, kHeight}, right{kWidth / 2, 0, kWidth, kHeight};
      FillRect(dc, &left, red);
      FillRect(dc, &right, blue);
      SetPixel(dc, 7, 9, RGB(0, 255, 0));
      DeleteObject(red);
      DeleteObject(blue);
      EndPaint(window, &ps);
      painted = true;
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      MSG m;
      m.message = message;
      m.lParam = lParam;
      mouse.push_back(m);
      return 0;
    }
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

// Takes messages until `done` or a few seconds of real time have passed.
bool PumpUntil(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  MSG msg;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

TEST(SdlSmokeTest, AWindowShowsWhatWasPaintedAndTakesARealClick) {
  XvfbDesktop desktop;
  if (!desktop.Running()) GTEST_SKIP() << desktop.Error();
  if (!HaveProgram("xwd") || !HaveProgram("xdotool")) GTEST_SKIP() << "no xwd or xdotool";
  ASSERT_TRUE(backend::Init());

  WNDCLASS wc;
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = "Smoke";
  ASSERT_NE(RegisterClass(&wc), 0);
  // A bare popup: no decorations, so its client area is exactly where it was put.
  HWND w = CreateWindow("Smoke", "Bemaze SDL smoke", WS_POPUP | WS_VISIBLE, kLeft, kTop, kWidth,
                        kHeight, HWND(), HMENU(), HINSTANCE(), nullptr);
  ASSERT_TRUE(w);
  ASSERT_TRUE(PumpUntil([] { return painted; }));

  std::optional<Screenshot> shot = TakeScreenshot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->At(kLeft + 10, kTop + 50), 0xFF0000u);
  EXPECT_EQ(shot->At(kLeft + 150, kTop + 50), 0x0000FFu);
  EXPECT_EQ(shot->At(kLeft + 7, kTop + 9), 0x00FF00u);
  EXPECT_EQ(shot->At(kLeft + kWidth, kTop + 50), 0x000000u);  // the empty root beside it

  std::optional<std::string> id = RunCommand("xdotool search --name '^Bemaze SDL smoke$' | head -1");
  ASSERT_TRUE(id && !id->empty());
  id->pop_back();  // the line feed
  ASSERT_TRUE(RunCommand("xdotool mousemove --window " + *id + " 30 40 click 1"));
  ASSERT_TRUE(PumpUntil([] { return mouse.size() >= 2; }));
  EXPECT_EQ(mouse[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(mouse[1].message, WM_LBUTTONUP);
  for (const MSG& m : mouse) EXPECT_EQ(m.lParam, MAKELPARAM(30, 40));

  DestroyWindow(w);
  backend::Shutdown();
}

}  // namespace
}  // namespace sdltest
