#include "user/windows/session_end.h"

#include <string>
#include <vector>

#include "backend/system.h"
#include "core/session_record.h"
#include "user/windows/window_system.h"

namespace win::core {
namespace {

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

bool SavedEverything(const SessionRecord& r) {
  return r.notSaved.empty() && r.reportedFailures == 0;
}

// "saved BOARD4.HOF and Bemaze.ini", "could not save BOARD6.HOF", "nothing needed saving".
std::string WhatWasSaved(const SessionRecord& r) {
  std::vector<std::string> parts;
  if (!r.saved.empty()) parts.push_back("saved " + Listed(r.saved));
  if (!r.notSaved.empty())
    parts.push_back("could not save " + Listed(r.notSaved));
  else if (r.reportedFailures > 0)
    parts.push_back("a save failed (see above)");
  if (parts.empty()) return "nothing needed saving";
  std::string text = parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) text += "; " + parts[i];
  return text;
}

// Topmost first: a dialog takes what it holds before the window it belongs to saves.
void SendEndSession() {
  const std::vector<HWND> windows = TopLevelOrder();
  for (HWND window : windows)
    if (FindWindow(window) != nullptr) SendMessage(window, WM_ENDSESSION, TRUE, 0);
}

void EndSession(const std::string& how, int exitCodeWhenSaved) {
  if (!BeginSessionRecord()) return;
  SendEndSession();
  const SessionRecord& r = TheSessionRecord();
  backend::os::WriteDiagnostic(how + "; " + WhatWasSaved(r));
  const int exitCode = SavedEverything(r) ? exitCodeWhenSaved : 1;
  backend::EndProcess(exitCode);
  // Only where the process goes on (tests): the loops unwind as after the quit message.
  PostQuitMessage(exitCode);
}

}  // namespace

void EndSessionBySignal(int signal) {
  if (signal != 0) EndSession("ended by " + backend::os::SignalName(signal), 0);
}

void EndSessionWithoutDisplay() { EndSession("ended: the display went away", 1); }

// Every top-level window is asked, topmost first, until one answers that the end would lose
// something.
bool SessionMayEnd() {
  const std::vector<HWND> windows = TopLevelOrder();
  for (HWND window : windows)
    if (FindWindow(window) != nullptr && SendMessage(window, WM_QUERYENDSESSION, 0, 0) == FALSE)
      return false;
  return true;
}

void ListenForSessionEnd() {
  backend::OnDesktopLost(EndSessionWithoutDisplay);
  backend::OnEndQuery(SessionMayEnd);
}

}  // namespace win::core

namespace win {

BOOL SessionEndsWithoutNotice() { return backend::EndsWithoutNotice() ? TRUE : FALSE; }

}  // namespace win
