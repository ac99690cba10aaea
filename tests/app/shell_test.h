// The program booted with given settings, and the Preferences dialog driven by its controls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/shell_state.h"
#include "support/program_fixture.h"
#include "resources/resource_ids.h"
#include "win/styles.h"
#include "win/user.h"

namespace shelltest {

class ShellTest : public programtest::ProgramTest {
 protected:
  void StartWith(int boardSize, int players) {
    WriteConfigFile("Bemaze.ini", "[Bemazement]\r\nBoardSize=" + std::to_string(boardSize) +
                                      "\r\nNumPlayer=" + std::to_string(players) + "\r\n");
    Start();
  }

  // Opens Preferences and runs the actions on the dialog, one after another; the last one
  // should close it.
  void InPreferences(std::vector<std::function<void(win::HWND dialog)>> actions) {
    std::vector<std::function<void()>> steps;
    for (auto& action : actions) steps.push_back([this, action] { action(ActiveWindow()); });
    WhileModal(std::move(steps));
    Command(PreferencesCommand);
    EXPECT_EQ(ModalStepsLeft(), 0u) << "the dialog closed before every step ran";
  }
  std::function<void(win::HWND)> ClickOn(int id) {
    return [this, id](win::HWND dialog) { ClickItem(dialog, id); };
  }
  // Picks board size and player count in the dialog and presses OK.
  void ChooseInPreferences(int boardSize, int players) {
    InPreferences({ClickOn(FirstBoardSizeButton + BoardIndex(boardSize)),
                   ClickOn(FirstPlayerCountButton - 1 + players), ClickOn(win::IDOK)});
  }

  win::SIZE OuterSize() const {
    win::RECT r;
    win::GetWindowRect(MainWindow(), &r);
    return {r.right - r.left, r.bottom - r.top};
  }
  // A child's outer rectangle in the main window's client coordinates.
  win::RECT ChildRect(win::HWND child) const {
    win::RECT r;
    win::GetWindowRect(child, &r);
    win::POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
    win::ScreenToClient(win::GetParent(child), &topLeft);
    win::ScreenToClient(win::GetParent(child), &bottomRight);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  }
};

}  // namespace shelltest
