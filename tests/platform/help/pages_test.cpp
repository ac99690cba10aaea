// The help pages themselves: every keyword and link leads to a page and an anchor that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "help/help_topics.h"
#include "help_pages.h"
#include "kernel/profile_format.h"
#include "win/help.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> IdsOf(const std::string& html) {
  std::set<std::string> ids;
  // The leading blank keeps out attributes that merely end in id, such as data-id.
  const std::regex id(R"re(\sid="([^"]+)")re");
  for (auto m = std::sregex_iterator(html.begin(), html.end(), id); m != std::sregex_iterator();
       ++m) {
    ids.insert((*m)[1]);
  }
  return ids;
}

// Returns void because a failing ASSERT_TRUE returns from the function it stands in; the caller
// then goes on to its next link.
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
    // An entry "page.html#anchor" is cut at the hash; without one, substr(0, npos) takes the whole
    // entry as the page and the anchor is empty.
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
  // Group 1 is the page and group 2 the anchor; either may be empty.
  const std::regex link(R"re(href="([^"#]*)(?:#([^"]*))?")re");
  for (const char* page : kPages) {
    const std::string html = Read(kFolder / page);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u) << page;
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos) << page;
    EXPECT_NE(html.find("<title>"), std::string::npos) << page;
    EXPECT_NE(html.find("</html>"), std::string::npos) << page;
    std::size_t idCount = 0;
    // Counts the repeats that the set drops: ids a, b and a give 3 here but 2 in the set.
    for (std::size_t at = html.find(" id=\""); at != std::string::npos; at = html.find(" id=\"", at + 1)) {
      ++idCount;
    }
    EXPECT_EQ(IdsOf(html).size(), idCount) << page << " repeats an id";
    for (auto m = std::sregex_iterator(html.begin(), html.end(), link);
         m != std::sregex_iterator(); ++m) {
      // A link such as "#rules" has no page part and points into the page that holds it. Other
      // targets are looked up as files in the help folder, so a web address fails.
      const std::string target = (*m)[1].str().empty() ? page : (*m)[1].str();
      ExpectTargetExists(target, (*m)[2], page);
    }
  }
}

}  // namespace
