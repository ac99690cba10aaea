/*
 * Keeps the single set of window records that the window system works from. The map owns each
 * Window under its handle value, while the z-order, parents, owners and children are plain handles
 * resolved through FindWindow. A handle whose window has gone therefore yields null instead of a
 * dangling pointer, and the walks below skip it or stop there. Class lookup can add a system class
 * on demand, and a reset empties the records along with the state kept by the other parts.
 */
#include <algorithm>

#include "core/resources.h"
#include "user/windows/system_classes.h"
#include "user/windows/window_system.h"

namespace win::core {
namespace {

struct Records {
  std::vector<std::unique_ptr<WindowClass>> classes;
  std::map<std::uint16_t, std::unique_ptr<Window>> windows;
  std::vector<HWND> topLevels;
  std::uint16_t lastHandle = 1;  // 0 is "none" and 1 is HWND_BOTTOM
};

Records& TheRecords() {
  static Records records;
  return records;
}

}  // namespace

bool IsChildWindow(const Window& w) { return (w.style & WS_CHILD) != 0; }

Window* FindWindow(HWND handle) {
  if (!handle) return nullptr;
  auto& windows = TheRecords().windows;
  auto it = windows.find(handle.value);
  return it == windows.end() ? nullptr : it->second.get();
}

std::vector<std::unique_ptr<WindowClass>>& Classes() { return TheRecords().classes; }

std::map<std::uint16_t, std::unique_ptr<Window>>& Windows() { return TheRecords().windows; }

WindowClass* FindClass(LPCSTR name) {
  if (name == nullptr || IS_INTRESOURCE(name)) return nullptr;
  auto find = [&]() -> WindowClass* {
    for (auto& c : Classes())
      if (ResourceNameEquals(name, c->name.c_str())) return c.get();
    return nullptr;
  };
  if (WindowClass* c = find()) return c;
  // The controls' classes are registered the first time someone asks for one.
  return RegisterSystemClass(name) ? find() : nullptr;
}

HWND AllocateWindowHandle() {
  Records& r = TheRecords();
  // Only 2 to 65535 can be handed out, so refusing at 65520 windows guarantees that the loop below
  // finds a free value.
  if (r.windows.size() >= 0xFFF0) return HWND();
  // Handles count up and wrap, so a stale one stays stale for a long time.
  do {
    // The cast wraps 65535 to 0; the condition then skips 0 and 1, so the search goes on at 2.
    r.lastHandle = static_cast<std::uint16_t>(r.lastHandle + 1);
  } while (r.lastHandle <= 1 || r.windows.count(r.lastHandle) != 0);
  return HWND(r.lastHandle);
}

std::vector<HWND>& TopLevelOrder() { return TheRecords().topLevels; }

void RaiseTopLevel(HWND window) {
  auto& order = TopLevelOrder();
  auto it = std::find(order.begin(), order.end(), window);
  if (it == order.end()) return;
  order.erase(it);
  order.insert(order.begin(), window);
  // Owned popups stay above their owner, in their own order.
  std::vector<HWND> owned;
  for (HWND h : order)
    if (Window* w = FindWindow(h); w && w->owner == window) owned.push_back(h);
  // Raised from the back: with A above B, B goes up first and A lands over it. The copy is needed
  // because each call reorders the list.
  for (auto o = owned.rbegin(); o != owned.rend(); ++o) RaiseTopLevel(*o);
}

Window& TopLevelOf(Window& w) {
  Window* current = &w;
  while (IsChildWindow(*current)) {
    Window* parent = FindWindow(current->parent);
    if (parent == nullptr) break;
    current = parent;
  }
  return *current;
}

bool IsInSubtree(const Window& root, HWND candidate) {
  for (Window* w = FindWindow(candidate); w != nullptr;
       w = IsChildWindow(*w) ? FindWindow(w->parent) : nullptr)
    if (w->handle == root.handle) return true;
  return false;
}

std::vector<HWND> Subtree(const Window& root) {
  std::vector<HWND> out{root.handle};
  // Indexed because out grows during the walk, and an insertion can invalidate iterators.
  for (std::size_t i = 0; i < out.size(); ++i)
    if (Window* w = FindWindow(out[i]))
      out.insert(out.end(), w->children.begin(), w->children.end());
  return out;
}

Window* WindowOfSurface(backend::SurfaceId id) {
  if (id == 0) return nullptr;
  for (HWND h : TopLevelOrder())
    if (Window* w = FindWindow(h); w && w->surface && w->surface->id == id) return w;
  return nullptr;
}

void ResetWindowSystem() {
  ForgetDisplayContexts();
  Records& r = TheRecords();
  for (auto& [handle, w] : r.windows)
    if (w->surface && w->surface->id != 0) backend::DestroySurface(w->surface->id);
  r.windows.clear();
  r.topLevels.clear();
  r.classes.clear();
  r.lastHandle = 1;
  ResetQueue();
  ResetTimers();
  ResetInput();
  SetMenuHeight(0);
  ResetActivation();
  ResetCursors();
  ResetViewerNotices();
  ResetSockets();
}

}  // namespace win::core
