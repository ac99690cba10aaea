#include "user/windows/cursors.h"

#include <map>

#include "core/images.h"
#include "core/resources.h"
#include "gdi/icons.h"

namespace win::core {
namespace {

// Picture of a cursor as the desktop takes it: 0xAARRGGBB, empty for the desktop's arrow.
struct CursorPicture {
  const void* source = nullptr;  // the resource, or the system cursor's id
  std::vector<std::uint32_t> argb;
  int width = 0, height = 0, hotX = 0, hotY = 0;
};

struct CursorState {
  std::map<std::uint16_t, CursorPicture> cursors;
  std::uint16_t lastHandle = 0;
  HCURSOR current;
  backend::SurfaceId mouseSurface = 0;
  std::map<backend::SurfaceId, HCURSOR> shown;  // what each surface was last given
};

CursorState& State() {
  static CursorState state;
  return state;
}

// Where the picture does not cover the screen it is transparent; where it would invert the
// screen (XOR of a colour) it is drawn black, which the desktop's cursors cannot do.
std::vector<std::uint32_t> ToArgb(const Image& image) {
  std::vector<std::uint32_t> out(image.pixels.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    bool covers = i < image.opaque.size() && image.opaque[i] != 0;
    std::uint32_t rgb = image.pixels[i] & 0xFFFFFF;
    out[i] = covers ? (0xFF000000u | rgb) : (rgb != 0 ? 0xFF000000u : 0u);
  }
  return out;
}

HCURSOR Remember(CursorPicture picture) {
  CursorState& s = State();
  for (auto& [handle, known] : s.cursors)
    if (known.source == picture.source) return HCURSOR(handle);
  s.lastHandle = static_cast<std::uint16_t>(s.lastHandle + 1);
  s.cursors[s.lastHandle] = std::move(picture);
  return HCURSOR(s.lastHandle);
}

void ShowOn(backend::SurfaceId surface, HCURSOR cursor) {
  CursorState& s = State();
  if (surface == 0) return;
  auto known = s.shown.find(surface);
  if (known != s.shown.end() && known->second == cursor) return;
  s.shown[surface] = cursor;
  auto it = s.cursors.find(cursor.value);
  if (it == s.cursors.end() || it->second.argb.empty()) {
    backend::SetSurfaceCursor(surface, nullptr, 0, 0, 0, 0);
    return;
  }
  const CursorPicture& p = it->second;
  backend::SetSurfaceCursor(surface, p.argb.data(), p.width, p.height, p.hotX, p.hotY);
}

}  // namespace

void ResetCursors() { State() = CursorState{}; }

void NoteMouseSurface(backend::SurfaceId surface) { State().mouseSurface = surface; }

// A box whose class has no icon shows its owner's: the desktop's task switcher and window list
// then show the game's picture for every window of the game, not a blank one.
void ApplyClassLook(Window& top) {
  if (!top.surface || !top.windowClass) return;
  const Image* icon = gdi::IconImage(top.windowClass->icon);
  for (Window* owner = FindWindow(top.owner); (icon == nullptr || icon->pixels.empty()) && owner;
       owner = FindWindow(owner->owner))
    if (owner->windowClass) icon = gdi::IconImage(owner->windowClass->icon);
  if (icon == nullptr || icon->pixels.empty()) return;
  std::vector<std::uint32_t> argb = ToArgb(*icon);
  backend::SetSurfaceIcon(top.surface->id, argb.data(), icon->width, icon->height);
}

}  // namespace win::core

namespace win {
using namespace core;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (name == nullptr) return HCURSOR();
  if (!instance && IS_INTRESOURCE(name)) {
    auto id = reinterpret_cast<std::uintptr_t>(name);
    if (id < 32512 || id > 32651) return HCURSOR();
    // Every system cursor is the desktop's arrow.
    return Remember({reinterpret_cast<const void*>(std::uintptr_t{32512}), {}, 0, 0, 0, 0});
  }
  const res::BinaryResource* resource = FindBinary(res::BinaryKind::Cursor, name);
  if (resource == nullptr) return HCURSOR();
  std::optional<Image> image = DecodeCursor(resource->data, resource->size);
  if (!image) return HCURSOR();
  return Remember({resource, ToArgb(*image), image->width, image->height, image->hotX,
                   image->hotY});
}

HCURSOR SetCursor(HCURSOR cursor) {
  CursorState& s = State();
  HCURSOR previous = s.current;
  s.current = cursor;
  ShowOn(s.mouseSurface, cursor);
  return previous;
}

}  // namespace win
