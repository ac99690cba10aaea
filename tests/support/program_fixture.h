// The real program on the headless backend, booted as WinMain boots it, for tests that drive
// it with injected input and read its pixels back from the headless desktop.
//
//   class BoardTest : public programtest::ProgramTest {};
//   TEST_F(BoardTest, ...) {
//     WriteConfigFile("Bemaze.ini", "[Bemazement]\r\nNumPlayer=2\r\n");  // before Start
//     Start();                                  // fresh folder, nothing else running
//     Click(shellState.boardWindow, 21, 21);    // pumps until idle
//     WhileModal({[&] { PressKey(win::VK_RETURN); }});  // steps for the next modal loop
//     Command(AboutCommand);                    // as if picked from the menu
//     EXPECT_EQ(Close(), 0);                    // WM_CLOSE; checks every GDI object is gone
//   }
//
// Each test gets its own $XDG_CONFIG_HOME, a reset platform (windows, queue, timers, clock at
// 0, GDI objects, faults, notes) and the program's records as they are at program start.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "win/types.h"

namespace programtest {

// Pixel() where no visible surface shows the point.
inline constexpr std::uint32_t NoPixel = 0xFFFFFFFF;

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // --- The settings and Hall of Fame folder ----------------------------------------------
  std::string ConfigPath(const std::string& name) const;  // the file in the Windows directory
  void WriteConfigFile(const std::string& name, const std::string& bytes) const;
  std::string ReadConfigFile(const std::string& name) const;  // "" when missing
  bool ConfigFileExists(const std::string& name) const;

  // --- Running ---------------------------------------------------------------------------
  // The platform as a new process finds it and the program's records as their statics start
  // them (SetUp and Start() do this; the folder stays).
  void ResetPlatformAndProgram();
  // Boots as WinMain does (StartBemazement) and pumps; fails the test without a main window.
  // May be called again after Close() for a second run in the same folder.
  void Start();
  // What the desktop tells of its display from the next Start() on (a phone's page, say).
  void StartOnDisplay(const backend::DisplayFacts& facts) { display_ = facts; }
  win::HWND MainWindow() const;
  // Handles messages as WinMain's loop does (accelerators and board keys included) until none
  // is pending.
  void Pump();
  void AdvanceClock(win::DWORD ms);  // then pumps, so due timers fire
  // WM_COMMAND with the id, posted to the main window as a menu pick; pumps.
  void Command(int id);
  // Posts WM_CLOSE and pumps until the quit message. Returns its exit code; checks that the
  // main window is gone and the GDI object count is back where it was before Start().
  int Close();
  bool Running() const { return running_; }

  // --- Input: inside a WhileModal step they only queue the input (the modal loop handles
  // it); elsewhere they also pump. ---------------------------------------------------------
  void Click(win::HWND window, int x, int y);  // left press and release at a client point
  void ClickItem(win::HWND dialog, int id);     // at the middle of a dialog control
  void PressKey(win::UINT virtualKey, unsigned mods = 0);  // down and up
  void Type(const std::string& cp1252);

  // --- Modal loops -----------------------------------------------------------------------
  // Steps for the next modal dialog or message box: while one waits, the steps run one at a
  // time, each after the input of the one before has been handled. A modal loop still
  // waiting a virtual minute after the last step fails the test and is ended by WM_QUIT.
  void WhileModal(std::vector<std::function<void()>> steps);
  std::size_t ModalStepsLeft() const;
  win::HWND ActiveWindow() const;  // inside a step: the dialog or message box
  // The texts of the active window's controls, in order (a message box's text is one).
  std::vector<std::string> ItemTexts(win::HWND dialog) const;

  // --- Reading the screen ----------------------------------------------------------------
  // What the headless desktop shows at a client point of the window (0x00RRGGBB), or NoPixel.
  std::uint32_t Pixel(win::HWND window, int x, int y) const;

 private:
  void PumpUnlessInStep();

  std::string root_;
  bool running_ = false;
  std::optional<backend::DisplayFacts> display_;
  int exitCode_ = -1;
  int objectsAtStart_ = 0;
};

}  // namespace programtest
