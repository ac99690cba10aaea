// How an edit field shows its text: the margin, the horizontal scroll that keeps the caret in
// sight, where a click falls, and the painting (the selection inverted in the highlight colours
// while the field has the focus, a steady one-pixel caret).
#pragma once

#include "user/controls/edit_text.h"
#include "win/user.h"

namespace win::core {

inline constexpr int kEditMargin = 2;

struct EditState {
  EditText edit;
  int scroll = 0;  // pixels of the text hidden at the left
  bool selecting = false;  // the mouse is dragging a selection
};

// The width the text may take in the field.
int UsableWidth(HWND edit);
// The pixel offset of position `index` from the text's start.
int OffsetOf(const std::string& text, int index);
// The position nearest to a client x.
int IndexAt(const EditState& s, int x);
// Scrolls (ES_AUTOHSCROLL only) so that the caret shows.
void KeepCaretInSight(HWND edit, EditState& s);
void PaintEdit(HWND edit, const EditState& s);

}  // namespace win::core
