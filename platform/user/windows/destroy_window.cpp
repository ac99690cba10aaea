// DestroyWindow: WM_DESTROY to the window, then to its children (each before its own
// children), then its owned popups are destroyed; WM_NCDESTROY follows, children first; then
// the records go and every handle of the tree is stale.
#include <algorithm>

#include "user/menus/menu_bar.h"
#include "user/painting/painting.h"
#include "user/windows/window_state.h"

namespace win::core {
namespace {

void MarkDestroying(const Window& root) {
  for (HWND h : Subtree(root))
    if (Window* w = FindWindow(h)) w->destroying = true;
}

void SendDestroyDown(HWND handle) {
  SendMessage(handle, WM_DESTROY, 0, 0);
  Window* w = FindWindow(handle);
  if (w == nullptr) return;
  for (HWND child : std::vector<HWND>(w->children)) SendDestroyDown(child);
}

void DestroyOwnedPopups(HWND owner) {
  for (HWND h : std::vector<HWND>(TopLevelOrder()))
    if (Window* w = FindWindow(h); w && w->owner == owner) DestroyWindow(h);
}

void Unlink(Window& w) {
  if (Window* parent = FindWindow(w.parent)) {
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  }
  auto& order = TopLevelOrder();
  order.erase(std::remove(order.begin(), order.end(), w.handle), order.end());
}

void Release(HWND handle) {
  Window* w = FindWindow(handle);
  if (w == nullptr) return;
  ForgetWindowTimers(handle);
  ForgetPostedMessages(handle);
  ForgetContextsOf(handle);
  Unlink(*w);
  if (w->windowClass) --w->windowClass->windowCount;
  if (w->menu && !IsChildWindow(*w)) DestroyWindowMenu(w->menu);
  if (w->surface && w->surface->id != 0) backend::DestroySurface(w->surface->id);
  Windows().erase(handle.value);
}

void SendNcDestroyUp(HWND handle) {
  Window* w = FindWindow(handle);
  if (w == nullptr) return;
  for (HWND child : std::vector<HWND>(w->children)) SendNcDestroyUp(child);
  SendMessage(handle, WM_NCDESTROY, 0, 0);
  Release(handle);
}

}  // namespace
}  // namespace win::core

namespace win {
using namespace core;

BOOL DestroyWindow(HWND window) {
  Window* w = FindWindow(window);
  if (w == nullptr) return FALSE;
  if (w->destroying) return TRUE;  // already on its way (a WM_DESTROY handler asked again)
  MarkDestroying(*w);
  DropFocusAndCaptureWithin(*w, true);
  if (FindWindow(window) == nullptr) return TRUE;
  if (w->style & WS_VISIBLE) ChangeVisibility(window, false, false);
  ActivateAnotherThan(window);
  SendDestroyDown(window);
  DestroyOwnedPopups(window);
  SendNcDestroyUp(window);
  RefreshDisplayTargets();
  return TRUE;
}

}  // namespace win
