// Idle: the real loop with one 1000 ms timer wakes about once a second and takes no CPU worth
// measuring. Prints the figures.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "backend/backend.h"
#include "backend/sdl/wake_ups.h"
#include "win/user.h"
#include "xvfb_desktop.h"

namespace sdltest {
namespace {

using namespace win;

// Runs the real message loop on an Xvfb desktop with one window and one timer, and measures what
// waiting costs. IdleProc counts the ticks and ends the loop at the last one. Start-up messages
// are drained before the timer and the first readings, so that their work is not counted as
// idling.
constexpr int kTicks = 4;
int ticks = 0;

LRESULT IdleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The && counts timer messages only. The fourth posts WM_QUIT, on which GetMessage returns 0.
  if (message == WM_TIMER && ++ticks == kTicks) PostQuitMessage(0);
  return DefWindowProc(window, message, wParam, lParam);
}

// User and system time of the whole process; 1 s and 250000 microseconds make 1.25.
double CpuSeconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST(SdlIdleBench, OneTimerWakesOncePerPeriodAndCostsNoCpu) {
  XvfbDesktop desktop;
  // Without a desktop to run on, the test is skipped rather than failed.
  if (!desktop.Running()) GTEST_SKIP() << desktop.Error();
  ASSERT_TRUE(backend::Init());
  WNDCLASS wc;
  wc.lpfnWndProc = IdleProc;
  wc.lpszClassName = "Idle";
  wc.hbrBackground = HBRUSH();
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND w = CreateWindow("Idle", "Bemaze idle", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                        200, HWND(), HMENU(), HINSTANCE(), nullptr);
  ASSERT_TRUE(w);
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);  // settle in

  ASSERT_NE(SetTimer(w, 1, 1000, nullptr), 0u);
  int wakeUpsBefore = backend::sdl::WakeUps();
  double cpuBefore = CpuSeconds();
  auto start = std::chrono::steady_clock::now();
  while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int wakeUps = backend::sdl::WakeUps() - wakeUpsBefore;
  double cpu = CpuSeconds() - cpuBefore;

  std::printf("idle: %d timer messages in %.2f s, %d wake-ups, %.1f ms of CPU\n", ticks, seconds,
              wakeUps, cpu * 1000);
  EXPECT_NEAR(seconds, kTicks, 0.3);
  // Allows 6 wake-ups in about 4 seconds; a loop polling every 10 ms would make some 400.
  EXPECT_LE(wakeUps, kTicks + 2);  // one per tick, and a stray desktop event or two
  EXPECT_LT(cpu, 0.05);
  DestroyWindow(w);
  backend::Shutdown();
}

}  // namespace
}  // namespace sdltest
