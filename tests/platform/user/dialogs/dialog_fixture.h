// A fresh window system per test, an owner window whose class logs every message, a dialog
// procedure that logs and takes per-message handlers, and steps that run while a modal loop
// (dialog, message box or menu) waits for input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "win/dialog.h"
#include "win/gdi.h"
#include "testing/headless.h"
#include "win/menu.h"
#include "win/user.h"

namespace dialogtest {

using namespace win;

inline constexpr HINSTANCE kInstance{std::uint16_t{1}};

struct Logged {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A shown, active top-level window of the logging class; with a menu when menuName is given.
  HWND MakeOwner(LPCSTR menuName = nullptr, int width = 480, int height = 360);
  // The test procedure: logs into dialogLog, then asks dialogHandlers.
  static BOOL TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  int RunDialog(LPCSTR templateName, HWND owner) {
    return DialogBox(kInstance, templateName, owner, TestDialogProc);
  }

  // The steps run one at a time while a modal loop waits; one still waiting after the last
  // step fails the test and is ended with WM_QUIT.
  void WhileModal(std::vector<std::function<void()>> steps);
  std::size_t StepsLeft() const { return steps_.size(); }
  // Dispatches (no accelerators) until nothing is pending; with `accelerators`, as the
  // program's main loop does.
  void Pump(HACCEL accelerators = HACCEL(), HWND window = HWND());

  // Input as the desktop reports it.
  static void Press(UINT virtualKey, unsigned mods = 0);  // down and up
  static void Type(const std::string& cp1252);
  static void ClickScreen(int x, int y);

  std::vector<Logged> Commands(const std::vector<Logged>& log) const;
  int Count(const std::vector<Logged>& log, UINT message, HWND window = HWND()) const;

  std::vector<Logged> ownerLog;
  std::vector<Logged> dialogLog;
  std::map<UINT, Handler> ownerHandlers;
  std::map<UINT, Handler> dialogHandlers;

 private:
  static LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static DialogTest* current_;
  std::vector<std::function<void()>> steps_;
};

// 0x00RRGGBB of a COLORREF, as the surfaces hold pixels.
constexpr std::uint32_t Pixel(COLORREF c) {
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

}  // namespace dialogtest
