/*
 * Holds back message boxes while files are being saved: problems raised between BeginSaving and
 * EndSaving are queued and shown once the outermost hold has ended. A refused folder is reported
 * through the same queue. Each BeginSaving needs its EndSaving, even when it returned false, since
 * the depth has grown by then.
 */
#include "base/saving.h"

#include <vector>

#include "base/shell_state.h"
#include "win/dialog.h"
#include "win/kernel.h"
#include "win/user.h"

using namespace win;

namespace {

struct FileProblem {
  HWND owner;
  std::string text;
  bool hasCaption;
  std::string caption;
  UINT icon;
};

// Holds nest (the close saves the Hall of Fame and the settings in one hold); the problems
// wait for the outermost to end.
int savingDepth = 0;
std::vector<FileProblem> waitingProblems;

void Show(const FileProblem& problem) {
  MessageBox(problem.owner, problem.text.c_str(),
             problem.hasCaption ? problem.caption.c_str() : nullptr, problem.icon);
}

// The Windows directory's path, however long (the first call tells the room it needs); empty
// when there is none.
std::string WindowsDirectoryText() {
  const UINT room = GetWindowsDirectory(nullptr, 0);
  if (room == 0) return {};
  std::string folder(room, '\0');
  const UINT length = GetWindowsDirectory(folder.data(), room);
  // The first call counts the terminating zero and the second does not: a path of 10 characters
  // gives room 11 and length 10. A length of room or more means the path did not fit.
  if (length == 0 || length >= room) return {};
  folder.resize(length);
  return folder;
}

void TellFolderRefused(const std::string& folder, UINT why) {
  // Once the flag is set, later refusals stay silent, whichever folder they concern.
  if (shellState.saveRefusalShown) return;
  shellState.saveRefusalShown = true;
  const char* const reason = why == WD_NOTOWNED ? "it belongs to another user"
                                                : "it can be changed by other users";
  ShowFileProblem(GetFocus(), "Nothing can be saved in " + folder + ": " + reason + ".",
                  "Bemazement", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

std::string FileNameInMessages(const char* name, const OFSTRUCT& info) {
  if (info.szPathName[0] != '\0') return info.szPathName;
  const std::string folder = WindowsDirectoryText();
  return folder.empty() ? name : folder + "/" + name;
}

bool BeginSaving() {
  // Counted before a refusal is told, so that message waits in the queue too.
  ++savingDepth;
  const UINT answer = LockWindowsDirectory();
  if (answer != WD_SAFE) TellFolderRefused(WindowsDirectoryText(), answer);
  return answer == WD_SAFE;
}

// True means refused, the opposite sense of BeginSaving's answer.
bool TellIfSaveFolderRefused(const char* name) {
  char folder[OFS_MAXPATHNAME];
  const UINT answer = CheckSaveFolder(name, folder, sizeof folder);
  if (answer != WD_SAFE) TellFolderRefused(folder, answer);
  return answer != WD_SAFE;
}

void EndSaving() {
  if (savingDepth == 0) return;
  UnlockWindowsDirectory();
  if (--savingDepth > 0) return;
  std::vector<FileProblem> problems;
  // The queue is emptied before the first box appears, because a message box runs its own message
  // loop and a save started from there may queue problems while this list is being walked.
  problems.swap(waitingProblems);
  for (const FileProblem& problem : problems) Show(problem);
}

void ShowFileProblem(HWND owner, const std::string& text, const char* caption, UINT icon) {
  const FileProblem problem{owner, text, caption != nullptr, caption != nullptr ? caption : "",
                            icon};
  if (savingDepth > 0) waitingProblems.push_back(problem);
  else Show(problem);
}
