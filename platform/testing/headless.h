// Test controls of the headless backend: an in-memory desktop with surfaces that tests read, a
// virtual clock that waits advance instead of sleeping, and injected input and window-manager
// events. Only tests include this (they link bemaze_platform_headless).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "win/user.h"

namespace win::headless {

// Everything back to the start: the window system (windows, classes, queue, timers, focus,
// activation, capture, cursors), dropped without a message, the display scale (chosen again
// at its next need) and the desktop (no surfaces, no pending events, clock at 0, screen 1280 x
// 1024, no density known, empty clipboard, no idle callback, counters at 0). GDI objects are
// GDI's (GdiResetForTests); the audio output is the sound's.
void Reset();

// --- The desktop -------------------------------------------------------------------------------
void SetScreenSize(int width, int height);
// A window manager on the desktop (off after Reset): it takes the platform's requests to
// minimise, maximise and restore (reported back only by Inject), and draws `frame` around a
// captioned surface once SetDesktopFrame says so.
void SetWindowManager(bool on);
void SetDesktopFrame(backend::SurfaceId id, const backend::FrameExtents& frame);

struct SurfaceState {
  bool exists = false;
  backend::SurfaceKind kind = backend::SurfaceKind::Captioned;
  bool visible = false;
  int x = 0, y = 0, width = 0, height = 0;
  std::string title;  // UTF-8
  backend::SurfaceId owner = 0;
  bool resizable = false;
  bool hasIcon = false;
  bool arrowCursor = true;  // false once a cursor picture of the program was set
  bool acceptsFocus = true;
  backend::SurfaceLayout layout;  // all the platform told the desktop (place and size as now)
  backend::ShowState requestedState = backend::ShowState::Normal;  // asked of the window manager
};
SurfaceState Surface(backend::SurfaceId id);
std::vector<backend::SurfaceId> SurfacesTopFirst();
// The surface the desktop last gave the keyboard to (shown with activation), 0 for none.
backend::SurfaceId FocusedSurface();
// What the program said of its largest window (SetLargestWindowSize); 0 x 0 when nothing.
void LargestWindowSize(int& width, int& height);
// What the desktop tells of its display's density (after Reset: nothing, an ordinary screen),
// and the scale the platform chose from it and the environment (0 before its first need).
void SetDisplayFacts(const backend::DisplayFacts& facts);
int DisplayScale();
// The surface of the window's top-level window; 0 for a stale handle.
backend::SurfaceId SurfaceOf(HWND window);

// What the desktop shows: the pixels presented, 0x00RRGGBB. 0 outside the surface.
std::uint32_t SurfacePixel(backend::SurfaceId id, int x, int y);
// The topmost visible surface at a screen point; false where the desktop shows none.
bool DesktopPixel(int screenX, int screenY, std::uint32_t& pixel);
// What the window's surface holds at a point of its client area, presented or not (0xFFFFFFFF
// outside it, and before the window first went on the screen).
std::uint32_t ClientPixel(HWND window, int x, int y);
// The bytes the window system holds for the pixels of the window's top-level surface (0 until
// the window first goes on the screen); 0 for a stale handle.
std::size_t SurfaceBytesHeld(HWND window);
// Where the platform last said typing goes (StartTextInput): the surface, 0 since StopTextInput
// or while it never said, and the field's place on it.
backend::SurfaceId TextInputArea(RECT& onSurface);
int PresentCount();  // backend::Present calls
int BeepCount();

// --- The clock -----------------------------------------------------------------------------
DWORD Now();
void AdvanceClock(DWORD ms);
// Called when the program waits without a time limit and nothing is pending: it may inject
// events, post WM_QUIT or set the flag a loop tests. Without one, such a wait ends the test
// with a message (it would wait for ever).
void SetIdleCallback(std::function<void()> idle);
int WakeUps();  // waits that had to wait (a timeout other than 0)
// Called at every sleep of a busy wait, before the clock moves on: the program takes no
// messages there, so this is where a test looks at the frames of an animation.
void SetSleepObserver(std::function<void()> observer);
// Called when a surface is about to go on the screen (a window's appearance), with its id.
void SetShowObserver(std::function<void(backend::SurfaceId)> observer);

// --- The end of the session ------------------------------------------------------------------
// A signal (SIGTERM, SIGINT, SIGHUP) asks the program to end, as the real desktop reports one:
// EndRequested tells it and a Quit is queued, taken with the program's next message.
void RequestSessionEnd(int signal);
// The display goes away under the program, here and now: the platform's handler runs at once.
void LoseDesktop();
// The exit code the platform ended the process with; -1 while it has not.
int EndedWithCode();
// From now on (until Reset) the session may end without a word, as a page's does.
void SetEndsWithoutNotice(bool on);
// Asks, as a page about to be left does, whether the session could end now without losing
// anything (the platform's answer; true when it registered none).
bool AskWhetherTheSessionMayEnd();

// --- The input trace (backend::TraceInput), off after Reset -------------------------------------
void SetInputTrace(bool on);
std::vector<std::string> InputTraceLines();

// --- The network ---------------------------------------------------------------------------
// Its connections are real (backend::SetConnectionServer names the server; none after Reset).
// Waits in real time up to ms for what they report, the virtual clock moving on by the time
// waited; true when something came (then queued as the desktop's events).
bool AwaitNetwork(int ms);
// The network breaks under every open connection: the program hears each end as a broken one
// (after its next wait for the network) and the server sees the connection go without a close.
void BreakNetwork();

// --- Input ---------------------------------------------------------------------------------
// Queues an event as the desktop would send it. Moved and Resized also move the surface.
void Inject(const backend::Event& event);
// Mouse at a screen point: reported to the topmost visible surface there (while a button is
// held, to the surface where it went down, as the desktop grabs the mouse).
void MouseAt(backend::EventType type, int screenX, int screenY, int button = 1,
             unsigned mods = 0);
// The same at a point of a window's client area.
void MouseAtClient(HWND window, backend::EventType type, int x, int y, int button = 1,
                   unsigned mods = 0);
void Click(HWND window, int x, int y);  // left press and release at a client point
void Key(backend::EventType type, UINT virtualKey, unsigned mods = 0, bool repeat = false);
// A typed character in Windows-1252, or its Unicode value (above 0xFF) where the code page has
// none, reported as the desktop reports typing: in UTF-8, no modifier held.
void Text(char32_t character);

}  // namespace win::headless
