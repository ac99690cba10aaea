// Showing, hiding, minimising, maximising and restoring.
#include "core/display_scale.h"
#include "user/painting/painting.h"
#include "user/windows/window_state.h"

namespace win::core {
namespace {

// The window's owner, its owner's owner and so on, nearest first.
std::vector<const Window*> OwnersOf(const Window& w) {
  std::vector<const Window*> owners;
  for (const Window* o = FindWindow(w.owner); o != nullptr; o = FindWindow(o->owner))
    owners.push_back(o);
  return owners;
}

// The window manager hides the windows it manages, dialogs among them, but knows nothing of
// the popups that serve a window (no window manager sees them): while it does not show their
// owner, or their owner's owner, they are off the screen too, whatever the program shows.
bool OwnerConcealed(const Window& w) {
  for (const Window* owner : OwnersOf(w))
    if (owner->surface && owner->surface->concealed) return true;
  return false;
}

bool OwnedBy(const Window& w, HWND owner) {
  for (const Window* o : OwnersOf(w))
    if (o->handle == owner) return true;
  return false;
}

void FollowOwner(HWND owner);

void ShowSurface(Window& w, bool show, bool activate) {
  if (IsChildWindow(w) || !w.surface) return;
  if (show) {
    MakeSurfacePixels(w);
    MarkWholeSurfaceDirty(w);
  }
  if (!(show && ServesItsOwner(w) && OwnerConcealed(w)))
    backend::ShowSurface(w.surface->id, show, activate);
  // Shown or hidden by the program itself, the window is on the desktop as the program says
  // (the backend forgets the concealment as well).
  if (w.surface->concealed) {
    w.surface->concealed = false;
    FollowOwner(w.handle);
  }
}

// The popups that serve `owner`, at any depth, go on or off the screen with it.
void FollowOwner(HWND owner) {
  const std::vector<HWND> order = TopLevelOrder();
  for (HWND handle : order) {
    Window* w = FindWindow(handle);
    if (w == nullptr || !w->surface || !ServesItsOwner(*w) || !OwnedBy(*w, owner) ||
        !(w->style & WS_VISIBLE) || w->minimized)
      continue;
    if (OwnerConcealed(*w))
      backend::ShowSurface(w->surface->id, false, false);
    else
      ShowSurface(*w, true, false);
  }
}

// Where a window manager shows windows, minimising and maximising are its to do: it is asked,
// and what it did comes back (TakeDesktopShowState). Only a shown window is asked.
bool AskDesktop(const Window& w) {
  if (!(w.style & WS_VISIBLE) || !w.surface) return false;
  backend::ShowState state = w.minimized   ? backend::ShowState::Minimized
                             : w.maximized ? backend::ShowState::Maximized
                                           : backend::ShowState::Normal;
  return backend::RequestShowState(w.surface->id, state);
}

void NoteMinimized(Window& w, bool minimized) {
  w.minimized = minimized;
  if (minimized) w.style |= WS_MINIMIZE; else w.style &= ~WS_MINIMIZE;
}

void NoteMaximized(Window& w, bool maximized) {
  w.maximized = maximized;
  if (maximized) w.style |= WS_MAXIMIZE; else w.style &= ~WS_MAXIMIZE;
}

// Without a window manager, minimised windows leave the desktop; they come back with
// SW_RESTORE (or SW_SHOWNORMAL).
void SetMinimized(HWND window, bool minimized) {
  Window* w = FindWindow(window);
  if (w == nullptr || IsChildWindow(*w) || w->minimized == minimized) return;
  VisibilitySnapshot before = TakeVisibilitySnapshot(*w);
  NoteMinimized(*w, minimized);
  if ((w->style & WS_VISIBLE) && !AskDesktop(*w)) ShowSurface(*w, !minimized, false);
  ExposeChanges(before);
  if (minimized) ActivateAnotherThan(window);
}

void SetMaximized(HWND window, bool maximized) {
  Window* w = FindWindow(window);
  if (w == nullptr || IsChildWindow(*w) || w->maximized == maximized) return;
  if (maximized) w->normalRect = w->rect;
  NoteMaximized(*w, maximized);
  // The window manager sizes the window itself and reports the new size.
  if (AskDesktop(*w)) return;
  RECT target = w->normalRect;
  if (maximized) {
    int screenW = 0, screenH = 0;
    ScreenSize(screenW, screenH);
    int frame = FrameThickness(w->style, false);
    target = {-frame, -frame, screenW + frame, screenH + frame};
  }
  PlaceWindow(window, target, true, false);
}

}  // namespace

// The window manager minimised, maximised or restored the window (its buttons, a task bar):
// the window's state and style follow, so that IsIconic, IsZoomed and SW_RESTORE know it.
void TakeDesktopShowState(HWND window, backend::ShowState state) {
  Window* w = FindWindow(window);
  if (w == nullptr || IsChildWindow(*w)) return;
  bool minimized = state == backend::ShowState::Minimized;
  if (!minimized && !w->minimized && !w->maximized && state == backend::ShowState::Maximized)
    w->normalRect = w->rect;
  NoteMinimized(*w, minimized);
  if (!minimized) NoteMaximized(*w, state == backend::ShowState::Maximized);
  if (ShownOnScreen(*w)) MakeSurfacePixels(*w);  // a window first shown minimised comes up
}

void TakeDesktopConcealment(HWND window, bool concealed) {
  Window* w = FindWindow(window);
  if (w == nullptr || !w->surface || w->surface->concealed == concealed) return;
  w->surface->concealed = concealed;
  FollowOwner(window);
}

bool ChangeVisibility(HWND window, bool show, bool notify, bool activating) {
  Window* w = FindWindow(window);
  if (w == nullptr) return false;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  if (wasVisible == show) return wasVisible;
  if (notify) SendMessage(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  w = FindWindow(window);
  if (w == nullptr) return wasVisible;
  VisibilitySnapshot before = TakeVisibilitySnapshot(*w);
  RECT covered = w->rect;
  if (show) w->style |= WS_VISIBLE; else w->style &= ~WS_VISIBLE;
  if (!w->minimized) ShowSurface(*w, show, activating);
  ExposeChanges(before);
  if (!show && IsChildWindow(*w))
    if (Window* parent = FindWindow(w->parent)) AddToUpdate(*parent, Region(covered), true);
  if (!show) ActivateAnotherThan(window);
  return wasVisible;
}

}  // namespace win::core

namespace win {
using namespace core;

BOOL ShowWindow(HWND window, int command) {
  Window* w = FindWindow(window);
  if (w == nullptr) return FALSE;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  bool activate = false;
  switch (command) {
    case SW_HIDE:
      ChangeVisibility(window, false);
      return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      SetMinimized(window, true);
      ChangeVisibility(window, true);
      return wasVisible;
    case SW_SHOWMAXIMIZED:
      SetMinimized(window, false);
      SetMaximized(window, true);
      activate = true;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      SetMinimized(window, false);
      SetMaximized(window, false);
      activate = true;
      break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
      break;
    default:  // SW_SHOW and anything unknown
      activate = true;
      break;
  }
  ChangeVisibility(window, true, true, activate);
  w = FindWindow(window);
  if (w != nullptr && activate && !IsChildWindow(*w)) Activate(window, WA_ACTIVE, false);
  return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
  for (Window* w = FindWindow(window); w != nullptr;
       w = IsChildWindow(*w) ? FindWindow(w->parent) : nullptr) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!IsChildWindow(*w)) return TRUE;
  }
  return FALSE;
}

BOOL IsIconic(HWND window) {
  Window* w = FindWindow(window);
  return w != nullptr && w->minimized ? TRUE : FALSE;
}

// A minimised window is not zoomed, whatever it comes back as.
BOOL IsZoomed(HWND window) {
  Window* w = FindWindow(window);
  return w != nullptr && w->maximized && !w->minimized ? TRUE : FALSE;
}

}  // namespace win
