// The SDL backend's records of its windows, shared by its files.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "backend/sdl/wake_ups.h"
#include "backend/sdl/x11_hints.h"

namespace backend::sdl {

struct Window {
  SurfaceId id = 0;
  SDL_Window* window = nullptr;
  int width = 0, height = 0;  // logical pixels
  SDL_Cursor* cursor = nullptr;  // null: the arrow
  bool acceptsFocus = true;
  SurfaceId owner = 0;
  bool popupShown = false;  // a popup that takes no focus is mapped (SDL does not know)
  DesktopHints hints{};
  // A captioned window under a window manager, which places frames: the frame is put so that
  // the window lands where the platform wants it, by the extents the window manager reported
  // or, until it has, the platform's own (physical pixels).
  bool framed = false;
  FrameExtents frame{};
  bool frameReported = false;
  bool placing = false;  // asked to go to (wantX, wantY) before the frame was known
  int wantX = 0, wantY = 0;
  // The window manager chooses the first place (until the window is first mapped).
  bool placedByDesktop = false;
  SurfaceId groupLeader = 0;  // the top of the owner chain (the main window), 0: itself
  ShowState state = ShowState::Normal;  // as last reported to the platform
  // Shown by the platform, seen on the screen since, and now not shown by the window manager
  // (shaded, minimised, another workspace), as last reported to the platform.
  bool shown = false, seenSinceShown = false, concealed = false;
  unsigned long xWindow = 0, xFrame = 0;  // the X window and the frame watched around it
};

Window* FindWindow(SurfaceId id);
Window* WindowOfSdl(Uint32 sdlWindowId);
// The window whose X window, or the frame around it, this is.
Window* WindowOfX(unsigned long xWindow);
// Window type, states, Motif hints, placement and group, before each mapping.
void Describe(Window& w);
// Display pixels per logical pixel, as the platform chose (1 on ordinary screens).
int Scale();
// The desktop gave the keyboard to a surface that takes it, or took it away.
void NoteDesktopFocus(SurfaceId id, bool gained);
// An event came from the desktop: what the last activation did may no longer hold.
void ForgetActivation();
// Shows or hides a window that takes no focus, without handing it the keyboard (X11).
void ShowWithoutFocus(SDL_Window* window, bool show);
// Before SDL_Init: an X protocol error about a window already gone no longer ends the program,
// neither while it runs nor when SDL closes its connections at the end.
void SurviveXErrors();
// Before SDL hides or destroys a window: if another client has destroyed it, SDL must not wait
// for its unmapping (X11).
void ExpectVanishedWindow(SDL_Window* window);
// The root window's X resources (RESOURCE_MANAGER), "" when there are none.
std::string RootWindowResources();
// SDL_Init on a driver that shows windows to a player; false with the reason when none opens.
bool OpenDisplay(std::string& failure);
// window_frames.cpp: puts a framed window's own pixels at (x, y), physical pixels.
void PlaceInFrame(Window& w, int x, int y);
// Before a framed window is mapped: waits a moment for the frame asked for at creation.
void PlaceBeforeMapping(Window& w);
// After a window event of a framed window: once its window manager tells the frame it drew,
// a window placed with a guessed frame is put where it was meant to be.
void KeepPlaceInFrame(Window& w);
// Popups that take no focus stay just above the window they belong to.
void RaisePopupsOf(SurfaceId owner);
// Shows the cursor of the window the mouse is over.
void ApplyCursorOf(Window& w);

}  // namespace backend::sdl
