// The desktop's OpenDocument with a stand-in xdg-open first on PATH: the URL must arrive as
// one argument, untouched by any shell.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "backend/backend.h"

namespace {

namespace fs = std::filesystem;

class OpenDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/bemaze-open-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    // PATH belongs to the whole process, so its value is copied here before a test replaces it,
    // and TearDown puts it back.
    savedPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(root_);
  }
  fs::path root_;
  std::string savedPath_;
};

TEST_F(OpenDocumentTest, TheURLReachesTheViewerAsOneArgument) {
  const fs::path bin = root_ / "bin";
  fs::create_directories(bin);
  const fs::path received = root_ / "received";
  // The script writes the argument count and the first argument under a temporary name, then
  // renames the file, so the wait below cannot see it half written.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '"
                                  << received.string() << ".tmp'\nmv '" << received.string()
                                  << ".tmp' '" << received.string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  // The script needs the system folders to find mv.
  setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);

  const std::string url = "file:///a b/it's;$(touch " + (root_ / "pwned").string() + ")#rules";
  ASSERT_TRUE(backend::OpenDocument(url));
  // The viewer may still be running when OpenDocument returns, so the test waits up to 500 * 10 ms
  // = 5 seconds. If no file appears, the text read is empty and the comparison fails.
  for (int i = 0; i < 500 && !fs::exists(received); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(received);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(root_ / "pwned")) << "a shell interpreted the URL";
}

TEST_F(OpenDocumentTest, NoViewerOnThePathGivesFalse) {
  // The folder is empty, so no xdg-open can be found.
  setenv("PATH", root_.c_str(), 1);
  EXPECT_FALSE(backend::OpenDocument("file:///tmp/index.html"));
}

}  // namespace
