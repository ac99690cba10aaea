// The window system's own records: classes, windows, the tree and the z-order, and the
// geometry every other part of user/ works from. Internal to the platform.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "core/region.h"
#include "core/surface.h"
#include "win/user.h"

namespace win::core {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int windowExtra = 0;
  HINSTANCE instance;
  HICON icon;
  HCURSOR cursor;
  HBRUSH background;
  std::string menuName;
  int windowCount = 0;
};

// What a top-level window shows on the desktop: its menu bar band and client area (plus the
// frame, for windows the desktop does not decorate). The pixels are made, white and at the
// window's size, when the window first goes on the screen (surface_pixels.cpp): a window
// created at its default size and placed before it is shown never holds a buffer of a size it
// did not keep.
struct TopLevelSurface {
  backend::SurfaceId id = 0;
  Surface pixels;
  bool pixelsMade = false;
  // The desktop's window manager does not show it while the program does (shaded, minimised,
  // another workspace): the popups that serve it are off the screen meanwhile.
  bool concealed = false;
};

struct Window {
  HWND handle;
  WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  HINSTANCE instance;
  DWORD style = 0;
  HWND parent;                 // WS_CHILD windows only
  HWND owner;                  // top-level windows only
  std::vector<HWND> children;  // z-order, the first on top
  RECT rect{};                 // outer; parent client coordinates for a child, else screen
  UINT id = 0;                 // a child's id
  HMENU menu;                  // a top-level window's menu
  bool menuBar = false;        // a top-level window that reserves the menu bar band
  std::string text;
  std::vector<BYTE> extra;
  Region update;  // client coordinates, always inside the visible client area
  bool eraseWanted = false;
  bool nonClientDirty = false;  // frame or menu bar band must be drawn again
  HDC ownDC;
  bool minimized = false;
  bool maximized = false;
  RECT normalRect{};
  // Created at the default place (CW_USEDEFAULT) and not placed since, by the program or the
  // desktop: the system may still choose where it goes.
  bool defaultPlace = false;
  bool destroying = false;
  std::unique_ptr<TopLevelSurface> surface;  // top-level windows only
};

bool IsChildWindow(const Window& w);

// --- The records -------------------------------------------------------------------------------
Window* FindWindow(HWND handle);  // nullptr for 0 and stale handles
WindowClass* FindClass(LPCSTR name);
std::vector<std::unique_ptr<WindowClass>>& Classes();
std::map<std::uint16_t, std::unique_ptr<Window>>& Windows();
HWND AllocateWindowHandle();
// Top-level windows in z-order, the first on top.
std::vector<HWND>& TopLevelOrder();
// Moves a top-level window to the top, its owned popups (recursively) above it.
void RaiseTopLevel(HWND window);
Window& TopLevelOf(Window& w);
bool IsInSubtree(const Window& root, HWND candidate);  // root itself included
// The root and all its descendants, parents before children.
std::vector<HWND> Subtree(const Window& root);
Window* WindowOfSurface(backend::SurfaceId id);

// --- Decorations (our fixed VGA metrics) -------------------------------------------------------
inline constexpr int kCaptionHeight = 20;   // SM_CYCAPTION, the line under it included
inline constexpr int kMenuHeight = 18;      // SM_CYMENU, unless the program asked for taller menus
int MenuHeight();                           // the menu bar's titles and a popup's items
int MenuBarBand();                          // the titles and the line under them
void SetMenuHeight(int height);             // 0: kMenuHeight
inline constexpr int kThickFrame = 4;       // SM_CXFRAME
inline constexpr int kDialogFrame = 4;      // SM_CXDLGFRAME
inline constexpr int kBorder = 1;           // SM_CXBORDER

bool HasCaption(DWORD style);
int FrameThickness(DWORD style, bool child);
// The desktop draws caption and frame around the surface.
bool DesktopDecorated(const Window& w);
int MenuBandHeight(const Window& w);
RECT ClientRectInWindow(const Window& w);   // relative to the outer top-left
RECT SurfaceRectInWindow(const Window& w);  // top-level windows: the part the surface holds
int OuterWidth(const Window& w);
int OuterHeight(const Window& w);

// --- Where a window lies -----------------------------------------------------------------------
POINT ClientOriginOnScreen(const Window& w);
POINT ClientOriginOnSurface(const Window& w);
POINT WindowOriginOnSurface(const Window& w);
RECT SurfaceRectOnScreen(const Window& top);
// The window and its ancestors are visible and no top-level ancestor is minimised.
bool ShownOnScreen(const Window& w);
RECT VisibleClientOnSurface(const Window& w);  // empty when not shown
RECT VisibleOuterOnSurface(const Window& w);
RECT VisibleClientInClient(const Window& w);   // the same in the window's client coordinates
// The top-level ancestor's pixels (surface_pixels.cpp); made here once it is on the screen,
// nothing before.
Surface* SurfacePixelsOf(Window& w);
void MakeSurfacePixels(Window& top);    // when it goes on the screen; once
void FollowSurfaceSize(Window& top);    // after it moved or changed size; keeps what stays

// What a top-level window is to the desktop, from its style (create_window.cpp).
backend::SurfaceLayout SurfaceLayoutFor(const Window& w);
// A frameless popup of another window that is no dialog (a menu's popup, a shadow band): it
// only serves its owner, and no window manager knows it is its owner's.
bool ServesItsOwner(const Window& w);

// --- Seams of the parts ------------------------------------------------------------------------
void ForgetWindowTimers(HWND window);
void ForgetPostedMessages(HWND window);
void ResetQueue();
void ResetTimers();
void ResetInput();
void ResetActivation();
void ResetCursors();
void ForgetDisplayContexts();  // deletes every context the window system holds
// Posts message (wParam and lParam 0) to the window if the viewer ends with a failure.
void PostWhenViewerFails(backend::ViewerId viewer, HWND window, UINT message);
void ViewerEnded(backend::ViewerId viewer, bool failed);  // the desktop's ViewerExited
void ResetViewerNotices();
// The desktop's news of a connection, posted to the window of its socket (sockets.cpp).
void ConnectionEvent(const backend::Event& e);
void ResetSockets();
// Drops every window, class, message, timer and state, sending no message.
void ResetWindowSystem();

}  // namespace win::core
