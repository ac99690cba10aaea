// Input and the desktop's events: input enters the queue with the cursor's place on the screen,
// and each entry, when it is looked at or taken out, goes to its room (mouse_input.cpp,
// key_input.cpp); the rest of what the desktop reports (moves, sizes, focus, exposure, the end
// of a viewer) takes effect at once.
#include "core/display_scale.h"
#include "user/painting/painting.h"
#include "user/windows/input.h"
#include "user/windows/input_trace.h"
#include "user/windows/session_end.h"
#include "user/windows/window_state.h"

namespace win::core {
namespace {

using backend::EventType;

POINT& Cursor() {
  static POINT cursor{};
  return cursor;
}

bool ResolveOther(const InputEntry& entry, MSG& out) {
  const backend::Event& e = entry.event;
  if (e.type == EventType::Text) return ResolveTyped(entry, out);
  if (e.type == EventType::CloseRequested) {
    Window* w = WindowOfSurface(e.surface);
    if (w == nullptr || (w->style & WS_DISABLED)) return false;
    out = MSG{w->handle, WM_SYSCOMMAND, SC_CLOSE, 0, entry.time, entry.cursor};
    return true;
  }
  return false;
}

// The event describes the surface while w->rect is the window, and the two may differ by a margin,
// so only the change is applied. A surface at x 104 for a window at 100, moved to 154, puts the
// window at 150. A resize moves the right and bottom edges only.
void TakeGeometry(const backend::Event& e) {
  Window* w = WindowOfSurface(e.surface);
  if (w == nullptr) return;
  RECT surface = SurfaceRectOnScreen(*w);
  RECT r = w->rect;
  if (e.type == EventType::Moved) {
    int dx = e.x - surface.left, dy = e.y - surface.top;
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  } else {
    r.right += e.width - (surface.right - surface.left);
    r.bottom += e.height - (surface.bottom - surface.top);
  }
  PlaceWindow(w->handle, r, true, true);
}

void Expose(const backend::Event& e) {
  Window* w = WindowOfSurface(e.surface);
  if (w == nullptr) return;
  MarkWholeSurfaceDirty(*w);
  PresentSurfaceOf(*w);
}

// The page's room changed: the scale may follow, the windows the system placed go to the
// middle, and every top-level window hears of the new screen.
void DisplayChanged() {
  TakeDisplayChange();
  CentreDefaultPlaced();
  int width = 0, height = 0;
  ScreenSize(width, height);
  for (HWND handle : std::vector<HWND>(TopLevelOrder()))
    if (FindWindow(handle))
      SendMessage(handle, WM_DISPLAYCHANGE, 32,
                  MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
}

// A lost focus followed at once by a gained one is a switch between our own windows.
void FocusLost(const backend::Event& e) {
  backend::Event next;
  // Takes the next event out of the desktop's queue with a wait of 0. Whatever its type, it must
  // be handled below or it would be lost, and only after the loss has been reported.
  bool more = backend::WaitEvent(next, 0);
  bool within = more && next.type == EventType::FocusGained && WindowOfSurface(next.surface);
  DesktopFocusChanged(e.surface, false, within);
  if (more) HandleDesktopEvent(next);
}

}  // namespace

// Looks only at the top-level window's style; a disabled child is dealt with for the mouse in
// DeepestAt.
bool TopLevelDisabled(Window& w) { return (TopLevelOf(w).style & WS_DISABLED) != 0; }

void ResetInput() {
  Cursor() = {};
  ResetMouseInput();
  ResetKeyboardState();
}

POINT CursorPosition() { return Cursor(); }

void HandleDesktopEvent(const backend::Event& e) {
  switch (e.type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp: {
      Window* w = WindowOfSurface(e.surface);
      if (w == nullptr) {
        TraceButton({e, 0, {}}, "a surface of no window of ours, dropped");
        return;
      }
      RECT s = SurfaceRectOnScreen(*w);
      Cursor() = {s.left + e.x, s.top + e.y};
      EnqueueInput(e, Cursor());
      return;
    }
    case EventType::KeyDown:
    case EventType::KeyUp:
    case EventType::CloseRequested: EnqueueInput(e, Cursor()); return;
    case EventType::Text: EnqueueTypedText(e, Cursor()); return;
    case EventType::Moved:
    case EventType::Resized: TakeGeometry(e); return;
    case EventType::FocusGained: DesktopFocusChanged(e.surface, true, false); return;
    case EventType::FocusLost: FocusLost(e); return;
    case EventType::Exposed: Expose(e); return;
    case EventType::StateChanged:
      if (Window* w = WindowOfSurface(e.surface)) TakeDesktopShowState(w->handle, e.state);
      return;
    case EventType::Concealed:
    case EventType::Revealed:
      if (Window* w = WindowOfSurface(e.surface))
        TakeDesktopConcealment(w->handle, e.type == EventType::Concealed);
      return;
    case EventType::Quit: EndSessionBySignal(backend::EndRequested()); return;
    case EventType::ViewerExited: ViewerEnded(e.viewer, e.failed); return;
    case EventType::DisplayChanged: DisplayChanged(); return;
    case EventType::ConnectionOpened:
    case EventType::ConnectionFrame:
    case EventType::ConnectionClosed: ConnectionEvent(e); return;
    case EventType::None: return;
  }
}

// Turns a queued entry into a message when it is looked at, not when it arrives, so focus, capture
// and window order are those of that moment. False means the entry yields no message.
bool ResolveInput(const InputEntry& entry, bool remove, MSG& out) {
  switch (entry.event.type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp: return ResolveMouse(entry, remove, out);
    case EventType::KeyDown:
    case EventType::KeyUp: return ResolveKey(entry, remove, out);
    default: return ResolveOther(entry, out);
  }
}

}  // namespace win::core
