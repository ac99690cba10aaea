#include "e2e/driver/xvfb_test.h"

#include "e2e/driver/outside_cause.h"

namespace e2e {

void XvfbTest::SetUp() {
  XvfbStart start = XvfbSession::Start();
  if (start.notInstalled) GTEST_SKIP() << start.error;
  // The server is the desktop the program runs on, not the program: on a loaded machine it
  // can be slow to accept its first client.
  if (!start.session) NoteOutsideCause("the private X server did not start: " + start.error);
  ASSERT_TRUE(start.session) << "cannot start Xvfb: " << start.error;
  xvfb_ = std::move(start.session);
  input_ = XInput::Create(xvfb_->X());
  ASSERT_TRUE(input_) << "the X server " << xvfb_->DisplayName() << " has no XTest extension";
  std::string error;
  std::optional<WindowManager> wanted = WindowManagerFromEnvironment(&error);
  ASSERT_TRUE(wanted) << error;
  if (*wanted == WindowManager::None) return;
  manager_ = WindowManagerSession::Start(*wanted, xvfb_->DisplayName(), xvfb_->X(), &error);
  ASSERT_TRUE(manager_) << error;
}

void XvfbTest::KillXServer() {
  input_.reset();
  manager_.reset();
  xvfb_->KillServer();
}

// The window manager goes before the X server; the programs a test started are gone by now.
void XvfbTest::TearDown() { manager_.reset(); }

std::unique_ptr<ProgramUnderTest> XvfbTest::StartProgram(const ProgramOptions& options) const {
  std::string error;
  std::unique_ptr<ProgramUnderTest> program = ProgramUnderTest::Start(xvfb_->DisplayName(), options, &error);
  if (!program) ADD_FAILURE() << "cannot start " << options.executable << ": " << error;
  return program;
}

}  // namespace e2e
