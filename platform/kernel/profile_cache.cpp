#include "kernel/profile_cache.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "backend/system.h"
#include "kernel/file_io.h"
#include "kernel/paths.h"
#include "kernel/profile_format.h"

namespace win::kernel {
namespace {

namespace os = backend::os;

// What tells a changed file from the one kept.
struct Stamp {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t seconds = 0, nanoseconds = 0;
  bool operator==(const Stamp&) const = default;
};

struct CachedProfile {
  std::string path;
  std::optional<Stamp> stamp;  // none: there was no file
  bool missing = false;        // nothing readable there (it reads as missing)
  std::string text;
  // The section asked for last and where its body lies in the text.
  std::string section;
  std::optional<std::string_view> body;
  bool bodyKnown = false;
};
std::optional<CachedProfile> cached;

// The file that could not be read and why, as last said: the same again is not said again.
struct Unreadable {
  std::string path;
  std::optional<Stamp> stamp;
  int error = 0;
  bool operator==(const Unreadable&) const = default;
};
std::optional<Unreadable> lastSaid;

std::optional<Stamp> StampOf(const std::string& path, int& error) {
  os::FileFacts facts;
  if ((error = os::PathFacts(path, true, facts)) != 0) return std::nullopt;
  return Stamp{facts.device, facts.inode, facts.size, facts.modifiedSeconds,
               facts.modifiedNanoseconds};
}

std::string Reason(int error) {
  if (error == LargerThanTheLimit)
    return "larger than " + std::to_string(MaxProfileFileBytes >> 20) + " MiB";
  if (error == NotARegularFile) return "not a regular file";
  return std::strerror(error);
}

// Defaults in place of what the player set, and a save that will fail or replace the file:
// whoever started the program hears of it at once, not at the end.
void SayUnreadable(const Unreadable& unreadable) {
  if (lastSaid == unreadable) return;
  lastSaid = unreadable;
  std::string line = "cannot read " + unreadable.path + " (" + Reason(unreadable.error) +
                     "); the default settings are used";
  if (unreadable.error == LargerThanTheLimit)
    line += ", and a save of changed settings replaces it with a file of those alone";
  os::WriteDiagnostic(line);
}

bool Refresh(const std::string& path, bool sweep) {
  int error = 0;
  const std::optional<Stamp> stamp = StampOf(path, error);
  if (cached && cached->path == path && cached->stamp == stamp) return !cached->missing;
  cached.reset();
  // Reading the settings is the program's start, with or without a file: the moment to clear
  // what a killed save left.
  if (sweep) RemoveStaleTemporaryFiles(FolderOf(path), "");
  std::optional<std::string> text;
  if (stamp) text = ReadWholeFile(path, MaxProfileFileBytes, error);
  if (!text && error != ENOENT) SayUnreadable({path, stamp, error});
  cached.emplace();
  cached->path = path;
  cached->stamp = stamp;
  cached->missing = !text;
  if (text) cached->text = std::move(*text);
  return !cached->missing;
}

}  // namespace

std::optional<std::string_view> CachedSectionBody(const std::string& path,
                                                  std::string_view section, bool sweep) {
  if (!Refresh(path, sweep)) return std::nullopt;
  if (!cached->bodyKnown || !profile::NamesEqual(cached->section, section)) {
    cached->section = std::string(section);
    cached->body = profile::SectionBody(cached->text, section);
    cached->bodyKnown = true;
  }
  return cached->body;
}

void ForgetCachedProfile() { cached.reset(); }

}  // namespace win::kernel
