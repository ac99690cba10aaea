// The rooms of input, internal to user/windows: where a mouse event goes (mouse_input.cpp), the
// keyboard and where a key goes (key_input.cpp), typed text (typed_text.cpp); input.cpp takes the desktop's events and hands
// each entry of the queue to its room.
#pragma once

#include "user/windows/queue.h"

namespace win::core {

// remove: as for ResolveInput. False when no window takes the entry.
bool ResolveMouse(const InputEntry& entry, bool remove, MSG& out);
bool ResolveKey(const InputEntry& entry, bool remove, MSG& out);
// Typed text (typed_text.cpp): its characters enter the queue one by one, and each becomes a
// WM_CHAR to the focus.
void EnqueueTypedText(const backend::Event& event, POINT cursor);
bool ResolveTyped(const InputEntry& entry, MSG& out);

// An edit field took the keyboard focus, or lost it (text_input.cpp): the desktop hears where
// typing goes, for a keyboard it draws on the screen.
void FieldTakesTyping(HWND field);
void FieldLeavesTyping();

// Alt held without Ctrl: a key is then a system key (the menus' and the mnemonics' Alt), and a
// character it types is no typing. Ctrl+Alt stands for AltGr, which types.
bool AltWithoutCtrl(unsigned mods);

// The state of Shift, Ctrl and Alt that came with an event.
void NoteModifiers(unsigned mods);

// The window's top-level window is disabled (it owns a modal loop): it takes no input.
bool TopLevelDisabled(Window& w);

void ResetMouseInput();
void ResetKeyboardState();

}  // namespace win::core
