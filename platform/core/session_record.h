// What happened while the session ends (user/windows/session_end.cpp runs it): whether it runs,
// the files the kernel put in place or failed to, and the failures message boxes reported. Kept
// here, below both, so the kernel's saves note themselves without reaching up to the windows.
#pragma once

#include <string>
#include <vector>

namespace win::core {

struct SessionRecord {
  bool ending = false;  // from the first WM_ENDSESSION on
  std::vector<std::string> saved, notSaved;  // file names, each once, in the order written
  int reportedFailures = 0;
};

const SessionRecord& TheSessionRecord();
// The session end starts; false when it already runs (a second signal changes nothing).
bool BeginSessionRecord();
// True while the session ends: message boxes write their text to standard error instead.
bool SessionEnding();
// Outside the session end these note nothing.
void NoteFileSaved(const std::string& path);
void NoteFileNotSaved(const std::string& path);
void NoteReportedFailure();
// Back to a process whose session has not ended (tests).
void ResetSessionRecord();

}  // namespace win::core
