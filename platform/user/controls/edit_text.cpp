/*
 * Edits a text and its anchor and caret without touching a window. Moves and deletions come down
 * to Select, which clamps both positions, and ReplaceSelection, which leaves them together after
 * the insertion.
 */
#include "user/controls/edit_text.h"

#include <algorithm>

namespace win::core {

std::string EditText::Selected() const {
  return text.substr(static_cast<std::size_t>(SelectionStart()),
                     static_cast<std::size_t>(SelectionEnd() - SelectionStart()));
}

bool CanHold(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return false;
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

void Select(EditText& e, int anchor, int caret) {
  e.anchor = std::clamp(anchor, 0, e.Length());
  e.caret = std::clamp(caret, 0, e.Length());
}

void MoveCaret(EditText& e, int to, bool extend) {
  Select(e, extend ? e.anchor : to, to);
}

void ReplaceSelection(EditText& e, const std::string& insert) {
  int start = e.SelectionStart();
  e.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(e.SelectionEnd() - start),
                 insert);
  e.anchor = e.caret = start + static_cast<int>(insert.size());
}

bool DeleteBackward(EditText& e) {
  if (!e.HasSelection()) {
    if (e.caret == 0) return false;
    // Selects the character before the caret, so the shared removal works: caret 3 removes index 2
    // and ends at 2.
    e.anchor = e.caret - 1;
  }
  ReplaceSelection(e, "");
  return true;
}

bool DeleteForward(EditText& e) {
  if (!e.HasSelection()) {
    if (e.caret == e.Length()) return false;
    // The caret is now the selection's start, so it stays in place.
    e.anchor = e.caret + 1;
  }
  ReplaceSelection(e, "");
  return true;
}

}  // namespace win::core
