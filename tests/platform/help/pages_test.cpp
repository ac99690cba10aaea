// The help pages themselves: every keyword and link leads to a page and an anchor that exist.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "help/help_topics.h"
#include "help_pages.h"
#include "kernel/profile_format.h"
#include "win/help.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line breaks as they are, which the exact comparison of a page's opening needs.
// A file that cannot be opened reads as an empty string, so a missing page fails at that
// comparison.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The values of the attributes called `name`, in order: what follows each `name="` after a
// space or line break, up to the next quote.
std::vector<std::string> AttributeValues(const std::string& html, const std::string& name) {
  std::vector<std::string> values;
  const std::string opening = name + "=\"";
  for (std::size_t at = html.find(opening); at != std::string::npos; at = html.find(opening, at + 1)) {
    // Without this check "id" would also match the end of a longer name, as in data-id="x".
    // Testing for position 0 first keeps the look back inside the string.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(html[at - 1]))) continue;
    const std::size_t start = at + opening.size();
    const std::size_t end = html.find('"', start);
    if (end == std::string::npos) break;
    values.push_back(html.substr(start, end - start));
  }
  return values;
}

// Repeated ids collapse into one and empty ones are dropped, so the set is smaller than the number
// of id attributes when a page has either.
std::set<std::string> IdsOf(const std::string& html) {
  std::set<std::string> ids;
  for (const std::string& id : AttributeValues(html, "id"))
    if (!id.empty()) ids.insert(id);
  return ids;
}

void ExpectTargetExists(const std::string& page, const std::string& anchor,
                        const std::string& from) {
  // The assertion leaves only this helper, so the caller goes on to check its remaining targets.
  // An empty page name fails here too, because it names the folder itself.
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
    // "a.html#b" splits into page "a.html" and anchor "b". Without a "#", substr up to npos takes
    // the whole entry as the page, and only the page has to exist.
    const std::size_t hash = entry.find('#');
    ExpectTargetExists(entry.substr(0, hash), hash == std::string::npos ? "" : entry.substr(hash + 1),
                       "keywords.ini");
  }
  // These go through the lookup itself, against the real table, where the loop above only checks
  // where the entries point.
  for (const char* keyword : {"how to play", "command"}) {
    const auto topic = win::help::TopicFor(win::HELP_KEY, keyword, table);
    ASSERT_TRUE(topic);
    EXPECT_NE(topic->page, "index.html") << keyword << " must have a topic of its own";
  }
}

TEST(HelpPagesTest, PagesAreCompleteAndTheirLinksResolve) {
  for (const char* page : kPages) {
    const std::string html = Read(kFolder / page);
    // Searching backwards from position 0 can match only at the start, so this means "begins
    // with".
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u) << page;
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos) << page;
    EXPECT_NE(html.find("<title>"), std::string::npos) << page;
    EXPECT_NE(html.find("</html>"), std::string::npos) << page;
    std::size_t idCount = 0;
    for (std::size_t at = html.find(" id=\""); at != std::string::npos; at = html.find(" id=\"", at + 1)) {
      ++idCount;
    }
    // Two attributes id="top" count as 2 but leave one id in the set. An empty id makes the
    // numbers differ as well.
    EXPECT_EQ(IdsOf(html).size(), idCount) << page << " repeats an id";
    for (const std::string& link : AttributeValues(html, "href")) {
      const std::size_t hash = link.find('#');
      const std::string file = link.substr(0, hash);
      // A link such as "#rules" has no file part and points into the page that holds it. The rest
      // are taken as files in the help folder, so a web address would fail here.
      const std::string target = file.empty() ? page : file;
      ExpectTargetExists(target, hash == std::string::npos ? "" : link.substr(hash + 1), page);
    }
  }
}

}  // namespace
