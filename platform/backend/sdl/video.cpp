// SDL windows for our surfaces: creation, placing, presenting (scaled by a whole factor with
// nearest-neighbour sampling on dense displays), icons and cursors.
#include <algorithm>
#include <map>

#include "backend/sdl/display_loss.h"
#include "backend/sdl/session_signals.h"
#include "backend/sdl/sdl_windows.h"
#include "backend/sdl/xft_dpi.h"

namespace backend::sdl {
namespace {

struct Video {
  std::map<SurfaceId, Window> windows;
  SurfaceId lastId = 0;
  int scale = 1;  // the platform's choice
  SurfaceId keyboard = 0;  // the surface that holds the keyboard, 0: none of ours
  // Raised and given the keyboard by the last call that changed what is shown or on top, with
  // no event read since; 0: none.
  SurfaceId activated = 0;
};

Video& TheVideo() {
  static Video video;
  return video;
}

// At scale 1 in the window's own pixel format the rows are copied as they are: the first
// frame of a window is all of it.
void CopyRows(SDL_Surface* s, const std::uint32_t* pixels, int stride, int x, int y, int w, int h) {
  const int left = std::max(x, 0), right = std::min(x + w, s->w);
  for (int dy = std::max(y, 0); left < right && dy < std::min(y + h, s->h); ++dy) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                 static_cast<std::ptrdiff_t>(dy) * s->pitch);
    std::copy_n(pixels + static_cast<std::ptrdiff_t>(dy) * stride + left, right - left, out + left);
  }
}

void CopyScaled(SDL_Surface* s, const std::uint32_t* pixels, int stride, int x, int y, int w,
              int h, int scale) {
  bool direct = s->format->format == SDL_PIXELFORMAT_RGB888 ||
                s->format->format == SDL_PIXELFORMAT_ARGB8888;
  if (direct && scale == 1) return CopyRows(s, pixels, stride, x, y, w, h);
  for (int row = 0; row < h * scale; ++row) {
    int dy = y * scale + row;
    if (dy < 0 || dy >= s->h) continue;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                 static_cast<std::ptrdiff_t>(dy) * s->pitch);
    const std::uint32_t* in = pixels + static_cast<std::ptrdiff_t>(y + row / scale) * stride + x;
    for (int col = 0; col < w * scale; ++col) {
      int dx = x * scale + col;
      if (dx < 0 || dx >= s->w) continue;
      std::uint32_t p = in[col / scale];
      out[dx] = direct ? p
                       : SDL_MapRGB(s->format, static_cast<Uint8>(p >> 16),
                                    static_cast<Uint8>(p >> 8), static_cast<Uint8>(p));
    }
  }
}

}  // namespace

// With the display lost no window is found, so no call about one reaches the display.
Window* FindWindow(SurfaceId id) {
  if (DesktopGone()) return nullptr;
  auto& windows = TheVideo().windows;
  auto it = windows.find(id);
  return it == windows.end() ? nullptr : &it->second;
}

Window* WindowOfSdl(Uint32 sdlWindowId) {
  for (auto& [id, w] : TheVideo().windows)
    if (SDL_GetWindowID(w.window) == sdlWindowId) return &w;
  return nullptr;
}

Window* WindowOfX(unsigned long xWindow) {
  if (xWindow == 0) return nullptr;
  for (auto& [id, w] : TheVideo().windows)
    if (w.xWindow == xWindow || w.xFrame == xWindow) return &w;
  return nullptr;
}

void Describe(Window& w) {
  Window* leader = FindWindow(w.groupLeader);
  w.hints.groupLeader = leader ? leader->window : nullptr;
  w.hints.placedByDesktop = w.placedByDesktop;
  DescribeToWindowManager(w.window, w.hints);
}

int Scale() { return TheVideo().scale; }

void ForgetActivation() { TheVideo().activated = 0; }

void NoteDesktopFocus(SurfaceId id, bool gained) {
  SurfaceId& keyboard = TheVideo().keyboard;
  if (gained)
    keyboard = id;
  else if (keyboard == id)
    keyboard = 0;
}

void ApplyCursorOf(Window& w) {
  SDL_SetCursor(w.cursor ? w.cursor : SDL_GetDefaultCursor());
}

void RaisePopupsOf(SurfaceId owner) {
  for (auto& [id, w] : TheVideo().windows)
    if (w.owner == owner && !w.acceptsFocus && w.popupShown) RaiseWithoutFocus(w.window);
}

}  // namespace backend::sdl

namespace backend {
using namespace sdl;

bool Init(std::string* failure) {
  // Presenting through MIT-SHM instead of an OpenGL texture: a tenth of the memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Closing the last window is the program's decision (it may ask a question first).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A click that activates a window is still a click, as it always was on this desktop.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Before SDL_Init: SDL puts back the handler it found there when it closes the display.
  NoteProgramThread();
  SurviveXErrors();
  ListenForSignals();
  std::string reason;
  if (!OpenDisplay(reason)) {
    if (failure != nullptr) *failure = reason;
    return false;
  }
  SurviveXErrors();  // again: whatever SDL_Init set, ours are the handlers in force
  SDL_StartTextInput();
  // The window manager's states and frame moves come in X events SDL keeps to itself.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
}

DisplayFacts DescribeDisplay() {
  DisplayFacts facts;
  facts.xftDpi = XftDpiOf(RootWindowResources());
  float ddpi = 0, hdpi = 0, vdpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0) facts.monitorDpi = hdpi;
  // The work area (_NET_WORKAREA on X11), else the whole screen.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    facts.workWidth = usable.w;
    facts.workHeight = usable.h;
  }
  return facts;
}

void SetDisplayScale(int factor) { TheVideo().scale = std::max(factor, 1); }

void Shutdown() {
  if (DesktopGone()) return;
  for (auto& [id, w] : TheVideo().windows) {
    if (w.cursor) SDL_FreeCursor(w.cursor);
    SDL_DestroyWindow(w.window);
  }
  TheVideo().windows.clear();
  SDL_Quit();
}

SurfaceId CreateSurface(const SurfaceLayout& layout) {
  if (DesktopGone()) return 0;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (layout.kind == SurfaceKind::Borderless) flags |= SDL_WINDOW_BORDERLESS;
  if (layout.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // On X11 a popup menu window is override-redirect: the window manager neither decorates nor
  // activates it, and it stays off the task bar.
  if (!layout.acceptsFocus) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
  int scale = Scale();
  SDL_Window* window =
      SDL_CreateWindow(layout.title.c_str(), layout.x * scale, layout.y * scale,
                       std::max(layout.width, 1) * scale, std::max(layout.height, 1) * scale, flags);
  if (window == nullptr) return 0;
  // Under a window manager the frame is what is placed; the surface lands inside it.
  bool framed = layout.kind == SurfaceKind::Captioned && layout.acceptsFocus &&
                WindowManagerRunning(window);
  Window* owner = FindWindow(layout.owner);
  if (owner != nullptr && layout.acceptsFocus) SDL_SetWindowModalFor(window, owner->window);
  SurfaceId id = ++TheVideo().lastId;
  Window w{id, window, layout.width, layout.height, nullptr, layout.acceptsFocus};
  w.owner = layout.owner;
  w.hints = {layout.role == SurfaceRole::Dialog, layout.kind == SurfaceKind::Captioned,
             layout.resizable, layout.modal, layout.closeButton, layout.minimizeBox,
             layout.maximizeBox};
  w.framed = framed;
  w.placedByDesktop = framed && layout.placedByDesktop;
  w.xWindow = XWindowOf(window);
  for (Window* top = owner; top != nullptr; top = FindWindow(top->owner)) w.groupLeader = top->id;
  w.frame = {layout.frame.left * scale, layout.frame.top * scale, layout.frame.right * scale,
             layout.frame.bottom * scale};
  // The frame asked for depends on what the window is; without a window manager to answer,
  // the description waits for the mapping, which gives it anyway (two round trips fewer).
  if (framed) {
    Describe(w);
    RequestDesktopFrame(window);
    if (!w.placedByDesktop) PlaceInFrame(w, layout.x * scale, layout.y * scale);
  }
  TheVideo().windows[id] = w;
  return id;
}

void DestroySurface(SurfaceId id) {
  Window* w = FindWindow(id);
  if (w == nullptr) return;
  TheVideo().activated = 0;
  if (w->cursor) {
    if (SDL_GetCursor() == w->cursor) SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(w->cursor);
  }
  ExpectVanishedWindow(w->window);
  SDL_DestroyWindow(w->window);
  TheVideo().windows.erase(id);
  NoteDesktopFocus(id, false);
}

void ShowSurface(SurfaceId id, bool show, bool activate) {
  Window* w = FindWindow(id);
  if (w == nullptr) return;
  // Showing a window and then activating it asks for the same twice: SDL would wait twice more
  // for the server to say the window is mapped.
  SurfaceId& activated = TheVideo().activated;
  const bool again = show && activate && activated == id;
  activated = 0;
  if (again) return;
  if (!w->acceptsFocus) {
    ShowWithoutFocus(w->window, show);
    w->popupShown = show;
    return;
  }
  // Shown or hidden by the platform, the window is seen afresh.
  w->shown = show;
  w->seenSinceShown = w->concealed = false;
  if (!show) {
    ExpectVanishedWindow(w->window);
    SDL_HideWindow(w->window);
    return;
  }
  // Without a window manager SDL gives the keyboard to every window it maps, and nobody hands
  // it on when that window goes: here it goes where the program activates, and stays put when
  // a window is only shown.
  // An iconic window is the window manager's still: it only comes back.
  bool mapping = (SDL_GetWindowFlags(w->window) & SDL_WINDOW_SHOWN) == 0 &&
                 w->state != ShowState::Minimized;
  if (mapping) Describe(*w);
  if (mapping && w->framed && !w->placedByDesktop) PlaceBeforeMapping(*w);
  SDL_ShowWindow(w->window);
  // Placed by the window manager once; from now on the window's place is where it is.
  if (mapping) w->placedByDesktop = false;
  if (activate) {
    SDL_RaiseWindow(w->window);
    SDL_SetWindowInputFocus(w->window);
    TheVideo().keyboard = id;
    RaisePopupsOf(id);
    activated = id;
  } else if (Window* holder = FindWindow(TheVideo().keyboard); mapping && holder && holder != w) {
    SDL_SetWindowInputFocus(holder->window);
  }
}

void MoveSurface(SurfaceId id, int x, int y, int width, int height, bool placeChosen) {
  Window* w = FindWindow(id);
  if (w == nullptr) return;
  if (placeChosen) w->placedByDesktop = false;
  int scale = Scale();
  // SDL waits for the server's word on every move, even to where the window already is.
  int nowX = 0, nowY = 0;
  if (!w->framed) SDL_GetWindowPosition(w->window, &nowX, &nowY);
  if (!w->framed && (nowX != x * scale || nowY != y * scale))
    SDL_SetWindowPosition(w->window, x * scale, y * scale);
  if (width != w->width || height != w->height) {
    w->width = width;
    w->height = height;
    SDL_SetWindowSize(w->window, std::max(width, 1) * scale, std::max(height, 1) * scale);
  }
  // After the size: SDL moves a window of fixed size along when it resizes it.
  if (w->framed && !w->placedByDesktop) PlaceInFrame(*w, x * scale, y * scale);
}

bool RequestShowState(SurfaceId id, ShowState state) {
  Window* w = FindWindow(id);
  if (w == nullptr || !w->framed) return false;  // no window manager minimises or maximises
  TheVideo().activated = 0;
  AskDesktopShow(w->window, state == ShowState::Minimized, state == ShowState::Maximized);
  return true;
}

bool DesktopFrameOf(SurfaceId id, FrameExtents& out) {
  Window* w = FindWindow(id);
  DesktopFrame desktop;
  if (w == nullptr || !w->framed || !ReadDesktopFrame(w->window, desktop)) return false;
  int scale = Scale();
  out = {desktop.left / scale, desktop.top / scale, desktop.right / scale, desktop.bottom / scale};
  return true;
}

void SetSurfaceTitle(SurfaceId id, const std::string& utf8) {
  if (Window* w = FindWindow(id)) SDL_SetWindowTitle(w->window, utf8.c_str());
}

void SetSurfaceIcon(SurfaceId id, const std::uint32_t* pixels, int width, int height) {
  Window* w = FindWindow(id);
  if (w == nullptr || pixels == nullptr || width <= 0 || height <= 0) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(w->window, icon);
  SDL_FreeSurface(icon);
}

void SetSurfaceCursor(SurfaceId id, const std::uint32_t* argb, int width, int height, int hotX,
                      int hotY) {
  Window* w = FindWindow(id);
  if (w == nullptr) return;
  SDL_Cursor* next = nullptr;
  if (argb != nullptr && width > 0 && height > 0) {
    int scale = Scale();
    std::vector<std::uint32_t> scaled(static_cast<std::size_t>(width) * height * scale * scale);
    for (int y = 0; y < height * scale; ++y)
      for (int x = 0; x < width * scale; ++x)
        scaled[static_cast<std::size_t>(y) * width * scale + x] =
            argb[static_cast<std::size_t>(y / scale) * width + x / scale];
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        scaled.data(), width * scale, height * scale, 32, width * scale * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (picture != nullptr) {
      next = SDL_CreateColorCursor(picture, hotX * scale, hotY * scale);
      SDL_FreeSurface(picture);
    }
  }
  SDL_Cursor* old = w->cursor;
  w->cursor = next;
  if (SDL_GetMouseFocus() == w->window) ApplyCursorOf(*w);
  if (old) SDL_FreeCursor(old);
}

void Present(SurfaceId id, const std::uint32_t* pixels, int stride, int x, int y, int w, int h) {
  Window* window = FindWindow(id);
  if (window == nullptr || pixels == nullptr || w <= 0 || h <= 0) return;
  SDL_Surface* s = SDL_GetWindowSurface(window->window);
  if (s == nullptr) return;
  int scale = Scale();
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  CopyScaled(s, pixels, stride, x, y, w, h, scale);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_Rect rect{x * scale, y * scale, w * scale, h * scale};
  SDL_UpdateWindowSurfaceRects(window->window, &rect, 1);
}

}  // namespace backend
