// Closing: the Hall of Fame question, the drawing set freed last, exit code 0; and the help
// requests, whose only failure the program reports.
#include <gtest/gtest.h>

#include "base/shell_state.h"
#include "backend/headless/headless_document.h"
#include "halloffame/hall_of_fame.h"
#include "halloffame/hof_dialogs.h"
#include "shell_test.h"
#include "win/gdi.h"

namespace {

using namespace win;
using shelltest::ShellTest;

using CloseTest = ShellTest;

// Answers the next message box with a click on the button, noting what it asked.
struct Question {
  std::string caption;
  std::vector<std::string> texts;
  bool asked = false;
};

TEST_F(CloseTest, HallOfFameQuestionOnlyWhenATableChanged) {
  struct Case {
    bool changed;
    int answer;  // IDYES or IDNO
    bool saved;
  };
  for (Case c : {Case{false, IDYES, false}, Case{true, IDNO, false}, Case{true, IDYES, true}}) {
    SCOPED_TRACE(std::string(c.changed ? "changed, answer " : "unchanged, answer ") +
                 (c.answer == IDYES ? "Yes" : "No"));
    Start();
    hallOfFame[0].loaded = true;
    if (c.changed) {
      EXPECT_EQ(PlaceHallOfFameResult(hallOfFame[0], 1, 2), 0);
    }
    Question question;
    WhileModal({[&] {
      question.asked = true;
      HWND box = ActiveWindow();
      char caption[64] = "";
      GetWindowText(box, caption, sizeof caption);
      question.caption = caption;
      question.texts = ItemTexts(box);
      ClickItem(box, c.answer);
    }});
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(question.asked, c.changed);
    if (c.changed) {
      EXPECT_EQ(question.caption, "Bemazement");
      EXPECT_NE(std::find(question.texts.begin(), question.texts.end(), "Save Hall of Fame?"),
                question.texts.end());
    }
    EXPECT_EQ(ConfigFileExists("BOARD4.HOF"), c.saved);
  }
}

// A child of the main window, destroyed with it, looks whether the drawing set is still there.
bool drawingSetAliveAtDestroy = false;
LRESULT ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    BITMAP face;
    drawingSetAliveAtDestroy = GetObject(drawingSet.faceBitmaps[0], sizeof face, &face) != 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(CloseTest, DrawingSetIsFreedAfterTheWindowsAreGone) {
  Start();
  EXPECT_GT(GdiLiveObjectCount(), 90);  // pens, brushes and every bitmap
  WNDCLASS probe;
  probe.lpfnWndProc = ProbeProc;
  probe.hInstance = shellState.instance;
  probe.lpszClassName = "ProbeWClass";
  ASSERT_TRUE(RegisterClass(&probe));
  ASSERT_TRUE(CreateWindow("ProbeWClass", "", WS_CHILD, 0, 0, 1, 1, MainWindow(), HMENU{},
                           shellState.instance, nullptr));
  EXPECT_EQ(Close(), 0);  // also checks the object count is back to none
  EXPECT_TRUE(drawingSetAliveAtDestroy);
  EXPECT_EQ(GdiLiveObjectCount(), 0);
}

TEST_F(CloseTest, ExitClosesLikeWmClose) {
  Start();
  gameState.settings.boardSize = 6;
  shellState.settingsChanged = true;
  Command(1040);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(IsWindow(MainWindow()));
  EXPECT_NE(ReadConfigFile("Bemaze.ini").find("BoardSize=6\r\n"), std::string::npos);
}

using HelpTest = ShellTest;

TEST_F(HelpTest, EachHelpCommandOpensAPage) {
  Start();
  for (int id : {1056, 1061, 1072, 1077}) Command(id);
  const auto& opened = backend::headless::OpenedDocuments();
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_NE(opened[1], opened[2]) << "the two keywords lead to the same place";
  Close();
}

TEST_F(HelpTest, NoViewerIsReportedOncePerRequest) {
  Start();
  backend::headless::SetDocumentViewerAvailable(false);
  Question question;
  WhileModal({[&] {
    question.asked = true;
    question.texts = ItemTexts(ActiveWindow());
    EXPECT_EQ(GetParent(ActiveWindow()), MainWindow());
    PressKey(VK_RETURN);
  }});
  Command(1061);
  EXPECT_TRUE(question.asked);
  EXPECT_NE(std::find(question.texts.begin(), question.texts.end(),
                      "The help viewer could not be started."),
            question.texts.end());
  backend::headless::SetDocumentViewerAvailable(true);
  Close();
}

// A viewer that starts and then finds no browser says so only when it ends, after the request
// returned: the player is told as if it had not started. One that ends well says nothing, and
// several that fail together are told once.
TEST_F(HelpTest, AViewerThatEndsWithAFailureIsReportedOnce) {
  Start();
  Command(1056);
  backend::headless::EndViewer(backend::headless::LastViewer(), false);
  Pump();  // a box here would wait unanswered and fail the test

  Command(1061);
  Command(1072);
  const backend::ViewerId last = backend::headless::LastViewer();
  std::vector<std::string> texts;
  int boxes = 0;
  WhileModal({[&] {
    ++boxes;
    texts = ItemTexts(ActiveWindow());
    EXPECT_EQ(GetParent(ActiveWindow()), MainWindow());
    PressKey(VK_RETURN);
  }});
  backend::headless::EndViewer(last - 1, true);
  backend::headless::EndViewer(last, true);
  Pump();
  EXPECT_EQ(boxes, 1);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "The help viewer could not be started."),
            texts.end());
  EXPECT_TRUE(IsWindowEnabled(MainWindow()));
  Close();
}

// Late news of a failure finds Preferences open: the box goes over the dialog, which stays
// modal over the main window after it.
TEST_F(HelpTest, AFailureThatComesDuringADialogIsToldOverIt) {
  Start();
  Command(1056);
  const backend::ViewerId viewer = backend::headless::LastViewer();
  HWND preferences{}, owner{};
  WhileModal({[&] {
                preferences = ActiveWindow();
                backend::headless::EndViewer(viewer, true);
              },
              [&] {
                owner = GetParent(ActiveWindow());
                PressKey(VK_RETURN);
              },
              [&] {
                EXPECT_EQ(ActiveWindow(), preferences);
                EXPECT_FALSE(IsWindowEnabled(MainWindow()));
                PressKey(VK_ESCAPE);
              }});
  Command(shelltest::PreferencesCommand);
  EXPECT_EQ(ModalStepsLeft(), 0u);
  EXPECT_EQ(owner, preferences);
  Close();
}

}  // namespace
