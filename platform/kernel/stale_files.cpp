// Temporary files left by a save that was killed between writing and renaming.
#include <string_view>
#include <vector>

#include "kernel/file_io.h"
#include "kernel/folder_trust.h"

namespace win::kernel {
namespace {

namespace os = backend::os;

// Older than any save takes, so a file of this age belongs to no save still under way.
constexpr std::int64_t StaleAfterSeconds = 10;
constexpr std::size_t UniqueLength = 6;

bool IsUniqueCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// ".NAME.XXXXXX" as BeginReplace makes them, for the given NAME or, when it is empty, any.
bool IsOurTemporaryName(std::string_view entry, std::string_view name) {
  if (entry.size() < 1 + 1 + 1 + UniqueLength || entry.front() != '.') return false;
  const std::string_view unique = entry.substr(entry.size() - UniqueLength);
  for (const char c : unique)
    if (!IsUniqueCharacter(c)) return false;
  const std::string_view middle = entry.substr(1, entry.size() - 1 - UniqueLength);
  if (middle.size() < 2 || middle.back() != '.') return false;
  return name.empty() || middle.substr(0, middle.size() - 1) == name;
}

}  // namespace

void RemoveStaleTemporaryFiles(const std::string& folder, const std::string& name) {
  // Names in a folder others may change are theirs to make: nothing there is touched.
  if (TrustOfFolder(folder) != FolderTrust::UsersOwn) return;
  std::vector<std::string> entries;
  if (os::ListFolder(folder, entries) != 0) return;
  const std::int64_t now = os::WallClockSeconds();
  for (const std::string& entry : entries) {
    if (!IsOurTemporaryName(entry, name)) continue;
    const std::string path = folder + "/" + entry;
    os::FileFacts facts;
    if (os::PathFacts(path, false, facts) != 0) continue;
    if (facts.type != os::FileType::Regular || facts.owner != os::EffectiveUserId()) continue;
    if (now - facts.modifiedSeconds < StaleAfterSeconds) continue;
    os::RemoveFile(path);
  }
}

}  // namespace win::kernel
