// The base of every test that needs a display: a private Xvfb per test (skipped when Xvfb is
// not installed) and XTest input on it. Programs a test starts end before the server does.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "e2e/driver/program_under_test.h"
#include "e2e/driver/window_manager.h"
#include "e2e/driver/x_input.h"
#include "e2e/driver/xvfb_session.h"

namespace e2e {

// With BEMAZE_E2E_WM set, a window manager runs in the session and has taken the screen
// before the test starts anything.
class XvfbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const XConnection& X() const { return xvfb_->X(); }
  XInput& Input() const { return *input_; }
  const XvfbSession& Xvfb() const { return *xvfb_; }
  WindowManager Desktop() const { return manager_ ? manager_->Manager() : WindowManager::None; }
  // Starts the program on this test's display; a failure to start is a test failure (null).
  std::unique_ptr<ProgramUnderTest> StartProgram(const ProgramOptions& options) const;
  // The X server dies under the programs on it (XvfbSession::KillServer); from then on the
  // test has no X connection, input or window manager: X() and Input() may not be used.
  void KillXServer();

 private:
  std::unique_ptr<XvfbSession> xvfb_;
  std::unique_ptr<XInput> input_;
  std::unique_ptr<WindowManagerSession> manager_;
};

}  // namespace e2e
