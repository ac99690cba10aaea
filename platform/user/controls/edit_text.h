// The text of a single-line edit field and its selection, edited as the keys and the mouse ask.
// No windows here: the edit control (edit.cpp) decides what is allowed and draws it.
#pragma once

#include <string>

namespace win::core {

inline constexpr int kMostEditText = 30000;

struct EditText {
  std::string text;  // Windows-1252
  int anchor = 0;    // the selection runs from the anchor to the caret
  int caret = 0;
  int limit = kMostEditText;

  int Length() const { return static_cast<int>(text.size()); }
  int SelectionStart() const { return anchor < caret ? anchor : caret; }
  int SelectionEnd() const { return anchor < caret ? caret : anchor; }
  bool HasSelection() const { return anchor != caret; }
  std::string Selected() const;
};

// A character a field may hold: printable Windows-1252 (the code page's holes refused).
bool CanHold(unsigned char c);
// Positions are clamped to the text.
void Select(EditText& e, int anchor, int caret);
// extend: the anchor stays (Shift held); otherwise the selection collapses at `to`.
void MoveCaret(EditText& e, int to, bool extend);
// Replaces the selection (which may be empty) with `insert`; the caret follows it.
void ReplaceSelection(EditText& e, const std::string& insert);
// The selection, or else the character before (Backspace) or after (Delete) the caret. false
// when there was nothing to delete.
bool DeleteBackward(EditText& e);
bool DeleteForward(EditText& e);

}  // namespace win::core
