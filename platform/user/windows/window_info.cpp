// What the program can ask about a window, and its text, ids and extra bytes.
#include <algorithm>
#include <cstring>

#include "user/windows/window_system.h"

namespace win::core {
namespace {

// True when `size` bytes from `index` lie within the window's extra bytes. With 4 extra bytes a
// WORD fits at 2 (2 + 2 = 4) but not at 3. Negative indexes are refused before the cast could make
// them huge.
bool ExtraRange(const Window& w, int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) + size <= w.extra.size();
}

// The list the window is ordered in: its parent's children, or all top-level windows. Null when a
// child's parent no longer exists.
const std::vector<HWND>* SiblingsOf(const Window& w) {
  if (!IsChildWindow(w)) return &TopLevelOrder();
  Window* parent = FindWindow(w.parent);
  return parent ? &parent->children : nullptr;
}

}  // namespace
}  // namespace win::core

namespace win {
using namespace core;

BOOL IsWindow(HWND window) { return FindWindow(window) != nullptr ? TRUE : FALSE; }

// For a window that is not a child this is its owner, which may be null.
HWND GetParent(HWND window) {
  Window* w = FindWindow(window);
  if (w == nullptr) return HWND();
  return IsChildWindow(*w) ? w->parent : w->owner;
}

// Counts descendants at any depth, but a window is not its own child.
BOOL IsChild(HWND parent, HWND window) {
  Window* p = FindWindow(parent);
  return p != nullptr && window != parent && IsInSubtree(*p, window) ? TRUE : FALSE;
}

HWND GetWindow(HWND window, UINT relation) {
  Window* w = FindWindow(window);
  if (w == nullptr) return HWND();
  // Owner and first child are answered before the siblings are looked up, as neither depends on
  // them.
  if (relation == GW_OWNER) return IsChildWindow(*w) ? HWND() : w->owner;
  if (relation == GW_CHILD) return w->children.empty() ? HWND() : w->children.front();
  const std::vector<HWND>* siblings = SiblingsOf(*w);
  if (siblings == nullptr || siblings->empty()) return HWND();
  // The search can miss, so next and previous both check for the end before stepping; at either
  // edge of the list the answer is a null handle.
  auto at = std::find(siblings->begin(), siblings->end(), window);
  switch (relation) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    case GW_HWNDNEXT: return (at == siblings->end() || at + 1 == siblings->end()) ? HWND() : *(at + 1);
    case GW_HWNDPREV: return (at == siblings->begin() || at == siblings->end()) ? HWND() : *(at - 1);
    default: return HWND();
  }
}

// Searches direct children only, and the first in their order wins if two share an id.
HWND GetDlgItem(HWND dialog, int id) {
  Window* w = FindWindow(dialog);
  if (w == nullptr) return HWND();
  for (HWND h : w->children)
    if (Window* c = FindWindow(h); c && static_cast<int>(c->id) == id) return h;
  return HWND();
}

int GetDlgCtrlID(HWND window) {
  Window* w = FindWindow(window);
  return w != nullptr && IsChildWindow(*w) ? static_cast<int>(w->id) : 0;
}

// The text goes through the window's own procedure, whose answer to WM_SETTEXT decides the result.
BOOL SetWindowText(HWND window, LPCSTR text) {
  if (FindWindow(window) == nullptr) return FALSE;
  return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowText(HWND window, LPSTR buffer, int size) {
  if (FindWindow(window) == nullptr || buffer == nullptr || size <= 0) return 0;
  // Emptied first, so the caller has a valid string even if the window's procedure writes nothing.
  buffer[0] = '\0';
  // The capacity passed on is at most 65535: a size of 70000 is cut to that.
  WPARAM capacity = static_cast<WPARAM>(std::min(size, 0xFFFF));
  return SendMessage(window, WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(buffer));
}

int GetWindowTextLength(HWND window) {
  if (FindWindow(window) == nullptr) return 0;
  return SendMessage(window, WM_GETTEXTLENGTH, 0, 0);
}

LONG GetWindowLong(HWND window, int index) {
  Window* w = FindWindow(window);
  if (w == nullptr) return 0;
  // The style is asked for by a special index and has to be handled before the range check on the
  // extra bytes.
  if (index == GWL_STYLE) return static_cast<LONG>(w->style);
  if (!ExtraRange(*w, index, sizeof(LONG))) return 0;
  LONG value = 0;
  // Copied bytewise, since an index need not be aligned for a LONG.
  std::memcpy(&value, w->extra.data() + index, sizeof value);
  return value;
}

// Returns the value from before the change. An index outside the extra bytes changes nothing and
// gives 0, which a stored 0 gives as well.
LONG SetWindowLong(HWND window, int index, LONG value) {
  Window* w = FindWindow(window);
  if (w == nullptr) return 0;
  LONG previous = GetWindowLong(window, index);
  if (index == GWL_STYLE) {
    // Only the stored style changes here; nothing is shown, hidden, moved or redrawn by this call.
    w->style = static_cast<DWORD>(value);
  } else if (ExtraRange(*w, index, sizeof(LONG))) {
    std::memcpy(w->extra.data() + index, &value, sizeof value);
  }
  return previous;
}

WORD GetWindowWord(HWND window, int index) {
  Window* w = FindWindow(window);
  if (w == nullptr || !ExtraRange(*w, index, sizeof(WORD))) return 0;
  WORD value = 0;
  std::memcpy(&value, w->extra.data() + index, sizeof value);
  return value;
}

// Works on the extra bytes only; unlike SetWindowLong it has no index for the style.
WORD SetWindowWord(HWND window, int index, WORD value) {
  Window* w = FindWindow(window);
  if (w == nullptr || !ExtraRange(*w, index, sizeof(WORD))) return 0;
  WORD previous = GetWindowWord(window, index);
  std::memcpy(w->extra.data() + index, &value, sizeof value);
  return previous;
}

// A child window has no menu to report, so it gives a null handle.
HMENU GetMenu(HWND window) {
  Window* w = FindWindow(window);
  return w != nullptr && !IsChildWindow(*w) ? w->menu : HMENU();
}

HINSTANCE GetWindowInstance(HWND window) {
  Window* w = FindWindow(window);
  return w != nullptr ? w->instance : HINSTANCE();
}

}  // namespace win
