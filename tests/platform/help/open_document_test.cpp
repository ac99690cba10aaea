// The desktop's OpenDocument with a stand-in xdg-open first on PATH: the URL must arrive as
// one argument, untouched by any shell; the viewer's end is reported with its failure, and the
// viewer is reaped.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "backend/backend.h"
#include "backend/sdl/viewers.h"

namespace {

namespace fs = std::filesystem;

class OpenDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/bemaze-open-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    savedPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  }
  void TearDown() override {
    backend::Event ended;  // no test leaves a viewer to the next
    // Waits up to 500 x 10 ms, about 5 seconds. It sleeps only when no ended viewer was there to
    // take, and it runs before the folder with the script is removed.
    for (int i = 0; i < 500 && backend::sdl::ViewersRunning(); ++i)
      if (!backend::sdl::TakeEndedViewer(ended)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(root_);
  }
  // An xdg-open that runs the shell commands given.
  void InstallViewer(const std::string& commands) {
    const fs::path bin = root_ / "bin";
    fs::create_directories(bin);
    // The temporary stream closes at the end of this statement. The script must be complete and no
    // longer open for writing before it is run, or the system may refuse to execute it.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << commands << "\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
  }
  fs::path root_;
  std::string savedPath_;
};

TEST_F(OpenDocumentTest, TheURLReachesTheViewerAsOneArgument) {
  const fs::path bin = root_ / "bin";
  fs::create_directories(bin);
  const fs::path received = root_ / "received";
  // The script records its argument count and first argument under a temporary name, then renames
  // the file. The loop below looks only for the final name, so it cannot read a half-written
  // record.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '"
                                  << received.string() << ".tmp'\nmv '" << received.string()
                                  << ".tmp' '" << received.string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);

  // The blank would split an unquoted argument, and the quote, semicolon and $( ) mean something
  // to a shell. If one ran the touch, the file "pwned" would give it away.
  const std::string url = "file:///a b/it's;$(touch " + (root_ / "pwned").string() + ")#rules";
  ASSERT_NE(backend::OpenDocument(url), 0u);
  for (int i = 0; i < 500 && !fs::exists(received); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(received);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(root_ / "pwned")) << "a shell interpreted the URL";
}

// xdg-open exits 3 when it finds no browser, 4 when the browser failed.
TEST_F(OpenDocumentTest, TheViewersEndIsReportedWithItsFailureAndReaped) {
  struct Case {
    const char* commands;
    bool failed;
  };
  // A viewer ended by a signal counts as not failed, unlike one with a nonzero exit code. The
  // sleeping case ends well after OpenDocument has returned.
  for (const Case& c : {Case{"exit 0", false}, Case{"exit 3", true}, Case{"sleep 0.2; exit 4", true},
                        Case{"kill -TERM $$", false}}) {
    SCOPED_TRACE(c.commands);
    InstallViewer(c.commands);
    const backend::ViewerId viewer = backend::OpenDocument("file:///tmp/index.html");
    ASSERT_NE(viewer, 0u);
    // Even "exit 0" may be over by now, so a viewer has to count as running until its end is
    // taken.
    EXPECT_TRUE(backend::sdl::ViewersRunning());
    backend::Event ended;
    bool reported = false;
    for (int i = 0; i < 500 && !(reported = backend::sdl::TakeEndedViewer(ended)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(reported);
    EXPECT_EQ(ended.type, backend::EventType::ViewerExited);
    EXPECT_EQ(ended.viewer, viewer);
    EXPECT_EQ(ended.failed, c.failed);
    EXPECT_FALSE(backend::sdl::ViewersRunning());
    EXPECT_FALSE(backend::sdl::TakeEndedViewer(ended));
    // With WNOHANG, waitpid gives 0 for a child still running and its id for one not yet reaped.
    // Only -1 with ECHILD means no child is left, and errno is cleared so that an older value
    // cannot pass for it.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left to reap";
    EXPECT_EQ(errno, ECHILD);
  }
}

TEST_F(OpenDocumentTest, NoViewerOnThePathGivesFalse) {
  // The folder is empty and is the whole PATH, so an xdg-open installed on the machine cannot be
  // found either.
  setenv("PATH", root_.c_str(), 1);
  EXPECT_EQ(backend::OpenDocument("file:///tmp/index.html"), 0u);
  EXPECT_FALSE(backend::sdl::ViewersRunning());
}

}  // namespace
