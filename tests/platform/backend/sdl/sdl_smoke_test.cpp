// The window system on SDL's X11 driver: a window opens where it was put, shows what was
// painted, and a real click arrives at the right client coordinates; without a window manager
// the keyboard goes where the program activates and comes back when a box closes, and Alt+X
// is a mnemonic that types nothing.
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

// Takes messages until `done` or `ms` milliseconds of real time have passed.
bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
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

std::vector<MSG> typed;

LRESULT KeyboardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR || message == WM_SYSCHAR || message == WM_SYSKEYDOWN) {
    MSG m;
    m.message = message;
    m.wParam = wParam;
    typed.push_back(m);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// The X window that has the keyboard, and the X window of a title, as xdotool names them.
std::string FocusedXWindow() { return RunCommand("xdotool getwindowfocus 2>/dev/null").value_or(""); }
std::string XWindowNamed(const std::string& title) {
  return RunCommand("xdotool search --name '^" + title + "$' | head -1").value_or("");
}

TEST(SdlSmokeTest, TheKeyboardGoesWhereTheProgramActivatesAndAltXTypesNothing) {
  XvfbDesktop desktop;
  if (!desktop.Running()) GTEST_SKIP() << desktop.Error();
  if (!HaveProgram("xdotool")) GTEST_SKIP() << "no xdotool";
  ASSERT_TRUE(backend::Init());
  WNDCLASS wc;
  wc.lpfnWndProc = KeyboardProc;
  wc.lpszClassName = "Keyboard";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND main = CreateWindow("Keyboard", "Bemaze keys", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200,
                           HWND(), HMENU(), HINSTANCE(), nullptr);
  ASSERT_TRUE(main);
  std::string mainX;
  ASSERT_TRUE(PumpUntil([&] { return !(mainX = XWindowNamed("Bemaze keys")).empty(); }));
  EXPECT_TRUE(PumpUntil([&] { return FocusedXWindow() == mainX; }));

  // A band beside it, shown without activation, as the report box's shadow is.
  HWND band = CreateWindow("Keyboard", "Bemaze band", WS_POPUP, 350, 50, 7, 200, main, HMENU(),
                           HINSTANCE(), nullptr);
  ASSERT_TRUE(band);
  ShowWindow(band, SW_SHOWNOACTIVATE);
  std::string bandX;
  ASSERT_TRUE(PumpUntil([&] { return !(bandX = XWindowNamed("Bemaze band")).empty(); }));
  PumpUntil([] { return false; }, 500);  // time for the keyboard to move, if it would
  EXPECT_EQ(FocusedXWindow(), mainX) << "the band took the keyboard";

  // A box takes the keyboard, Alt goes down there (as for Alt+O) and the box closes: the main
  // window gets the keyboard back with Alt held, and must not see it go down (its release
  // alone would open the menu bar).
  HWND box = CreateWindow("Keyboard", "Bemaze box", WS_POPUP | WS_CAPTION, 100, 300, 200, 80,
                          main, HMENU(), HINSTANCE(), nullptr);
  ASSERT_TRUE(box);
  ShowWindow(box, SW_SHOW);
  std::string boxX;
  ASSERT_TRUE(PumpUntil([&] { return !(boxX = XWindowNamed("Bemaze box")).empty(); }));
  EXPECT_TRUE(PumpUntil([&] { return FocusedXWindow() == boxX; }));
  PumpUntil([] { return false; }, 300);
  ASSERT_TRUE(RunCommand("xdotool keydown alt"));
  ASSERT_TRUE(PumpUntil([] { return !typed.empty(); }));
  DestroyWindow(box);
  EXPECT_TRUE(PumpUntil([&] { return FocusedXWindow() == mainX; })) << "the keyboard is lost";
  PumpUntil([] { return false; }, 300);
  ASSERT_TRUE(RunCommand("xdotool keyup alt"));
  PumpUntil([] { return typed.size() > 1; }, 500);
  EXPECT_EQ(typed.size(), 1u) << "the desktop's focus change pressed Alt again";
  typed.clear();

  // Real key presses (XTest), with the focus on the main window.
  ASSERT_EQ(GetFocus(), main);
  ASSERT_TRUE(RunCommand("xdotool key alt+x y"));
  std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'X'}, {WM_SYSCHAR, 'x'}, {WM_CHAR, 'y'}};
  ASSERT_TRUE(PumpUntil([&] { return typed.size() >= expected.size(); }));
  PumpUntil([&] { return typed.size() > expected.size(); }, 500);
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const MSG& m : typed) got.emplace_back(m.message, m.wParam);
  EXPECT_EQ(got, expected);

  // Typed letters arrive in Windows-1252, and those it cannot hold as their Unicode value, for
  // the field to refuse: none is lost on the way.
  typed.clear();
  ASSERT_TRUE(MapSpareKeycodes({"U0416", "EuroSign", "eacute", "U6771"}));
  PumpUntil([] { return false; }, 200);  // the program reads the new mapping
  ASSERT_TRUE(RunCommand("xdotool key U0416 EuroSign eacute U6771"));  // Zhe, euro, e acute, Tokyo's first
  expected = {{WM_CHAR, 0x416}, {WM_CHAR, 0x80}, {WM_CHAR, 0xE9}, {WM_CHAR, 0x6771}};
  ASSERT_TRUE(PumpUntil([&] { return typed.size() >= expected.size(); }));
  PumpUntil([&] { return typed.size() > expected.size(); }, 500);
  got.clear();
  for (const MSG& m : typed) got.emplace_back(m.message, m.wParam);
  EXPECT_EQ(got, expected);

  DestroyWindow(band);
  DestroyWindow(main);
  backend::Shutdown();
}

}  // namespace
}  // namespace sdltest
