// Where the session may end without a word (a page), a named result and a chosen setting are
// written when they are made, and the close asks nothing about what is written; on a desktop
// they wait for the close, which asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/shell_state.h"
#include "halloffame/hall_of_fame.h"
#include "halloffame/hof_dialogs.h"
#include "shell_test.h"
#include "testing/headless.h"

namespace {

using namespace win;
using shelltest::ShellTest;

using SavingAtOnceTest = ShellTest;

struct Case {
  const char* what;
  bool endsWithoutNotice;
};
constexpr Case Cases[] = {{"a page", true}, {"a desktop", false}};

TEST_F(SavingAtOnceTest, ANamedResultIsWrittenOnceNamedAndTheCloseAsksNothingMore) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    Start();
    headless::SetEndsWithoutNotice(c.endsWithoutNotice);
    hallOfFame[0].loaded = true;
    WhileModal({[this] { Type("Ann"); PressKey(VK_RETURN); },  // NEW_NAME
                [this] { PressKey(VK_RETURN); }});             // HOF
    RecordHallOfFameResult("Player 1", 0, 1, 30);
    ASSERT_EQ(ModalStepsLeft(), 0u);
    EXPECT_EQ(ReadConfigFile("BOARD4.HOF").find("Ann") != std::string::npos, c.endsWithoutNotice);

    // Save Hall of Fame? only while a result is unsaved: a box on the page would find no step
    // to answer it, and fail the test.
    if (!c.endsWithoutNotice) WhileModal({[this] { ClickItem(ActiveWindow(), IDYES); }});
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(ModalStepsLeft(), 0u);
    EXPECT_NE(ReadConfigFile("BOARD4.HOF").find("Ann"), std::string::npos);
    std::filesystem::remove(ConfigPath("BOARD4.HOF"));
  }
}

TEST_F(SavingAtOnceTest, ASettingIsWrittenWhenChosen) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    StartWith(4, 1);
    headless::SetEndsWithoutNotice(c.endsWithoutNotice);
    ChooseInPreferences(6, 1);
    EXPECT_EQ(ReadConfigFile("Bemaze.ini").find("BoardSize=6") != std::string::npos,
              c.endsWithoutNotice);
    EXPECT_NE(shellState.settingsChanged, c.endsWithoutNotice) << "nothing left to write";
    EXPECT_EQ(Close(), 0);
    EXPECT_NE(ReadConfigFile("Bemaze.ini").find("BoardSize=6"), std::string::npos);
  }
}

// The question a page asks before it is left: only while something would be lost.
TEST_F(SavingAtOnceTest, TheSessionMayEndWithoutLossOnlyWhenNothingWaits) {
  Start();
  headless::SetEndsWithoutNotice(true);
  hallOfFame[0].loaded = true;
  EXPECT_TRUE(headless::AskWhetherTheSessionMayEnd()) << "nothing done yet";
  WhileModal({[this] {
                EXPECT_FALSE(headless::AskWhetherTheSessionMayEnd()) << "a result waits for its name";
                Type("Ann");
                PressKey(VK_RETURN);
              },
              [this] {
                EXPECT_TRUE(headless::AskWhetherTheSessionMayEnd()) << "the result is written";
                PressKey(VK_RETURN);
              }});
  RecordHallOfFameResult("Player 1", 0, 1, 30);
  ASSERT_EQ(ModalStepsLeft(), 0u);
  // A setting or a result that could not be written.
  shellState.settingsChanged = true;
  EXPECT_FALSE(headless::AskWhetherTheSessionMayEnd());
  shellState.settingsChanged = false;
  PlaceHallOfFameResult(hallOfFame[1], 1, 2);
  EXPECT_FALSE(headless::AskWhetherTheSessionMayEnd());
}

}  // namespace
