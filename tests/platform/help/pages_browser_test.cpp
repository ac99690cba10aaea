// Every help page renders in a real browser: headless Chromium, run as a separate program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "help_pages.h"

namespace {

namespace fs = std::filesystem;

// Headless Chromium draws each page into a screenshot; a page it cannot load gives none.
TEST(HelpPagesTest, EveryPageRendersInABrowser) {
  const char* chromium = nullptr;
  for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    // There is no break, so the later candidate wins when both can be run.
    if (access(candidate, X_OK) == 0) chromium = candidate;
  }
  if (chromium == nullptr) GTEST_SKIP() << "chromium is not installed";
  char pattern[] = "/tmp/bemaze-help-shots-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path shots = pattern;
  for (const char* page : kPages) {
    const fs::path shot = shots / (std::string(page) + ".png");
    const std::string screenshot = "--screenshot=" + shot.string();
    // A separate profile keeps the run away from the user's own browser settings, and it goes when
    // the folder is removed.
    const std::string profile = "--user-data-dir=" + (shots / "profile").string();
    // A file URL needs an absolute path; canonical gives one and throws if the page is missing.
    const std::string url = "file://" + fs::canonical(kFolder / page).string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const char* argv[] = {chromium, "--headless", "--no-sandbox", "--disable-gpu",
                            "--disable-background-networking", "--disable-component-update",
                            "--disable-sync", "--no-first-run", profile.c_str(),
                            "--window-size=800,600", screenshot.c_str(), url.c_str(), nullptr};
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      execv(chromium, const_cast<char* const*>(argv));
      // Reached only if execv failed. _exit skips the exit handlers and buffered output copied
      // from the test process, and 127 fails the parent's status check.
      _exit(127);
    }
    int status = 0;
    // Waiting here runs the browsers one at a time, which lets the pages share one profile folder.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << page;
    ASSERT_TRUE(fs::exists(shot)) << page;
    EXPECT_GT(fs::file_size(shot), 10000u) << page << ": a blank page compresses to almost nothing";
    // The named folder must exist already, as copy_file does not create it.
    if (const char* keep = std::getenv("BEMAZE_KEEP_HELP_SHOTS")) {
      fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing);
    }
  }
  fs::remove_all(shots);
}

}  // namespace
