// Scenario: started where no display opens, the program says so and ends at once.
#include <filesystem>

#include "e2e/game/game_test.h"

namespace e2e::game {
namespace {

using std::chrono::steady_clock;

constexpr Milliseconds AtOnce{3000};  // generous for a loaded machine; a hang is for ever

// A display number no X server answers on (neither its socket nor its lock is there).
std::string AbsentDisplay() {
  for (int number = 4000;; ++number) {
    std::error_code ignored;
    const std::string n = std::to_string(number);
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + n, ignored) &&
        !std::filesystem::exists("/tmp/.X" + n + "-lock", ignored))
      return ":" + n;
  }
}

struct NoDisplayCase {
  const char* name;
  bool unset;  // else DISPLAY names a server that is not there
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysSoAndEndsAtOnceWithExitCode1) {
  ProgramOptions options;
  options.executable = BemazeExecutable();
  // As a player's desktop starts it: SDL left to choose its video driver.
  options.removedVariables = {"SDL_VIDEODRIVER"};
  if (GetParam().unset) options.removedVariables.push_back("DISPLAY");
  std::string error;
  const auto started = steady_clock::now();
  std::unique_ptr<ProgramUnderTest> program =
      ProgramUnderTest::Start(GetParam().unset ? "" : AbsentDisplay(), options, &error);
  ASSERT_TRUE(program) << error;
  const std::optional<ExitStatus> status = program->WaitForExit(AtOnce);
  ASSERT_TRUE(status) << "still running after " << AtOnce.count() << " ms: " << program->Describe();
  EXPECT_LT(steady_clock::now() - started, AtOnce);
  EXPECT_TRUE(status->exited && status->code == 1) << status->Describe();
  EXPECT_EQ(program->Errors().rfind("bemaze: cannot open the display (", 0), 0u) << program->Errors();
  EXPECT_NE(program->Errors().find(GetParam().unset ? "DISPLAY is not set" : "x11"), std::string::npos)
      << program->Errors();
}

INSTANTIATE_TEST_SUITE_P(Cases, NoDisplay,
                         ::testing::Values(NoDisplayCase{"Unset", true}, NoDisplayCase{"ServerNotThere", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e::game
