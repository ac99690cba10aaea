// Scenario: the Help menu hands each page to the desktop's viewer (a stand-in xdg-open on PATH
// writes down what it was given), and About shows its box.
#include <sys/stat.h>

#include <cstdlib>

#include "e2e/driver/bmp_file.h"
#include "e2e/driver/file_bytes.h"
#include "e2e/driver/screen_expectations.h"
#include "e2e/game/game_test.h"
#include "e2e/game/main_window_picture.h"

namespace e2e::game {
namespace {

constexpr std::uint32_t Teal = 0x008080;

class HelpScenario : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::optional<TempDir> dir = TempDir::Create("bemaze-viewer");
    ASSERT_TRUE(dir);
    viewer_.emplace(std::move(*dir));
    const std::filesystem::path script = viewer_->Path() / "xdg-open";
    const std::string text = "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + Opened().string() + "\"\n";
    ASSERT_TRUE(WriteFileBytes(script, {text.begin(), text.end()}));
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    GameStart start;
    const char* path = std::getenv("PATH");
    start.environment = {{"PATH", viewer_->Path().string() + ":" + (path ? path : "/usr/bin:/bin")}};
    game_ = StartGame(start);
    ASSERT_TRUE(game_);
  }

  std::filesystem::path Opened() const { return viewer_->Path() / "opened.txt"; }

  // The next document the viewer was asked to open.
  std::optional<std::string> NextOpened() {
    std::optional<std::string> line = WaitFor<std::string>([&]() -> std::optional<std::string> {
      const std::string all = ReadFileText(Opened());
      const std::size_t end = all.find('\n', consumed_);
      if (end == std::string::npos) return std::nullopt;
      return all.substr(consumed_, end - consumed_);
    });
    if (line) consumed_ += line->size() + 1;
    return line;
  }

  std::optional<TempDir> viewer_;
  std::unique_ptr<GameSession> game_;
  std::size_t consumed_ = 0;
};

struct HelpCase {
  MenuCommand command;
  const char* page;
  const char* anchor;  // "" for none
};

TEST_F(HelpScenario, EachHelpCommandOpensItsPageAndAnchor) {
  const HelpCase cases[] = {{MenuCommand::Index, "index.html", ""},
                            {MenuCommand::HowToPlay, "howtoplay.html", "rules"},
                            {MenuCommand::Commands, "commands.html", "commands"},
                            {MenuCommand::UsingHelp, "usinghelp.html", ""}};
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(game_->Command(c.command));
    const std::optional<std::string> url = NextOpened();
    ASSERT_TRUE(url) << "the viewer was not asked: " << game_->Describe();
    const std::string prefix = "file://";
    ASSERT_EQ(url->rfind(prefix, 0), 0u) << *url;
    const std::string wanted = std::string("/") + c.page + (*c.anchor ? std::string("#") + c.anchor : "");
    ASSERT_GE(url->size(), wanted.size());
    EXPECT_EQ(url->substr(url->size() - wanted.size()), wanted) << *url;
    const std::string file = url->substr(prefix.size(), url->size() - prefix.size() - wanted.size()) + "/" + c.page;
    const std::string page = ReadFileText(file);
    ASSERT_FALSE(page.empty()) << "no page at " << file;
    if (*c.anchor) {
      EXPECT_NE(page.find(std::string("id=\"") + c.anchor + "\""), std::string::npos) << file;
    }
  }
}

TEST_F(HelpScenario, AboutShowsItsBoxAndEscapeClosesIt) {
  ASSERT_TRUE(game_->Command(MenuCommand::About));
  // 170 x 150 dialog units.
  const std::optional<ProgramWindow> box = game_->WaitForUntitled(297, 300);
  ASSERT_TRUE(box) << game_->Describe();
  const std::optional<Image> shot = SettledShot(X(), box->window);
  ASSERT_TRUE(shot);
  const std::optional<Image> banner = LoadBmp(SourceBitmapDir() / "ABOUT.bmp");
  ASSERT_TRUE(banner);
  const int right = shot->width - 1;
  EXPECT_TRUE(ImagesMatch(Crop(*shot, {(right - banner->width) / 2, 9, banner->width, banner->height}), *banner,
                          "about-banner"));
  EXPECT_EQ(shot->At(2, shot->height / 2), Teal) << "the panel is teal";
  EXPECT_EQ(shot->At(0, 0), 0x00FFFF) << "a light bevel at the top left";
  EXPECT_EQ(shot->At(right, shot->height - 1), Black) << "a dark bevel at the bottom right";
  const int textTop = banner->height + 23;
  EXPECT_TRUE(ShowsText(*shot, "Bemazement! Version 1.0", RenderLine("Bemazement! Version 1.0"), {},
                        {97, textTop + 7, shot->width - 97, 20}, "about-title"));
  ASSERT_TRUE(game_->Keys(box->window, "Escape"));
  EXPECT_TRUE(game_->WaitUntilGone(box->window)) << "Escape did not close About";
}

// The keyboard alone, from the start: Alt and a menu's mnemonic open that menu, and F2 deals a
// new board at once.
TEST_F(HelpScenario, KeyboardReachesTheMenusAndTheAccelerator) {
  ASSERT_TRUE(game_->Keys(game_->Main(), "Alt+H"));
  ASSERT_TRUE(game_->Keys(game_->Main(), "i"));
  const std::optional<std::string> url = NextOpened();
  ASSERT_TRUE(url) << "Alt+H, I did not ask for the index: " << game_->Describe();
  EXPECT_NE(url->find("/index.html"), std::string::npos) << *url;
  ASSERT_TRUE(game_->ClickCell(0, 0));
  ASSERT_TRUE(game_->WaitForFace(0, 0));
  ASSERT_TRUE(game_->Keys(game_->Main(), "F2"));
  EXPECT_TRUE(game_->WaitForBack(0, 0)) << "F2 dealt no new board";
}

}  // namespace
}  // namespace e2e::game
