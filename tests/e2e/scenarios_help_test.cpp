// Scenario: the Help menu hands each page to the desktop's viewer (a stand-in xdg-open on PATH
// writes down what it was given), a viewer that finds no browser is reported, and About shows
// its box.
#include <dirent.h>

#include <fstream>

#include "e2e/driver/bmp_file.h"
#include "e2e/driver/file_bytes.h"
#include "e2e/driver/screen_expectations.h"
#include "e2e/driver/wait.h"
#include "e2e/game/endings.h"
#include "e2e/game/fake_viewer.h"
#include "e2e/game/game_test.h"
#include "e2e/game/main_window_picture.h"

namespace e2e::game {
namespace {

constexpr std::uint32_t Teal = 0x008080;

// The children of a process that have ended and wait to be reaped.
int ZombiesOf(pid_t parent) {
  int zombies = 0;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return -1;
  while (const dirent* entry = readdir(proc)) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const std::size_t nameEnd = line.rfind(')');  // the name may hold spaces and parentheses
    if (nameEnd == std::string::npos) continue;
    char state = 0;
    long ppid = 0;
    if (std::sscanf(line.c_str() + nameEnd + 1, " %c %ld", &state, &ppid) == 2 && ppid == parent &&
        state == 'Z')
      ++zombies;
  }
  closedir(proc);
  return zombies;
}

class HelpScenario : public GameTest {
 protected:
  virtual int ViewerExitStatus() const { return 0; }

  void SetUp() override {
    GameTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    viewer_ = FakeViewer::Create(ViewerExitStatus());
    ASSERT_TRUE(viewer_);
    GameStart start;
    start.environment = {viewer_->PathVariable()};
    game_ = StartGame(start);
    ASSERT_TRUE(game_);
  }

  std::optional<std::string> NextOpened() { return viewer_->NextOpened(); }

  // Declared before the game so that it is destroyed after it: members go in reverse order.
  std::unique_ptr<FakeViewer> viewer_;
  std::unique_ptr<GameSession> game_;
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
  EXPECT_TRUE(WaitUntil([&] { return ZombiesOf(game_->Program().Pid()) == 0; }))
      << "a viewer that ended was not reaped";
}

// xdg-open runs but finds no browser: it says so only by its exit status.
class NoBrowserHelpScenario : public HelpScenario {
 protected:
  int ViewerExitStatus() const override { return 3; }
};

TEST_F(NoBrowserHelpScenario, AViewerThatFindsNoBrowserIsReportedAndReaped) {
  ASSERT_TRUE(game_->Command(MenuCommand::HowToPlay));
  ASSERT_TRUE(NextOpened()) << "the viewer was not asked: " << game_->Describe();
  ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(*game_, "The help viewer could not be started.", "Return"));
  EXPECT_EQ(ZombiesOf(game_->Program().Pid()), 0) << "the viewer was left a zombie";
  // The game goes on: the next request fails the same way and is told again.
  ASSERT_TRUE(game_->Command(MenuCommand::Index));
  ASSERT_TRUE(NextOpened());
  ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(*game_, "The help viewer could not be started.", "Return"));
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
  // The last column, not the width, is what centres the banner: in a box 301 wide, a banner 201
  // wide is expected at (300 - 201) / 2 = 49, not 50.
  const int right = shot->width - 1;
  EXPECT_TRUE(ImagesMatch(Crop(*shot, {(right - banner->width) / 2, 9, banner->width, banner->height}), *banner,
                          "about-banner"));
  EXPECT_EQ(shot->At(2, shot->height / 2), Teal) << "the panel is teal";
  EXPECT_EQ(shot->At(0, 0), 0x00FFFF) << "a light bevel at the top left";
  EXPECT_EQ(shot->At(right, shot->height - 1), Black) << "a dark bevel at the bottom right";
  // The text moves with the banner's height: for one 100 high this is 123, and the title is looked
  // for in the 20 rows from 130.
  const int textTop = banner->height + 23;
  EXPECT_TRUE(ShowsText(*shot, "Bemazement! Version 1.0", RenderLine("Bemazement! Version 1.0"), {},
                        {97, textTop + 7, shot->width - 97, 20}, "about-title"));
  ASSERT_TRUE(game_->Keys(box->window, "Escape"));
  EXPECT_TRUE(game_->WaitUntilGone(box->window)) << "Escape did not close About";
}

// The keyboard alone, from the start: Alt and a menu's mnemonic open that menu, F1 (the
// desktop's help key) opens the help's index and F2 deals a new board at once.
TEST_F(HelpScenario, KeyboardReachesTheMenusAndTheAccelerators) {
  ASSERT_TRUE(game_->Keys(game_->Main(), "Alt+H"));
  ASSERT_TRUE(game_->Keys(game_->Main(), "i"));
  std::optional<std::string> url = NextOpened();
  ASSERT_TRUE(url) << "Alt+H, I did not ask for the index: " << game_->Describe();
  EXPECT_NE(url->find("/index.html"), std::string::npos) << *url;
  ASSERT_TRUE(game_->Keys(game_->Main(), "F1"));
  url = NextOpened();
  ASSERT_TRUE(url) << "F1 did not ask for the index: " << game_->Describe();
  EXPECT_NE(url->find("/index.html"), std::string::npos) << *url;
  ASSERT_TRUE(game_->ClickCell(0, 0));
  ASSERT_TRUE(game_->WaitForFace(0, 0));
  ASSERT_TRUE(game_->Keys(game_->Main(), "F2"));
  EXPECT_TRUE(game_->WaitForBack(0, 0)) << "F2 dealt no new board";
}

}  // namespace
}  // namespace e2e::game
