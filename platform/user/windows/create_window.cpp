// CreateWindow.
#include <algorithm>

#include "core/display_scale.h"
#include "text/cp1252.h"
#include "user/windows/cursors.h"
#include "user/dialogs/dialog_records.h"
#include "user/menus/menu_bar.h"
#include "user/painting/painting.h"
#include "user/windows/window_state.h"
#include "win/faults.h"

namespace win::core {
namespace {

bool IsDefault(int value) { return static_cast<std::int16_t>(value) == CW_USEDEFAULT; }

// Where CW_USEDEFAULT puts overlapped windows: cascading from an eighth of the screen, three
// quarters of it in size.
RECT DefaultPlace(int x, int y, int width, int height) {
  static int cascade = 0;
  int screenW = 0, screenH = 0;
  ScreenSize(screenW, screenH);
  if (IsDefault(x)) {
    int step = (kCaptionHeight + kThickFrame + 2) * (cascade++ % 6);
    x = screenW / 8 + step;
    y = screenH / 8 + step;
  }
  if (IsDefault(width)) {
    width = screenW * 3 / 4;
    height = screenH * 3 / 4;
  }
  return {x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

}  // namespace

// The desktop must never activate such a popup, or the keyboard would go with it.
bool ServesItsOwner(const Window& w) {
  bool dialog = w.windowClass == FindClass(kDialogClassName);
  return (w.style & WS_POPUP) && !(w.style & (WS_DLGFRAME | WS_THICKFRAME)) && w.owner && !dialog;
}

// What the window's style makes it on the desktop: an owned popup is a box of its owner (a
// dialog, fixed in size, modal when the dialog manager runs it), anything else an application
// window with the buttons its style asks for.
backend::SurfaceLayout SurfaceLayoutFor(const Window& w) {
  backend::SurfaceLayout layout;
  layout.kind = DesktopDecorated(w) ? backend::SurfaceKind::Captioned
                                  : backend::SurfaceKind::Borderless;
  RECT s = SurfaceRectOnScreen(w);
  layout.x = s.left;
  layout.y = s.top;
  layout.width = s.right - s.left;
  layout.height = s.bottom - s.top;
  RECT inWindow = SurfaceRectInWindow(w);
  layout.frame = {inWindow.left, inWindow.top, OuterWidth(w) - inWindow.right,
                OuterHeight(w) - inWindow.bottom};
  layout.title = Cp1252ToUtf8(w.text);
  Window* owner = FindWindow(w.owner);
  if (owner && owner->surface) layout.owner = owner->surface->id;
  bool boxOfOwner = owner != nullptr && (w.style & WS_POPUP);
  layout.role = boxOfOwner ? backend::SurfaceRole::Dialog : backend::SurfaceRole::Normal;
  layout.resizable = (w.style & WS_THICKFRAME) != 0;
  layout.acceptsFocus = !ServesItsOwner(w);
  layout.modal = boxOfOwner && w.windowClass == FindClass(kDialogClassName);
  layout.closeButton = (w.style & WS_SYSMENU) != 0;
  layout.minimizeBox = !boxOfOwner && (w.style & WS_MINIMIZEBOX);
  layout.maximizeBox = !boxOfOwner && (w.style & WS_MAXIMIZEBOX);
  layout.placedByDesktop = w.defaultPlace;
  return layout;
}

namespace {

// The owner of a top-level window is always a top-level window.
HWND OwnerFor(HWND parent) {
  Window* p = FindWindow(parent);
  return p ? TopLevelOf(*p).handle : HWND();
}

bool Link(Window& w, HWND parent) {
  if (IsChildWindow(w)) {
    Window* p = FindWindow(parent);
    if (p == nullptr) return false;
    w.parent = parent;
    p->children.push_back(w.handle);  // new children go to the bottom
    return true;
  }
  w.owner = OwnerFor(parent);
  w.surface = std::make_unique<TopLevelSurface>();  // its pixels come when it is shown
  EnsureDisplayScale();  // the desktop scales every surface by one factor, chosen before the first
  w.surface->id = backend::CreateSurface(SurfaceLayoutFor(w));
  if (w.surface->id == 0) return false;
  if (!w.owner) NoteMainSurface(w.surface->id);
  ApplyClassLook(w);
  TopLevelOrder().insert(TopLevelOrder().begin(), w.handle);
  return true;
}

LRESULT SendCreate(HWND handle, UINT message, CREATESTRUCT& cs) {
  return SendMessage(handle, message, 0, reinterpret_cast<LPARAM>(&cs));
}

}  // namespace
}  // namespace win::core

namespace win {
using namespace core;

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrChildId, HINSTANCE instance, void* param) {
  if (faults::ShouldFail(faults::Site::CreateWindow)) return HWND();
  WindowClass* windowClass = FindClass(className);
  if (windowClass == nullptr) return HWND();
  bool child = (style & WS_CHILD) != 0;
  if (child && FindWindow(parent) == nullptr) return HWND();
  if (!child && parent && FindWindow(parent) == nullptr) return HWND();
  HWND handle = AllocateWindowHandle();
  if (!handle) return HWND();

  auto owned = std::make_unique<Window>();
  Window& w = *owned;
  w.handle = handle;
  w.windowClass = windowClass;
  w.proc = windowClass->proc;
  w.instance = instance;
  w.style = style & ~WS_VISIBLE;
  w.extra.assign(static_cast<std::size_t>(windowClass->windowExtra), 0);
  bool overlapped = !child && !(style & WS_POPUP);
  if (overlapped && (IsDefault(x) || IsDefault(width))) {
    w.rect = DefaultPlace(x, y, width, height);
    w.defaultPlace = IsDefault(x);
  } else {
    // Only overlapped windows have a default place; for others it means 0.
    int left = IsDefault(x) ? 0 : x, top = IsDefault(x) ? 0 : y;
    int cx = IsDefault(width) ? 0 : std::max(width, 0), cy = IsDefault(width) ? 0 : std::max(height, 0);
    w.rect = {left, top, left + cx, top + cy};
  }
  if (child) {
    w.id = menuOrChildId.value;
  } else {
    w.menu = menuOrChildId;
    w.menuBar = menuOrChildId || !windowClass->menuName.empty();
    if (!w.menu && !windowClass->menuName.empty())
      w.menu = LoadClassMenu(instance, windowClass->menuName.c_str());
  }
  w.text = windowName != nullptr && !IS_INTRESOURCE(windowName) ? windowName : "";
  Windows()[handle.value] = std::move(owned);
  if (!Link(w, parent)) {
    if (w.surface && w.surface->id != 0) backend::DestroySurface(w.surface->id);
    Windows().erase(handle.value);
    return HWND();
  }
  ++windowClass->windowCount;
  if (windowClass->style & CS_OWNDC) w.ownDC = CreateOwnDC(w);
  w.text.clear();  // WM_NCCREATE sets it, as DefWindowProc does

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menuOrChildId;
  cs.hwndParent = parent;
  cs.x = w.rect.left;
  cs.y = w.rect.top;
  cs.cx = OuterWidth(w);
  cs.cy = OuterHeight(w);
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  if (!SendCreate(handle, WM_NCCREATE, cs)) {
    DestroyWindow(handle);
    return HWND();
  }
  if (Window* current = FindWindow(handle)) {
    RECT proposed = current->rect;
    SendMessage(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&proposed));
  }
  if (FindWindow(handle) == nullptr || SendCreate(handle, WM_CREATE, cs) == -1) {
    DestroyWindow(handle);
    return HWND();
  }
  Window* created = FindWindow(handle);
  if (created == nullptr) return HWND();
  RECT client = ClientRectInWindow(*created);
  POINT origin = IsChildWindow(*created)
                     ? POINT{created->rect.left + client.left, created->rect.top + client.top}
                     : ClientOriginOnScreen(*created);
  SendMessage(handle, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<WORD>(client.right - client.left),
                         static_cast<WORD>(client.bottom - client.top)));
  SendMessage(handle, WM_MOVE, 0,
              MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  if ((style & WS_VISIBLE) && FindWindow(handle)) ShowWindow(handle, SW_SHOW);
  return FindWindow(handle) ? handle : HWND();
}

}  // namespace win
