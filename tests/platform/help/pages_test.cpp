// The help pages themselves: every keyword and link leads to a page and an anchor that exist,
// and every page renders in a real browser.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "help/help_topics.h"
#include "kernel/profile_format.h"
#include "win/help.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = BEMAZE_TEST_HELP_DIR;
const char* const kPages[] = {"index.html", "howtoplay.html", "commands.html", "usinghelp.html"};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> IdsOf(const std::string& html) {
  std::set<std::string> ids;
  const std::regex id(R"re(\sid="([^"]+)")re");
  for (auto m = std::sregex_iterator(html.begin(), html.end(), id); m != std::sregex_iterator();
       ++m) {
    ids.insert((*m)[1]);
  }
  return ids;
}

void ExpectTargetExists(const std::string& page, const std::string& anchor,
                        const std::string& from) {
  ASSERT_TRUE(fs::is_regular_file(kFolder / page)) << page << " (from " << from << ")";
  if (!anchor.empty()) {
    EXPECT_EQ(IdsOf(Read(kFolder / page)).count(anchor), 1u)
        << page << "#" << anchor << " (from " << from << ")";
  }
}

TEST(HelpPagesTest, EveryKeywordAndTopicLeadsToAnExistingAnchor) {
  const std::string table = Read(kFolder / win::help::KeywordTableName);
  win::profile::LineReader lines(table);
  for (win::profile::ParsedLine line; lines.Next(line);) {
    if (line.kind != win::profile::LineKind::Entry) continue;
    const std::string entry(line.value);
    const std::size_t hash = entry.find('#');
    ExpectTargetExists(entry.substr(0, hash), hash == std::string::npos ? "" : entry.substr(hash + 1),
                       "keywords.ini");
  }
  for (const char* keyword : {"how to play", "command"}) {
    const auto topic = win::help::TopicFor(win::HELP_KEY, keyword, table);
    ASSERT_TRUE(topic);
    EXPECT_NE(topic->page, "index.html") << keyword << " must have a topic of its own";
  }
}

TEST(HelpPagesTest, PagesAreCompleteAndTheirLinksResolve) {
  const std::regex link(R"re(href="([^"#]*)(?:#([^"]*))?")re");
  for (const char* page : kPages) {
    const std::string html = Read(kFolder / page);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u) << page;
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos) << page;
    EXPECT_NE(html.find("<title>"), std::string::npos) << page;
    EXPECT_NE(html.find("</html>"), std::string::npos) << page;
    std::size_t idCount = 0;
    for (std::size_t at = html.find(" id=\""); at != std::string::npos; at = html.find(" id=\"", at + 1)) {
      ++idCount;
    }
    EXPECT_EQ(IdsOf(html).size(), idCount) << page << " repeats an id";
    for (auto m = std::sregex_iterator(html.begin(), html.end(), link);
         m != std::sregex_iterator(); ++m) {
      const std::string target = (*m)[1].str().empty() ? page : (*m)[1].str();
      ExpectTargetExists(target, (*m)[2], page);
    }
  }
}

// Headless Chromium draws each page into a screenshot; a page it cannot load gives none.
TEST(HelpPagesTest, EveryPageRendersInABrowser) {
  const char* chromium = nullptr;
  for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    if (access(candidate, X_OK) == 0) chromium = candidate;
  }
  if (chromium == nullptr) GTEST_SKIP() << "chromium is not installed";
  char pattern[] = "/tmp/bemaze-help-shots-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path shots = pattern;
  for (const char* page : kPages) {
    const fs::path shot = shots / (std::string(page) + ".png");
    const std::string screenshot = "--screenshot=" + shot.string();
    const std::string profile = "--user-data-dir=" + (shots / "profile").string();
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
      _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << page;
    ASSERT_TRUE(fs::exists(shot)) << page;
    EXPECT_GT(fs::file_size(shot), 10000u) << page << ": a blank page compresses to almost nothing";
    if (const char* keep = std::getenv("BEMAZE_KEEP_HELP_SHOTS")) {
      fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing);
    }
  }
  fs::remove_all(shots);
}

}  // namespace
