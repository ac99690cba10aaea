// A fresh window system per test, windows of a class that logs every message, and handlers
// that tests set per message.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "win/faults.h"
#include "win/gdi.h"
#include "testing/headless.h"
#include "win/user.h"

namespace usertest {

using namespace win;

struct Logged {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline constexpr HINSTANCE kInstance{std::uint16_t{1}};
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers a logging class (background: the stock white brush unless brush is given).
  void RegisterLoggingClass(LPCSTR name, UINT style = 0, LPCSTR menuName = nullptr,
                            HBRUSH brush = HBRUSH());
  HWND MakeTopLevel(DWORD style, int x, int y, int width, int height, HWND owner = HWND(),
                    LPCSTR className = "Logged");
  HWND MakeChild(HWND parent, int x, int y, int width, int height, int id = 0,
                 DWORD extraStyle = 0, LPCSTR className = "Logged");
  // Takes messages (never waiting) and dispatches them until none is left; returns how many.
  int PumpUntilIdle();
  // The messages of one kind in the order they were logged, or all of a window's.
  std::vector<Logged> Messages(UINT message) const;
  std::vector<UINT> MessagesOf(HWND window) const;
  void ClearLog() { log_.clear(); }

  // While set, handles the message for every window of the logging classes.
  std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> handlers;

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static UserTest* current_;
  std::vector<Logged> log_;
};

// A WM_PAINT handler that fills the paint area with one colour.
std::function<LRESULT(HWND, WPARAM, LPARAM)> PaintWith(COLORREF colour);

}  // namespace usertest
