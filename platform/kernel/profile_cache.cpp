#include "kernel/profile_cache.h"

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

std::optional<Stamp> StampOf(const std::string& path) {
  os::FileFacts facts;
  if (os::PathFacts(path, true, facts) != 0) return std::nullopt;
  return Stamp{facts.device, facts.inode, facts.size, facts.modifiedSeconds,
               facts.modifiedNanoseconds};
}

bool Refresh(const std::string& path, bool sweep) {
  const std::optional<Stamp> stamp = StampOf(path);
  if (cached && cached->path == path && cached->stamp == stamp) return !cached->missing;
  cached.reset();
  // Reading the settings is the program's start, with or without a file: the moment to clear
  // what a killed save left.
  if (sweep) RemoveStaleTemporaryFiles(FolderOf(path), "");
  int error = 0;
  std::optional<std::string> text;
  if (stamp) text = ReadWholeFile(path, error);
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
