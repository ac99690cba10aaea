// Waiting for SDL's events and reporting them as the backend's: logical coordinates, virtual
// keys, typed text with the modifiers of the key that typed it.
#include <deque>

#include "backend/sdl/display_loss.h"
#include "backend/sdl/keymap.h"
#include "backend/sdl/session_signals.h"
#include "backend/sdl/sdl_windows.h"
#include "backend/sdl/viewers.h"

namespace backend::sdl {
namespace {

int wakeUps = 0;
std::deque<Event> pending;  // the further events that one of SDL's gave (a state change that conceals)
// The key whose text SDL sends after it, with the modifiers held then (SDL_GetModState tells
// those of the latest event taken from the system, which may be later ones).
SDL_Keysym lastKeyDown{};
// When SDL gives a window the keyboard it reports the modifiers held at that moment as pressed
// there and then; a window activated while Alt is still down from Alt+O would take the Alt's
// release for Alt pressed alone (the menu bar's key). The environment sent such a window no
// key down either.
struct {
  Uint32 windowId = 0, time = 0;
} focusGained;

bool IsModifier(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT:
    case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI: case SDLK_MODE: return true;
    default: return false;
  }
}

int Logical(int physical) {
  int scale = Scale();
  return physical >= 0 ? physical / scale : -((-physical + scale - 1) / scale);
}

bool WindowEvent(const SDL_WindowEvent& e, Event& out) {
  Window* w = WindowOfSdl(e.windowID);
  if (w == nullptr) return false;
  out.surface = w->id;
  if (e.event == SDL_WINDOWEVENT_MOVED || e.event == SDL_WINDOWEVENT_SHOWN ||
      e.event == SDL_WINDOWEVENT_EXPOSED)
    KeepPlaceInFrame(*w);  // a window manager tells its frame in a property SDL keeps to itself
  if (e.event == SDL_WINDOWEVENT_SHOWN && w->framed) w->xFrame = WatchFrameOf(w->window);
  switch (e.event) {
    case SDL_WINDOWEVENT_MOVED:
      out.type = EventType::Moved;
      out.x = Logical(e.data1);
      out.y = Logical(e.data2);
      return true;
    case SDL_WINDOWEVENT_RESIZED:
      out.type = EventType::Resized;
      out.width = Logical(e.data1);
      out.height = Logical(e.data2);
      w->width = out.width;
      w->height = out.height;
      return true;
    case SDL_WINDOWEVENT_CLOSE: out.type = EventType::CloseRequested; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      // A popup that takes no focus may hold the keyboard for a moment while it is mapped.
      if (!w->acceptsFocus) return false;
      bool gained = e.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      NoteDesktopFocus(w->id, gained);
      if (gained) focusGained = {e.windowID, e.timestamp};
      if (gained) RaisePopupsOf(w->id);
      out.type = gained ? EventType::FocusGained : EventType::FocusLost;
      return true;
    }
    case SDL_WINDOWEVENT_EXPOSED: out.type = EventType::Exposed; return true;
    case SDL_WINDOWEVENT_ENTER: ApplyCursorOf(*w); return false;
    default: return false;
  }
}

// Whether the window manager shows a window the platform shows changed: reported only once it
// has been seen since the platform showed it, since a window is mapped some time after it is
// shown, and a window manager tells of it before it maps it.
bool ConcealmentEvent(Window& w, const DesktopShow& show, Event& out) {
  if (!w.shown) return false;
  if (show.seen) w.seenSinceShown = true;
  if (!w.seenSinceShown || w.concealed == !show.seen) return false;
  w.concealed = !show.seen;
  out.type = w.concealed ? EventType::Concealed : EventType::Revealed;
  return true;
}

bool ShowStateEvent(Window& w, const DesktopShow& show, Event& out) {
  ShowState state = show.minimized   ? ShowState::Minimized
                    : show.maximized ? ShowState::Maximized
                                     : ShowState::Normal;
  if (state == w.state) return false;
  w.state = state;
  out.type = EventType::StateChanged;
  out.state = state;
  return true;
}

bool PlacementEvent(Window& w, unsigned long xWindow, Event& out) {
  if (xWindow == w.xWindow) {  // reparented: a new frame to watch
    w.xFrame = WatchFrameOf(w.window);
    return false;
  }
  if (!(SDL_GetWindowFlags(w.window) & SDL_WINDOW_SHOWN)) return false;
  int x = 0, y = 0;
  if (!ReadClientPlace(w.window, x, y)) return false;
  KeepPlaceInFrame(w);
  out.type = EventType::Moved;
  out.x = Logical(x);
  out.y = Logical(y);
  return true;
}

// The window manager minimised, maximised or restored a window, shaded it or showed another
// workspace, or moved the frame around it (a drag by the title bar may tell only the frame
// until it ends). A change of state that also conceals the window is two events.
bool DesktopEvent(const SDL_SysWMEvent& e, Event& out) {
  unsigned long xWindow = 0;
  DesktopNotice notice = ReadDesktopNotice(e.msg, xWindow);
  Window* w = notice == DesktopNotice::Nothing ? nullptr : WindowOfX(xWindow);
  if (w == nullptr || !w->framed) return false;
  out.surface = w->id;
  if (notice == DesktopNotice::Placement) return PlacementEvent(*w, xWindow, out);
  DesktopShow show;
  if (!ReadDesktopShow(w->window, show)) return false;
  Event concealment = out;
  bool concealmentChanged = ConcealmentEvent(*w, show, concealment);
  bool stateChanged = notice == DesktopNotice::ShowState && ShowStateEvent(*w, show, out);
  if (!concealmentChanged) return stateChanged;
  if (!stateChanged) {
    out = concealment;
    return true;
  }
  pending.push_back(concealment);
  return true;
}

bool MouseEvent(Uint32 windowId, EventType type, int x, int y, int button, Event& out) {
  Window* w = WindowOfSdl(windowId);
  if (w == nullptr) {
    if (type != EventType::MouseMove && InputTraceOn())
      TraceInput("SDL's button " + std::to_string(button) +
                 (type == EventType::MouseDown ? " press" : " release") + " at (" + std::to_string(x) +
                 ", " + std::to_string(y) + ") of SDL window " + std::to_string(windowId) +
                 ", none of ours: dropped");
    return false;
  }
  out.type = type;
  out.surface = w->id;
  out.x = Logical(x);
  out.y = Logical(y);
  out.button = button;
  out.mods = ModsOf(static_cast<Uint16>(SDL_GetModState()));
  return true;
}

// SDL reports the held modifiers when it handles the focus change or, a moment later, the
// server's keymap notice that follows it: the same millisecond, or the next few.
constexpr Uint32 HeldModifiersReportMs = 10;

bool ReportsHeldModifier(const SDL_KeyboardEvent& e) {
  return e.type == SDL_KEYDOWN && IsModifier(e.keysym.sym) && e.windowID == focusGained.windowId &&
         e.timestamp - focusGained.time <= HeldModifiersReportMs;
}

// What became of a key here, for the input trace; the platform traces the rest of its way.
void TraceKey(const SDL_KeyboardEvent& e, const char* outcome) {
  if (!InputTraceOn()) return;
  TraceInput(std::string("SDL's key ") + SDL_GetKeyName(e.keysym.sym) +
             (e.type == SDL_KEYDOWN ? " press" : " release") + " of SDL window " +
             std::to_string(e.windowID) + ": " + outcome);
}

bool KeyEvent(const SDL_KeyboardEvent& e, Event& out) {
  if (ReportsHeldModifier(e)) {
    TraceKey(e, "a modifier held as the window got the keyboard, dropped");
    return false;
  }
  if (e.type == SDL_KEYDOWN) lastKeyDown = e.keysym;
  unsigned key = VirtualKeyOf(e.keysym.sym);
  Window* w = WindowOfSdl(e.windowID);
  if (key == 0) {
    TraceKey(e, "no virtual key for it, dropped");
    return false;
  }
  if (w == nullptr) TraceKey(e, "none of ours, passed on to the focus");
  out.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
  out.surface = w ? w->id : 0;
  out.key = key;
  out.mods = ModsOf(e.keysym.mod);
  out.repeat = e.repeat != 0;
  return true;
}

bool TextEvent(const SDL_TextInputEvent& e, Event& out) {
  Window* w = WindowOfSdl(e.windowID);
  out.type = EventType::Text;
  out.surface = w ? w->id : 0;
  out.text = e.text;
  out.mods = TypingModsOf(lastKeyDown.mod, lastKeyDown.sym, e.text);
  return true;
}

bool Translate(const SDL_Event& e, Event& out) {
  out = Event{};
  switch (e.type) {
    case SDL_MOUSEMOTION:
      return MouseEvent(e.motion.windowID, EventType::MouseMove, e.motion.x, e.motion.y, 0, out);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return MouseEvent(e.button.windowID,
                        e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp,
                        e.button.x, e.button.y, e.button.button, out);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return KeyEvent(e.key, out);
    case SDL_TEXTINPUT: return TextEvent(e.text, out);
    case SDL_WINDOWEVENT: return WindowEvent(e.window, out);
    case SDL_SYSWMEVENT: return DesktopEvent(e.syswm, out);
    default:
      if (!IsEndEvent(e)) return false;
      out.type = EventType::Quit;
      return true;
  }
}

}  // namespace

int WakeUps() { return wakeUps; }

}  // namespace backend::sdl

namespace backend {
using namespace sdl;

bool WaitEvent(Event& out, int timeoutMs) {
  if (DesktopGone()) return false;
  if (EndRequested()) {  // however the wait was reached, even by a poll
    StartSaveDeadline();
    out = Event{};
    out.type = EventType::Quit;
    return true;
  }
  if (!pending.empty()) {
    out = pending.front();
    pending.pop_front();
    return true;
  }
  Uint32 start = SDL_GetTicks();
  for (;;) {
    if (TakeEndedViewer(out)) return true;
    SDL_Event e;
    int got = 0;
    // While a viewer runs the wait wakes now and then to look at it.
    const int slice = ViewersRunning() ? ViewerPollMs : -1;
    if (timeoutMs == 0) {
      got = SDL_PollEvent(&e);
    } else if (timeoutMs < 0 && slice < 0) {
      WatchForEndBeforeWaiting();
      got = SDL_WaitEvent(&e);
      ++wakeUps;
    } else {
      int left = timeoutMs < 0 ? slice : timeoutMs - static_cast<int>(SDL_GetTicks() - start);
      if (slice >= 0 && left > slice) left = slice;
      if (left <= 0) {
        got = SDL_PollEvent(&e);
      } else {
        WatchForEndBeforeWaiting();
        got = SDL_WaitEventTimeout(&e, left);
        ++wakeUps;
      }
    }
    if (!got) {
      if (timeoutMs < 0 && slice < 0) return false;  // SDL could not wait at all
      if (timeoutMs >= 0 && static_cast<int>(SDL_GetTicks() - start) >= timeoutMs) return false;
      continue;
    }
    ForgetActivation();
    if (Translate(e, out)) return true;
  }
}

}  // namespace backend
