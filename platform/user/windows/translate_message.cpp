// TranslateMessage: the characters of keys that type none by themselves on the desktop.
#include "user/windows/queue.h"

namespace win {

// Puts the character at the front of the queue, so that it is taken before input that came after
// the key. FALSE means no character was made; ordinary text arrives through EnqueueTypedText
// instead.
BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return FALSE;
  WPARAM key = msg->wParam;
  bool letter = key >= 'A' && key <= 'Z';
  bool digit = key >= '0' && key <= '9';
  bool ctrl = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;  // not AltGr
  bool shift = GetKeyState(VK_SHIFT) < 0;
  WPARAM character = 0;
  UINT message = WM_CHAR;
  if (msg->message == WM_KEYDOWN) {
    switch (key) {
      case VK_RETURN: character = 13; break;
      case VK_ESCAPE: character = 27; break;
      case VK_BACK: character = 8; break;
      case VK_TAB: character = 9; break;
      default:
        // Ctrl+A to Ctrl+Z give 1 to 26: for C, 'C' - 'A' + 1 is 3.
        if (letter && ctrl) character = static_cast<WPARAM>(key - 'A' + 1);
        break;
    }
  } else if (msg->message == WM_SYSKEYDOWN && (letter || digit) && (msg->lParam & (1 << 29))) {
    message = WM_SYSCHAR;  // Alt+letter: the menus' mnemonics
    // Key codes of letters are the capitals, so F becomes 'f' unless Shift is down; digits pass as
    // they are.
    character = letter && !shift ? static_cast<WPARAM>(key - 'A' + 'a') : key;
  }
  if (character == 0) return FALSE;
  core::PushFront(MSG{msg->hwnd, message, character, msg->lParam, msg->time, msg->pt});
  return TRUE;
}

}  // namespace win
