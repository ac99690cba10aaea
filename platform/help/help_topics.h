// What each help request shows: a page of the help folder and an anchor in it. The keywords
// come from the folder's keywords.ini, so the pages and their table change together.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win::help {

inline constexpr const char* KeywordTableName = "keywords.ini";

struct Topic {
  std::string page;    // a file name in the help folder
  std::string anchor;  // without "#"; may be empty
};

// keywordTable: the text of keywords.ini ([Topics] Index, HelpOnHelp; [Keywords] keyword=page
// with an optional "#anchor"). keyword is used only by HELP_KEY. Nothing for a command that
// shows no page or a table that lacks the entry.
std::optional<Topic> TopicFor(unsigned command, const char* keyword, std::string_view keywordTable);

}  // namespace win::help
