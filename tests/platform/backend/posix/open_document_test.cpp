// The system seam's OpenDocument with a stand-in xdg-open first on PATH: the URL must arrive as
// one argument, untouched by any shell, with no descriptor of ours but the standard three; the
// viewer's end is reported with its failure, and the viewer is reaped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

#include "backend/system.h"

namespace {

namespace fs = std::filesystem;
namespace os = backend::os;

// /proc/<process>/fd: the folder ls reads the listing through.
bool IsADescriptorFolder(const std::string& path) {
  const std::string head = "/proc/", tail = "/fd";
  if (path.size() <= head.size() + tail.size() || !path.starts_with(head) || !path.ends_with(tail))
    return false;
  const std::string process = path.substr(head.size(), path.size() - head.size() - tail.size());
  return std::all_of(process.begin(), process.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class OpenDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/bemaze-open-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    savedPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  }
  void TearDown() override {
    os::EndedViewer ended;  // no test leaves a viewer to the next
    for (int i = 0; i < 500 && os::ViewersRunning(); ++i)
      if (!os::TakeEndedViewer(ended)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(root_);
  }
  // An xdg-open that runs the shell commands given.
  void InstallViewer(const std::string& commands) {
    const fs::path bin = root_ / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << commands << "\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
  }
  // An xdg-open whose commands write `received`, which then appears whole.
  fs::path InstallRecordingViewer(const std::string& commands) {
    const fs::path received = root_ / "received";
    InstallViewer("{ " + commands + "; } > '" + received.string() + ".tmp'\nmv '" + received.string() +
                  ".tmp' '" + received.string() + "'");
    return received;
  }
  std::string WaitForText(const fs::path& file) {
    for (int i = 0; i < 500 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root_;
  std::string savedPath_;
};

TEST_F(OpenDocumentTest, TheURLReachesTheViewerAsOneArgument) {
  const fs::path received = InstallRecordingViewer("printf '%s\\n' \"$#\" \"$1\"");
  const std::string url = "file:///a b/it's;$(touch " + (root_ / "pwned").string() + ")#rules";
  ASSERT_NE(os::OpenDocument(url), 0u);
  EXPECT_EQ(WaitForText(received), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(root_ / "pwned")) << "a shell interpreted the URL";
}

// A descriptor left open without close-on-exec, by us or by whoever started us, stays ours.
TEST_F(OpenDocumentTest, TheViewerHasOnlyTheStandardDescriptors) {
  const int spare = open("/dev/null", O_RDONLY);
  ASSERT_GT(spare, STDERR_FILENO);
  // ls lists its own descriptors; the one it reads the listing through is its own.
  const fs::path received = InstallRecordingViewer("ls -l /proc/self/fd/");
  ASSERT_NE(os::OpenDocument("file:///tmp/index.html"), 0u);
  const std::string listing = WaitForText(received);
  close(spare);
  // Each entry is a line "... <descriptor> -> <target>".
  std::set<std::string> descriptors;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos) continue;
    const std::size_t name = line.rfind(' ', arrow - 1) + 1;
    if (!IsADescriptorFolder(line.substr(arrow + 4)))
      descriptors.insert(line.substr(name, arrow - name));
  }
  EXPECT_EQ(descriptors, (std::set<std::string>{"0", "1", "2"})) << listing;
  EXPECT_NE(listing.find(" 0 -> /dev/null"), std::string::npos) << listing;
}

// xdg-open exits 3 when it finds no browser, 4 when the browser failed.
TEST_F(OpenDocumentTest, TheViewersEndIsReportedWithItsFailureAndReaped) {
  struct Case {
    const char* commands;
    bool failed;
  };
  for (const Case& c : {Case{"exit 0", false}, Case{"exit 3", true}, Case{"sleep 0.2; exit 4", true},
                        Case{"kill -TERM $$", false}}) {
    SCOPED_TRACE(c.commands);
    InstallViewer(c.commands);
    const os::ViewerId viewer = os::OpenDocument("file:///tmp/index.html");
    ASSERT_NE(viewer, 0u);
    EXPECT_TRUE(os::ViewersRunning());
    os::EndedViewer ended;
    bool reported = false;
    for (int i = 0; i < 500 && !(reported = os::TakeEndedViewer(ended)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(reported);
    EXPECT_EQ(ended.viewer, viewer);
    EXPECT_EQ(ended.failed, c.failed);
    EXPECT_FALSE(os::ViewersRunning());
    EXPECT_FALSE(os::TakeEndedViewer(ended));
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left to reap";
    EXPECT_EQ(errno, ECHILD);
  }
}

TEST_F(OpenDocumentTest, NoViewerOnThePathGivesFalse) {
  setenv("PATH", root_.c_str(), 1);
  EXPECT_EQ(os::OpenDocument("file:///tmp/index.html"), 0u);
  EXPECT_FALSE(os::ViewersRunning());
}

}  // namespace
