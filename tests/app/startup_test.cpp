// Start-up as WinMain does it: the main window, the engine's hooks, the message loop.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/shell_state.h"
#include "app/startup.h"
#include "engine/game_state.h"
#include "shell_test.h"
#include "win/gdi.h"
#include "testing/headless.h"
#include "win/menu.h"

namespace {

using namespace win;
using shelltest::ShellTest;

using StartupTest = ShellTest;

// No CS_HREDRAW or CS_VREDRAW: a larger window repaints only what it uncovers.
TEST_F(StartupTest, MainWindowAsDesigned) {
  Start();
  char title[32] = "";
  GetWindowText(MainWindow(), title, sizeof title);
  EXPECT_STREQ(title, "Bemazement");
  const DWORD style = static_cast<DWORD>(GetWindowLong(MainWindow(), GWL_STYLE));
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(style & WS_CLIPCHILDREN, 0u);
  EXPECT_TRUE(IsWindowVisible(MainWindow()));
  EXPECT_GT(GetMenuItemCount(GetMenu(MainWindow())), 0);
  const headless::SurfaceState surface = headless::Surface(headless::SurfaceOf(MainWindow()));
  EXPECT_TRUE(surface.hasIcon);
  EXPECT_TRUE(surface.resizable);
  EXPECT_EQ(gameState.phase, GamePhase::Ready);
  EXPECT_FALSE(IsWindowEnabled(shellState.passButton));

  HDC dc = GetDC(MainWindow());
  SetPixel(dc, 3, 3, RGB(1, 2, 3));
  ReleaseDC(MainWindow(), dc);
  RECT outer;
  GetWindowRect(MainWindow(), &outer);
  MoveWindow(MainWindow(), outer.left, outer.top, 700, 500, TRUE);
  Pump();
  EXPECT_EQ(Pixel(MainWindow(), 3, 3), 0x010203u);
  Close();
}

// A dense display's scale must keep the biggest main window on the screen, so the desktop is
// told its size before the first window: the 8 x 8 board with six players, as laid out.
TEST_F(StartupTest, TellsTheDesktopTheSizeOfTheLargestMainWindow) {
  StartWith(8, 6);
  RECT outer;
  GetWindowRect(MainWindow(), &outer);
  int width = 0, height = 0;
  headless::LargestWindowSize(width, height);
  EXPECT_EQ(width, outer.right - outer.left);
  EXPECT_EQ(height, outer.bottom - outer.top);
  Close();
}

// WinMain's own loop: F2 reaches the accelerator table, and the desktop's close ends it with 0.
TEST_F(StartupTest, MessageLoopDealsOnF2AndEndsWithZero) {
  Start();
  FaceId before[FaceCount];
  std::memcpy(before, gameState.facePool, sizeof before);
  headless::Key(backend::EventType::KeyDown, VK_F2);
  headless::Key(backend::EventType::KeyUp, VK_F2);
  backend::Event close;
  close.type = backend::EventType::CloseRequested;
  close.surface = headless::SurfaceOf(MainWindow());
  headless::Inject(close);
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_NE(std::memcmp(before, gameState.facePool, sizeof before), 0) << "F2 dealt nothing";
  EXPECT_FALSE(IsWindow(MainWindow()));
  EXPECT_EQ(GdiLiveObjectCount(), 0);
}

// The first deal's shuffle is seeded from the tick count.
TEST_F(StartupTest, TheFirstDealDependsOnTheClock) {
  auto dealAt = [this](DWORD ms) {
    ResetPlatformAndProgram();
    headless::AdvanceClock(ms);
    EXPECT_TRUE(StartBemazement(HINSTANCE(std::uint16_t{1}), HINSTANCE{}, SW_SHOWNORMAL));
    return std::vector<FaceId>(gameState.facePool, gameState.facePool + FaceCount);
  };
  const std::vector<FaceId> first = dealAt(1000);
  EXPECT_NE(dealAt(2000), first);
  EXPECT_EQ(dealAt(1000), first);
}

// Every new deal disables PASS; commands the menu does not have change nothing.
TEST_F(StartupTest, NewDisablesPassAndUnknownCommandsAreIgnored) {
  StartWith(6, 3);
  EnableWindow(shellState.passButton, TRUE);
  Command(NewGameCommand);
  EXPECT_FALSE(IsWindowEnabled(shellState.passButton));
  const GameState before = gameState;
  for (int id : {0, 1, 269, 273, 1025, 1041, 1089, 65535}) Command(id);
  EXPECT_EQ(std::memcmp(&before, &gameState, sizeof before), 0);
  EXPECT_TRUE(IsWindow(MainWindow()));
  Close();
}

}  // namespace
