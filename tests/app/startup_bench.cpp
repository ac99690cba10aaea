// Start-up on the headless backend: from the start of WinMain's work to the first complete
// frame of the main window (its paint, children included, presented), median of 10 runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "base/shell_state.h"
#include "app/startup.h"
#include "support/program_fixture.h"
#include "testing/headless.h"

namespace {

using namespace win;

using StartupBench = programtest::ProgramTest;

TEST_F(StartupBench, MedianOfTenStarts) {
  std::vector<double> ms;
  for (int run = 0; run < 10; ++run) {
    ResetPlatformAndProgram();
    const auto begin = std::chrono::steady_clock::now();
    HWND main = StartBemazement(HINSTANCE(std::uint16_t{1}), HINSTANCE{}, SW_SHOWNORMAL);
    const auto end = std::chrono::steady_clock::now();
    ASSERT_TRUE(main);
    ASSERT_GT(headless::PresentCount(), 0) << "nothing was presented";
    ASSERT_NE(headless::ClientPixel(main, 5, 5), 0xFFFFFFFFu);
    ms.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
  }
  std::sort(ms.begin(), ms.end());
  const double median = (ms[4] + ms[5]) / 2;
  std::printf("start-up to the first frame (headless): median %.2f ms, min %.2f, max %.2f\n",
              median, ms.front(), ms.back());
  RecordProperty("startup_median_ms", std::to_string(median));
}

}  // namespace
