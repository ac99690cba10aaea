#include "help/help_topics.h"

#include "kernel/profile_format.h"
#include "win/help.h"

namespace win::help {
namespace {

std::optional<Topic> Lookup(std::string_view table, std::string_view section,
                            std::string_view key) {
  const std::optional<std::string> entry = profile::FindValue(table, section, key);
  if (!entry || entry->empty()) return std::nullopt;
  const std::size_t hash = entry->find('#');
  Topic topic;
  topic.page = entry->substr(0, hash);
  if (hash != std::string::npos) topic.anchor = entry->substr(hash + 1);
  if (topic.page.empty()) return std::nullopt;
  return topic;
}

}  // namespace

std::optional<Topic> TopicFor(unsigned command, const char* keyword,
                              std::string_view keywordTable) {
  switch (command) {
    case HELP_INDEX:
    case HELP_CONTEXT:  // the pages carry no context numbers: the index leads everywhere
      return Lookup(keywordTable, "Topics", "Index");
    case HELP_HELPONHELP:
      return Lookup(keywordTable, "Topics", "HelpOnHelp");
    case HELP_KEY: {
      // An unknown keyword lands on the index, where the viewer's search would have started.
      std::optional<Topic> topic;
      if (keyword != nullptr) topic = Lookup(keywordTable, "Keywords", keyword);
      return topic ? topic : Lookup(keywordTable, "Topics", "Index");
    }
    default:
      return std::nullopt;
  }
}

}  // namespace win::help
