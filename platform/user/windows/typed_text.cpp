// Typed text: what the desktop says a key typed (UTF-8) becomes the characters the program takes,
// in Windows-1252, one queue entry and one WM_CHAR each, in order with the rest of the input.
#include "text/cp1252.h"
#include "user/windows/input.h"

namespace win::core {

void EnqueueTypedText(const backend::Event& e, POINT cursor) {
  // With Alt held (not AltGr) the key is the menus' or a mnemonic's: TranslateMessage makes its
  // WM_SYSCHAR from the key itself, and an edit field must not get the letter as well.
  if (AltWithoutCtrl(e.mods)) return;
  for (char32_t c : Utf8ToCp1252Characters(e.text)) {
    // The characters of Enter, Tab, Backspace and Esc come from their keys (TranslateMessage).
    if (c < 0x20 || c == 0x7F) continue;
    EnqueueInput(e, cursor, c);
  }
}

bool ResolveTyped(const InputEntry& entry, MSG& out) {
  HWND target = GetFocus();
  Window* w = FindWindow(target);
  if (w == nullptr || TopLevelDisabled(*w)) return false;
  // Beyond the basic plane only the fact counts that the code page cannot hold it.
  const WPARAM typed = entry.typed <= 0xFFFF ? static_cast<WPARAM>(entry.typed) : WPARAM{0xFFFD};
  out = MSG{target, WM_CHAR, typed, 1, entry.time, entry.cursor};
  return true;
}

}  // namespace win::core
