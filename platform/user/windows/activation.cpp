// The active window, the keyboard focus, the mouse capture and enabling.
#include "user/windows/window_state.h"

namespace win::core {
namespace {

// Handles rather than pointers, because a window can be destroyed while still recorded here; the
// getters look each one up before returning it.
struct ActivationState {
  HWND active;
  HWND focus;
  HWND capture;
  bool programActive = false;
};

ActivationState& State() {
  static ActivationState state;
  return state;
}

// Refuses `excluded` and also whatever it owns, directly or through a chain of owners. A null
// `excluded` rules out nothing.
bool CanBeActive(const Window& w, HWND excluded) {
  if (w.destroying || IsChildWindow(w) || !ShownOnScreen(w)) return false;
  if (w.style & WS_DISABLED) return false;
  for (const Window* o = &w; o != nullptr; o = FindWindow(o->owner))
    if (o->handle == excluded) return false;
  return true;
}

void SetProgramActive(bool active) {
  if (State().programActive == active) return;
  // Set before the messages go out, so a handler that gets back here with the same value returns
  // at once.
  State().programActive = active;
  for (HWND h : std::vector<HWND>(TopLevelOrder()))
    SendMessage(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

WPARAM Minimised(HWND h) {
  Window* w = FindWindow(h);
  return w != nullptr && w->minimized ? 1 : 0;
}

// The active window is cleared first, so handlers already see none. WM_ACTIVATE goes out before
// the focus is lost, and WM_ACTIVATEAPP comes last.
void Deactivate() {
  HWND old = State().active;
  State().active = HWND();
  if (old) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(0, Minimised(old)));
  SetFocus(HWND());
  SetProgramActive(false);
}

}  // namespace

void ResetActivation() { State() = ActivationState{}; }

// `fromDesktop` means the desktop has already moved its focus to the surface, so it is not asked
// again. A window that is active already is still raised, but gets no WM_ACTIVATE.
void Activate(HWND window, UINT how, bool fromDesktop) {
  Window* w = FindWindow(window);
  if (w == nullptr || IsChildWindow(*w) || (w->style & WS_DISABLED)) return;
  SetProgramActive(true);
  RaiseTopLevel(window);
  if (!fromDesktop && w->surface && ShownOnScreen(*w)) backend::ShowSurface(w->surface->id, true, true);
  HWND old = State().active;
  if (old == window) return;
  State().active = window;
  if (FindWindow(old))
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(window.value, Minimised(old)));
  // The old window's handler may have activated yet another window; this one is then not told that
  // it is active.
  if (State().active == window)
    SendMessage(window, WM_ACTIVATE, static_cast<WPARAM>(how),
                MAKELPARAM(old.value, Minimised(window)));
}

// Prefers the owner of the leaving window, then takes the first suitable window in top-level
// order. With no candidate nothing is active, and a window being destroyed is not sent a message
// about it.
void ActivateAnotherThan(HWND leaving) {
  if (State().active != leaving) return;
  Window* w = FindWindow(leaving);
  Window* owner = w ? FindWindow(w->owner) : nullptr;
  HWND next;
  if (owner != nullptr && CanBeActive(*owner, leaving)) next = owner->handle;
  for (HWND h : TopLevelOrder()) {
    if (next) break;
    if (Window* c = FindWindow(h); c && CanBeActive(*c, leaving)) next = h;
  }
  if (next) {
    Activate(next, WA_ACTIVE, false);
  } else {
    State().active = HWND();
    if (w != nullptr && !w->destroying)
      SendMessage(leaving, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(0, Minimised(leaving)));
  }
}

void ActivateEnabledPopupOf(HWND owner) {
  for (HWND h : std::vector<HWND>(TopLevelOrder()))
    if (Window* w = FindWindow(h); w && w->owner == owner && CanBeActive(*w, HWND())) {
      Activate(h, WA_ACTIVE, false);
      return;
    }
}

void DesktopFocusChanged(backend::SurfaceId surface, bool gained, bool switchingWithin) {
  Window* w = WindowOfSurface(surface);
  if (!gained) {
    // A switch between the program's own windows is left to the gain that follows, so the program
    // does not appear to go inactive in between.
    if (w != nullptr && w->handle == State().active && !switchingWithin) Deactivate();
    return;
  }
  if (w == nullptr) return;
  if (w->style & WS_DISABLED) {
    // The owner of a modal loop: its popup keeps the activation.
    SetProgramActive(true);
    ActivateEnabledPopupOf(w->handle);
    return;
  }
  Activate(w->handle, WA_ACTIVE, true);
}

// Without `notify` the focus is forgotten silently, with no WM_KILLFOCUS. The capture is dropped
// silently in either case.
void DropFocusAndCaptureWithin(const Window& root, bool notify) {
  if (State().focus && IsInSubtree(root, State().focus)) {
    if (notify)
      SetFocus(HWND());
    else
      State().focus = HWND();
  }
  if (State().capture && IsInSubtree(root, State().capture)) State().capture = HWND();
}

}  // namespace win::core

namespace win {
using namespace core;

HWND SetFocus(HWND window) {
  HWND previous = State().focus;
  if (window && FindWindow(window) == nullptr) return HWND();
  if (window == previous) return previous;
  if (window) {
    Window& top = TopLevelOf(*FindWindow(window));
    // Focus belongs inside the active window, so the top-level window is activated first. Its
    // handlers may destroy `window` or move the focus, which is why both are looked up again
    // below.
    if (top.handle != State().active) Activate(top.handle, WA_ACTIVE, false);
    if (FindWindow(window) == nullptr) return previous;
  }
  HWND old = State().focus;
  State().focus = window;
  if (old && old != window && FindWindow(old)) SendMessage(old, WM_KILLFOCUS, window.value, 0);
  // Skipped when the WM_KILLFOCUS handler has moved the focus elsewhere.
  if (window && State().focus == window) SendMessage(window, WM_SETFOCUS, old.value, 0);
  return previous;
}

HWND GetFocus() { return FindWindow(State().focus) ? State().focus : HWND(); }

HWND SetActiveWindow(HWND window) {
  HWND previous = State().active;
  Window* w = FindWindow(window);
  if (w == nullptr || IsChildWindow(*w)) return HWND();
  Activate(window, WA_ACTIVE, false);
  return previous;
}

HWND GetActiveWindow() { return FindWindow(State().active) ? State().active : HWND(); }

HWND SetCapture(HWND window) {
  HWND previous = State().capture;
  // An unknown or null handle leaves the present capture in place; ReleaseCapture ends it.
  if (FindWindow(window) != nullptr) State().capture = window;
  return FindWindow(previous) ? previous : HWND();
}

void ReleaseCapture() { State().capture = HWND(); }

HWND GetCapture() { return FindWindow(State().capture) ? State().capture : HWND(); }

BOOL IsWindowEnabled(HWND window) {
  Window* w = FindWindow(window);
  return w != nullptr && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  Window* w = FindWindow(window);
  if (w == nullptr) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // No change, no message: disabling a disabled window compares true with true and returns TRUE,
  // the state before the call.
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // Done after the style is set, so handlers of WM_KILLFOCUS already find the window disabled.
    // They may also destroy it, hence the lookup before WM_ENABLE.
    DropFocusAndCaptureWithin(*w, true);
  }
  if (FindWindow(window)) SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

}  // namespace win
