// WinHelp over the browser: a request becomes a file:// URL of a help page, handed to the
// backend's document viewer.
#include "backend/backend.h"
#include "backend/system.h"
#include "help/file_url.h"
#include "help/help_folder.h"
#include "help/help_topics.h"
#include "kernel/file_io.h"
#include "kernel/profile_format.h"
#include "user/windows/window_system.h"
#include "win/help.h"

namespace win {
namespace {

constexpr const char* OurHelpFile = "bemaze.hlp";
// The table of a few lines that we install; anything far larger is not ours.
constexpr std::size_t MaxKeywordTableBytes = std::size_t{1} << 20;

// The program names the file without a folder; a folder in front of it changes nothing.
bool IsOurHelpFile(LPCSTR helpFile) {
  if (helpFile == nullptr) return false;
  std::string_view name = helpFile;
  const std::size_t separator = name.find_last_of("\\/");
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  return profile::NamesEqual(name, OurHelpFile);
}

bool IsPageOf(const std::string& folder, const std::string& page) {
  if (page.find('/') != std::string::npos) return false;
  backend::os::FileFacts facts;
  return backend::os::PathFacts(folder + "/" + page, true, facts) == 0 &&
         facts.type == backend::os::FileType::Regular;
}

}  // namespace

BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, std::uintptr_t data) {
  // Nothing runs on our behalf that would need telling.
  if (command == HELP_QUIT) return TRUE;
  if (!IsOurHelpFile(helpFile)) return FALSE;
  const std::optional<std::string> folder = help::FindHelpFolder();
  if (!folder) return FALSE;
  int error = 0;
  const std::optional<std::string> table =
      kernel::ReadWholeFile(*folder + "/" + help::KeywordTableName, MaxKeywordTableBytes, error);
  if (!table) return FALSE;
  const char* keyword = command == HELP_KEY ? reinterpret_cast<const char*>(data) : nullptr;
  const std::optional<help::Topic> topic = help::TopicFor(command, keyword, *table);
  if (!topic || !IsPageOf(*folder, topic->page)) return FALSE;
  const std::string url = help::FileUrl(*folder + "/" + topic->page, topic->anchor);
  const backend::ViewerId viewer = backend::OpenDocument(url);
  if (viewer == 0) return FALSE;
  core::PostWhenViewerFails(viewer, window, WM_HELPFAILED);
  return TRUE;
}

}  // namespace win
