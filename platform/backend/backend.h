// The boundary between our window system and the real one.
//
// Everything with meaning (the window tree, messages, painting, controls, drawing, the display's
// scale) lives above this line and is the same for every backend. A backend only owns top-level
// surfaces on the desktop, presents pixels into them, reports input and window events, waits,
// tells the time and the facts of its display, plays PCM and opens documents. Three
// implementations exist: backend/sdl (the real desktop), backend/web (the game as a web page)
// and backend/headless (tests: in-memory screen, injected input, virtual clock). A program
// links one of them.
//
// Conventions: coordinates are logical pixels (the backend scales for dense displays by the
// whole factor the platform chose, SetDisplayScale, and divides input coordinates back); a
// SurfaceId is never reused within a run; 0 is "none".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/system.h"

namespace backend {

using SurfaceId = std::uint32_t;
// A document viewer started by OpenDocument; never reused within a run; 0 is "none".
using ViewerId = os::ViewerId;

// Called once by the platform before anything else, and once at exit. Init fails when no
// desktop a player could see opens (no X display); `failure` then tells why.
bool Init(std::string* failure = nullptr);
void Shutdown();

// --- The display's density -----------------------------------------------------------------
// What the desktop knows of its display, in the display's own pixels, for the platform to
// choose how many of them one logical pixel takes. Read once, at that choice.
struct DisplayFacts {
  float monitorDpi = 0;               // horizontal, from the monitor's physical size; 0: unknown
  double xftDpi = 0;                  // the desktop's X resource Xft.dpi; 0: none set
  int workWidth = 0, workHeight = 0;  // the work area (the screen less panels); 0: unknown
  // A page: its windows may be drawn at another factor at any time, and its work area changes
  // as the browser's window is resized or turned (DisplayChanged). The platform then fits the
  // scale to the main window; on a desktop the scale stays as first chosen.
  bool fitsMainWindow = false;
};
// Read at the scale's first choice and, on a display that fits its main window, again at each
// DisplayChanged.
DisplayFacts DescribeDisplay();
// Called by the platform before the first surface and the first ScreenSize: from then on a
// logical pixel is factor x factor pixels of the display. 1 until then. On a display that fits
// its main window called again whenever the factor changes: the backend then shows every
// surface at the new factor with the pixels it holds, each where it was in logical pixels.
void SetDisplayScale(int factor);

// --- Surfaces: one per top-level window (main window, dialogs, popups, shadow bands) ---------
enum class SurfaceKind {
  Captioned,   // the desktop's window manager draws caption and border around it
  Borderless,  // no decoration at all (popups, dialogs that draw their own frame)
};
// What the window is to the desktop's window manager (its EWMH type and the hints that go with
// it). Popups that take no focus (acceptsFocus false) are override-redirect whatever the role.
enum class SurfaceRole {
  Normal,  // an application window: on the task bar, its own buttons
  Dialog,  // a box of its owner: transient for it, off the task bar, never minimised on its own
};
// The decoration the window manager draws around a Captioned surface, in pixels per side.
struct FrameExtents {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const FrameExtents&) const = default;
};
struct SurfaceLayout {
  SurfaceKind kind = SurfaceKind::Captioned;
  SurfaceRole role = SurfaceRole::Normal;
  int x = 0, y = 0;           // screen position of the surface's pixel (0, 0)
  int width = 1, height = 1;  // pixels the platform draws (menu bar and client area)
  // The frame the platform counts with around a Captioned surface: a window manager is asked to
  // put its own frame there until it tells how wide the frame it draws really is.
  FrameExtents frame{};
  std::string title;          // UTF-8
  SurfaceId owner = 0;        // stays above its owner (dialogs, shadow bands)
  bool resizable = false;
  bool acceptsFocus = true;   // false: never activated by a click (shadow bands)
  bool modal = false;         // its owner takes no input while it is up
  bool closeButton = false;   // the window manager's close button (CloseRequested)
  bool minimizeBox = false, maximizeBox = false;
  // The platform's place is only its default: a window manager puts the surface where its own
  // rules say (the place then comes back as Moved); without one it goes to x, y.
  bool placedByDesktop = false;
};
// Called by the platform when a top-level window is created. The surface starts hidden.
SurfaceId CreateSurface(const SurfaceLayout& layout);
void DestroySurface(SurfaceId id);
void ShowSurface(SurfaceId id, bool show, bool activate);
// x, y: where the surface's pixel (0, 0) goes, whatever frame a window manager draws around it.
// placeChosen false: x, y is still the platform's default, which a surface created
// placedByDesktop leaves to the window manager until it is first shown.
void MoveSurface(SurfaceId id, int x, int y, int width, int height, bool placeChosen = true);
// Minimised, maximised or neither, as the desktop shows a window.
enum class ShowState { Normal, Minimized, Maximized };
// Asks the desktop's window manager to minimise, maximise or restore the surface (restoring
// also brings it back from the task bar). False when no window manager is there to do it: the
// platform then does it itself. What the window manager did comes back as StateChanged.
bool RequestShowState(SurfaceId id, ShowState state);
// The frame the window manager really draws around the surface, as it reports it; false
// when it draws none or has not told.
bool DesktopFrameOf(SurfaceId id, FrameExtents& out);
void SetSurfaceTitle(SurfaceId id, const std::string& utf8);
// 32-bit 0xAARRGGBB pixels (alpha 0: transparent, as for the cursor); width x height.
void SetSurfaceIcon(SurfaceId id, const std::uint32_t* pixels, int width, int height);
// Cursor shown while the pointer is over the surface; a null pixels pointer means the arrow.
void SetSurfaceCursor(SurfaceId id, const std::uint32_t* argb, int width, int height,
                      int hotX, int hotY);
// Copies the rectangle (x, y, w, h) of a 0x00RRGGBB buffer with the given stride (in pixels)
// to the same place of the surface and makes it visible at once. Called at EndPaint,
// ReleaseDC, GdiFlush and on return to the message loop, with only what changed.
void Present(SurfaceId id, const std::uint32_t* pixels, int stride, int x, int y, int w, int h);

// --- Events -------------------------------------------------------------------------------
enum class EventType {
  None,
  MouseMove, MouseDown, MouseUp,  // x, y relative to the surface; button 1 left, 2 middle, 3 right
  KeyDown, KeyUp,                 // key: a Windows virtual-key code (VK_*); mods below
  Text,                           // text: what a key typed (after keyboard layout), UTF-8;
                                  // mods: those held when that key went down, AltGr as
                                  // Ctrl+Alt (the platform tells typing from a mnemonic's Alt)
  Moved,                          // x, y: new screen position of the surface's pixel (0, 0)
  Resized,                        // width, height: new surface size (window manager resize)
  CloseRequested,                 // the window manager's close (Alt+F4, the caption's X)
  FocusGained, FocusLost,         // the surface became / stopped being the active window
  Exposed,                        // the desktop lost the surface's pixels: present them again
  StateChanged,                   // state: the window manager minimised, maximised or restored it
  Concealed,                      // the window manager stopped showing a surface the platform
                                  // shows (shaded or minimised it, or shows another workspace)
  Revealed,                       // ... and shows it again
  Quit,                           // the session is ending: EndRequested() tells why
  ViewerExited,                   // viewer: a viewer of OpenDocument ended; failed: not with 0
  DisplayChanged,                 // the work area changed (a page's window resized or turned)
  ConnectionOpened,               // connection: OpenConnection's handshake succeeded
  ConnectionFrame,                // connection: one binary message came, in frame
  ConnectionClosed,               // connection: it closed, or never opened; failed: not cleanly
};
enum KeyMods : unsigned { ModShift = 1, ModCtrl = 2, ModAlt = 4 };
struct Event {
  EventType type = EventType::None;
  SurfaceId surface = 0;
  int x = 0, y = 0;
  int width = 0, height = 0;
  int button = 0;
  unsigned key = 0;
  unsigned mods = 0;
  bool repeat = false;
  std::string text{};
  ViewerId viewer = 0;
  bool failed = false;
  ShowState state = ShowState::Normal;
  std::uint32_t connection = 0;
  std::vector<std::uint8_t> frame{};
};
// Waits up to timeoutMs (negative: without limit) for the next event. Returns false when the
// time ran out. Sleeps in the system, never spins.
bool WaitEvent(Event& out, int timeoutMs);
// Milliseconds since the system started, 32 bits, wrapping (every 49.7 days): callers compare
// two readings by their difference, never by their order. The headless clock starts a little
// before the wrap, so the tests cross it.
std::uint32_t TickCount();
// Sleeps about ms milliseconds without looking at events (busy waits), or less when an end of
// the session is requested meanwhile (EndRequested) and wakeForEnd (the sound's waits). The
// program's Sleep passes false: its sequences end whole, and the end is taken after them.
void Sleep(unsigned ms, bool wakeForEnd = true);

// --- The end of the session ---------------------------------------------------------------
// The program is asked to end from outside (SIGTERM, SIGINT, SIGHUP: a logout, a closed
// terminal, a kill), or loses its desktop for good (the X server went away). Nobody is there to
// answer a question then; the platform ends the session (WM_ENDSESSION) and the process.
//
// The signal that asked for the end, 0 while none did; once set it stays. WaitEvent then reports
// Quit, and the platform asks after each Quit. A second signal changes nothing.
int EndRequested();
// True where the session may end at any moment without a word, nothing more of the program
// running (a page, which the browser closes, reloads or drops in the background without waiting
// for anything): what is to be kept is then written when it is made, not at the end.
bool EndsWithoutNotice();
// Called by the platform once at start: what tells whether the session could end now without
// losing anything (the windows' answers to WM_QUERYENDSESSION). A desktop that asks before it
// lets the session end (a page, before it is left) calls it, between two of the program's waits;
// it waits for nothing.
using EndQuery = bool (*)();
void OnEndQuery(EndQuery query);
// Called by the platform once at start: what to run when the desktop is lost. The backend calls
// it from wherever it finds the loss, with every desktop function doing nothing from then on
// (nothing may reach the lost display again); the handler ends the process (EndProcess).
using DesktopLostHandler = void (*)();
void OnDesktopLost(DesktopLostHandler handler);
// Called by the platform when the session end has saved what there was: ends the process at
// once with the exit code, the desktop left as it is. The headless backend notes the code for
// the tests and returns.
void EndProcess(int exitCode);

// --- The desktop ----------------------------------------------------------------------------
// The screen, in logical pixels.
void ScreenSize(int& width, int& height);
std::string GetClipboardText();  // Windows-1252
void SetClipboardText(const std::string& cp1252);
void Beep();

// --- Typing into a field ---------------------------------------------------------------------
// Told by the platform while an edit field has the keyboard focus: where the field lies on its
// top-level surface, in logical pixels. A desktop whose keyboard is drawn on the screen (a
// phone's, a tablet's) shows it meanwhile, by the field, and hides it at StopTextInput; its
// typing still arrives as Text and Key events. The desktop decides nothing of its own here.
void StartTextInput(SurfaceId surface, int x, int y, int width, int height);
void StopTextInput();

// --- Sound: one mono 16-bit stream --------------------------------------------------------
// Opens the output at `rate` samples per second. Returns false at once when there is no
// output (or it is busy); never waits for a device.
bool OpenAudio(int rate);
void QueueAudio(const std::int16_t* samples, int count);
// Samples queued and not yet played.
int QueuedAudio();
void CloseAudio();

// --- The input trace ------------------------------------------------------------------------
// Asked for by whoever runs the program (BEMAZE_INPUT_TRACE=1 on the desktop): a line for every
// press and release of a mouse button or a key, telling where it went or why it went nowhere.
// The way to find where a click or a key that did nothing was lost. The platform decides and
// tells the backend before the program runs (off until then); both write their lines here.
void SetInputTrace(bool on);
bool InputTraceOn();
// The desktop writes the line where whoever asked will read it (standard error, beside the
// program's other diagnostics).
void TraceInput(const std::string& line);

// --- A connection to the page's server --------------------------------------------------------
// A WebSocket (binary messages) to `path` on the server the game was served from: a page's own
// address; elsewhere the address the platform names (SetConnectionServer, "HOST:PORT"; none
// named: no connection opens). Never blocks: 0 when it cannot even start, else the connection,
// whose handshake, messages and end WaitEvent reports (ConnectionOpened, ConnectionFrame,
// ConnectionClosed; a connection that never opened reports only its close). Never reused
// within a run; 0 is "none".
using ConnectionId = std::uint32_t;
void SetConnectionServer(const std::string& hostAndPort);
ConnectionId OpenConnection(const std::string& path);
// Queues one binary message; false when the connection is not open.
bool SendFrame(ConnectionId connection, const std::uint8_t* bytes, std::size_t count);
// Closes it (or gives up opening it); no event comes for it afterwards.
void CloseConnection(ConnectionId connection);
// The server's address as a link to the game names it ("http://127.0.0.1:8000/": a page's own
// address without its query); "" where there is no server to name.
std::string ServerAddress();
// What the page's address asks of the game after its "?" ("room=ABC234"), which the program
// gets as its command line; "" on a desktop.
std::string PageQuery();

// --- Documents ----------------------------------------------------------------------------
// Opens a local file or URL in the user's viewer (on the X desktop a process the system seam
// starts, os::OpenDocument). 0 when no viewer could be started; else the viewer, whose end
// WaitEvent reports (ViewerExited, failed when it exited with an error: it found nothing to
// show the document with). Called by WinHelp.
ViewerId OpenDocument(const std::string& pathOrUrl);

}  // namespace backend
