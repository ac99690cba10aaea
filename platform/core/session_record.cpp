/*
 * Keeps one record for the process of how the end of the session went. BeginSessionRecord must
 * come first: until then the Note functions drop what they are told. Saved and failed files go
 * through Note, which keeps a name in one list at most.
 */
#include "core/session_record.h"

#include <algorithm>

namespace win::core {
namespace {

SessionRecord& Record() {
  static SessionRecord record;
  return record;
}

// Drops the folders, so files of the same name in different folders share one entry.
std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Forget(std::vector<std::string>& names, const std::string& name) {
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
}

// A file written again after a failure counts as saved, and the other way round.
void Note(std::vector<std::string>& into, std::vector<std::string>& other, const std::string& path) {
  if (!Record().ending) return;
  const std::string name = FileName(path);
  Forget(other, name);
  // A name already in the list keeps its first place.
  if (std::find(into.begin(), into.end(), name) == into.end()) into.push_back(name);
}

}  // namespace

const SessionRecord& TheSessionRecord() { return Record(); }

bool BeginSessionRecord() {
  // The lists and the count gathered so far are left alone.
  if (Record().ending) return false;
  Record().ending = true;
  return true;
}

bool SessionEnding() { return Record().ending; }

void NoteFileSaved(const std::string& path) { Note(Record().saved, Record().notSaved, path); }

void NoteFileNotSaved(const std::string& path) { Note(Record().notSaved, Record().saved, path); }

void NoteReportedFailure() {
  if (Record().ending) ++Record().reportedFailures;
}

void ResetSessionRecord() { Record() = SessionRecord{}; }

}  // namespace win::core
