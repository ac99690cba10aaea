// The message queue's parts, internal to user/: input entering the queue, timers becoming
// messages.
#pragma once

#include "user/windows/window_system.h"

namespace win::core {

// Input from the desktop (mouse, keys, typed text, close requests) waits in the queue as it
// came; which window it reaches is decided when it is taken out.
struct InputEntry {
  backend::Event event;
  DWORD time = 0;
  POINT cursor{};  // screen coordinates
  // Of typed text, one character: Windows-1252, or its Unicode value (above 0xFF) where the
  // code page has none, for the field to refuse.
  char32_t typed = 0;
};
void EnqueueInput(const backend::Event& event, POINT cursor, char32_t typed = 0);
// A message that must come out next (the characters of TranslateMessage).
void PushFront(const MSG& msg);
// Everything the desktop reports: input goes to the queue, the rest takes effect at once.
void HandleDesktopEvent(const backend::Event& event);
// The message an input entry becomes now; false when no window takes it (it is dropped).
// remove: it is being taken from the queue, so its side effects happen (activation by a click,
// the cursor shape, the key state, the menu bar's clicks).
bool ResolveInput(const InputEntry& entry, bool remove, MSG& out);
POINT CursorPosition();

// -1 when no timer runs, else the milliseconds until the next is due (0: now).
int MillisecondsToNextTimer();
// The WM_TIMER of the timer due first; remove: it counts as delivered (the periods that
// passed fold into this one).
bool TakeDueTimer(MSG& out, bool remove);

}  // namespace win::core
