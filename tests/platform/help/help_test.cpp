/*
 * Checks which page WinHelp opens for a command, using a headless backend that records the URLs it
 * is asked to show. The fixture makes the viewer available and empties that record before a test,
 * since both would otherwise carry over from the test before. A test then calls WinHelp and looks
 * at the recorded URLs, which are made of the source help folder, a page and perhaps an anchor.
 * The choice of help folder and the building of file URLs are tested directly, without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backend/headless/headless_document.h"
#include "help/file_url.h"
#include "help/help_folder.h"
#include "win/help.h"

namespace {

using namespace win;
namespace headless = backend::headless;

// Resolves links and ".." so that the path can be compared as text with the one in the recorded
// URL. A failure gives an empty string, which the caller must rule out.
std::string SourceHelpFolder() {
  char resolved[PATH_MAX];
  return realpath(BEMAZE_TEST_HELP_DIR, resolved) != nullptr ? resolved : "";
}

// WinHelp takes its data as an integer, which for HELP_KEY holds the address of the keyword.
std::uintptr_t Keyword(const char* keyword) { return reinterpret_cast<std::uintptr_t>(keyword); }

class WinHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::SetDocumentViewerAvailable(true);
    headless::ClearOpenedDocuments();
  }
};

TEST_F(WinHelpTest, EachMenuCommandOpensItsPageAndAnchor) {
  struct Case {
    UINT command;
    std::uintptr_t data;
    const char* expected;  // below the help folder
  };
  // Keywords match without regard to case or surrounding blanks; an unknown or null keyword and a
  // context number fall back to the index.
  const Case cases[] = {
      {HELP_INDEX, 0, "/index.html"},
      {HELP_KEY, Keyword("how to play"), "/howtoplay.html#rules"},
      {HELP_KEY, Keyword("command"), "/commands.html#commands"},
      {HELP_HELPONHELP, 0, "/usinghelp.html"},
      {HELP_KEY, Keyword("  How To Play "), "/howtoplay.html#rules"},
      {HELP_KEY, Keyword("no such keyword"), "/index.html"},
      {HELP_KEY, 0, "/index.html"},
      {HELP_CONTEXT, 7, "/index.html"},
  };
  const std::string folder = SourceHelpFolder();
  ASSERT_FALSE(folder.empty());
  for (const Case& c : cases) {
    headless::ClearOpenedDocuments();
    EXPECT_TRUE(WinHelp(HWND(1), "bemaze.hlp", c.command, c.data)) << c.expected;
    EXPECT_EQ(headless::OpenedDocuments(),
              std::vector<std::string>{"file://" + folder + c.expected});
  }
}

TEST_F(WinHelpTest, QuitOpensNothing) {
  EXPECT_TRUE(WinHelp(HWND(1), "bemaze.hlp", HELP_QUIT, 0));
  EXPECT_TRUE(headless::OpenedDocuments().empty());
}

TEST_F(WinHelpTest, OnlyOurHelpFileIsKnown) {
  EXPECT_TRUE(WinHelp(HWND(1), "BEMAZE.HLP", HELP_INDEX, 0));
  EXPECT_TRUE(WinHelp(HWND(1), "C:\\WINDOWS\\bemaze.hlp", HELP_INDEX, 0));
  EXPECT_EQ(headless::OpenedDocuments().size(), 2u);
  headless::ClearOpenedDocuments();
  EXPECT_FALSE(WinHelp(HWND(1), "winhelp.hlp", HELP_INDEX, 0));
  EXPECT_FALSE(WinHelp(HWND(1), nullptr, HELP_INDEX, 0));
  EXPECT_FALSE(WinHelp(HWND(1), "bemaze.hlp", 0x0999, 0)) << "an unknown command";
  EXPECT_TRUE(headless::OpenedDocuments().empty());
}

TEST_F(WinHelpTest, NoViewerGivesFalse) {
  headless::SetDocumentViewerAvailable(false);
  EXPECT_FALSE(WinHelp(HWND(1), "bemaze.hlp", HELP_INDEX, 0));
  EXPECT_EQ(headless::OpenedDocuments().size(), 1u) << "it was asked";
}

TEST(HelpFolderTest, TheInstalledPagesComeFirstThenTheSources) {
  char pattern[] = "/tmp/bemaze-help-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path root = pattern;
  std::filesystem::create_directories(root / "bin");
  std::filesystem::create_directories(root / "src");
  std::ofstream(root / "src/index.html") << "<!DOCTYPE html>";
  const std::string source = (root / "src").string();

  // No installed pages exist yet, so the source folder is chosen; without one there is no folder
  // to give.
  EXPECT_EQ(help::ChooseHelpFolder((root / "bin").string(), source.c_str()), source);
  EXPECT_EQ(help::ChooseHelpFolder((root / "bin").string(), nullptr), std::nullopt);

  std::filesystem::create_directories(root / "share/bemazement/help");
  std::ofstream(root / "share/bemazement/help/index.html") << "<!DOCTYPE html>";
  EXPECT_EQ(help::ChooseHelpFolder((root / "bin").string(), source.c_str()),
            (root / "share/bemazement/help").string())
      << "a plain path, without \"..\"";
  std::filesystem::remove_all(root);
}

TEST(FileUrlTest, EscapesWhatAPathMayHold) {
  EXPECT_EQ(help::FileUrl("/usr/share/bemazement/help/index.html", ""),
            "file:///usr/share/bemazement/help/index.html");
  // A raw # or % in the path would be read as the start of the anchor or of an escape. The two
  // UTF-8 bytes of the accented letter are escaped one by one.
  EXPECT_EQ(help::FileUrl("/home/ann lee/#1%/caf\xC3\xA9/a.html", "rules"),
            "file:///home/ann%20lee/%231%25/caf%C3%A9/a.html#rules");
  // A slash separates folders in the path and stays, but within the anchor it is escaped.
  EXPECT_EQ(help::FileUrl("/a.html", "x/y z"), "file:///a.html#x%2Fy%20z");
}

}  // namespace
