// Scenarios: started where no display opens, the program says so and ends at once; on a
// dense display, as the desktop's X resources tell it, it is drawn at twice its size.
#include <filesystem>

#include "e2e/driver/screen_expectations.h"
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

// Each pixel of the picture as a square of factor x factor.
Image Enlarged(const Image& picture, int factor) {
  Image big = Image::Filled(picture.width * factor, picture.height * factor, 0);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) big.Set(x, y, picture.At(x / factor, y / factor));
  return big;
}

class ScaleScenario : public GameTest {};

TEST_F(ScaleScenario, XftDpi192OnTheRootWindowDrawsTheGameTwiceAsBig) {
  std::unique_ptr<GameSession> plain = StartGame();
  ASSERT_TRUE(plain);
  const std::optional<Image> seen = SettledShot(X(), plain->Main());
  ASSERT_TRUE(seen);
  plain.reset();

  ASSERT_TRUE(SetRootResources(X(), "Xft.antialias:\t1\nXft.dpi:\t192\n"));
  std::unique_ptr<GameSession> dense = StartGame();
  ASSERT_TRUE(dense);
  const std::optional<Image> twice = SettledShot(X(), dense->Main());
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->width, 2 * seen->width);
  EXPECT_EQ(twice->height, 2 * seen->height);
  EXPECT_TRUE(ImagesMatch(*twice, Enlarged(*seen, 2), "xft-dpi-192"));
}

}  // namespace
}  // namespace e2e::game
