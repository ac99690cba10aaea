/*
 * Keeps every device context in one handle table and turns a context into the Canvas a drawing
 * call paints on or the SourceArea a copy reads from. Memory contexts come and go through the
 * public calls, display contexts through the win::core functions, and each side's delete refuses
 * the other's kind. The selection counts in the object table are shared state: they rise when a
 * context is added, move when an object is swapped, and fall before a context is deleted, which is
 * what lets DeleteObject refuse an object still in use.
 */
#include "gdi/device_context.h"

#include "gdi/handle_table.h"
#include "win/faults.h"

namespace win::gdi {
namespace {

// Separate from the object table, so a context and an object may carry the same number.
HandleTable<DeviceContext>& Contexts() {
  static HandleTable<DeviceContext> table;
  return table;
}

// A handle that finds nothing is skipped, which covers the zero bitmap slot of display contexts.
void Hold(HGDIOBJ handle, int delta) {
  if (GdiObject* object = FindObject(handle)) object->selections += delta;
}

// Leaves the bitmap slot at 0 and raises no counts; AddContext does the counting once a handle
// exists.
DeviceContext DefaultContext() {
  DeviceContext dc;
  dc.pen = GetStockObject(BLACK_PEN);
  dc.brush = GetStockObject(WHITE_BRUSH);
  dc.font = GetStockObject(SYSTEM_FONT);
  return dc;
}

HDC AddContext(DeviceContext dc) {
  // Added by copy, as the handles in dc are read again below. A full table gives 0, and then no
  // count has been raised that would need undoing.
  const HDC handle(Contexts().Add(dc));
  if (handle) {
    Hold(dc.pen, +1);
    Hold(dc.brush, +1);
    Hold(dc.font, +1);
    Hold(dc.bitmap, +1);
  }
  return handle;
}

// Must run before the context leaves the table, because afterwards nothing records which counts it
// held. Clearing selectedInto lets another memory context take the bitmap.
void LetGoOfObjects(DeviceContext& dc) {
  Hold(dc.pen, -1);
  Hold(dc.brush, -1);
  Hold(dc.font, -1);
  if (Bitmap* bitmap = FindAs<Bitmap>(dc.bitmap)) bitmap->selectedInto = 0;
  Hold(dc.bitmap, -1);
}

int Complexity(const core::Region& region) {
  if (region.Empty()) return NULLREGION;
  return region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Swaps one of the context's object slots and returns the object it held.
HGDIOBJ Swap(HGDIOBJ& slot, HGDIOBJ next) {
  const HGDIOBJ previous = slot;
  // Selecting the object already in the slot lowers its count and raises it again, so it ends
  // unchanged.
  Hold(previous, -1);
  Hold(next, +1);
  slot = next;
  return previous;
}

HGDIOBJ SelectBitmap(DeviceContext& dc, std::uint16_t dcValue, HGDIOBJ handle, GdiObject& object) {
  auto& bitmap = std::get<Bitmap>(object.data);
  if (dc.display) return 0;
  // An ordinary bitmap belongs to one memory context at a time. The stock bitmap is exempt because
  // every new memory context starts with it, so it never records an owner.
  if (!object.stock && bitmap.selectedInto != 0 && bitmap.selectedInto != dcValue) return 0;
  // The old bitmap is freed before the new one is marked: when both are the same bitmap, the
  // reverse order would leave it selected but marked free.
  if (Bitmap* old = FindAs<Bitmap>(dc.bitmap)) old->selectedInto = 0;
  if (!object.stock) bitmap.selectedInto = dcValue;
  return Swap(dc.bitmap, handle);
}

}  // namespace

DeviceContext* FindDC(HDC dc) { return Contexts().Find(dc.value); }

Canvas CanvasOf(DeviceContext& dc) {
  Canvas canvas;
  if (dc.display) {
    canvas.surface = dc.target.surface;
    // A null surface ends here, before its size is read; DrawOn then skips the drawing and still
    // returns TRUE.
    if (canvas.surface == nullptr) return canvas;
    canvas.origin = dc.target.origin;
    canvas.clip = dc.target.clip;
    // The target's clip is cut to the surface, so painting through the canvas stays inside the
    // pixels that exist.
    canvas.clip.Intersect(RECT{0, 0, canvas.surface->width, canvas.surface->height});
  } else {
    Bitmap* bitmap = FindAs<Bitmap>(dc.bitmap);
    if (bitmap == nullptr) return canvas;
    canvas.surface = &PixelsOf(*bitmap);
    canvas.clip = core::Region(RECT{0, 0, bitmap->surface.width, bitmap->surface.height});
    canvas.monochrome = IsMonochrome(*bitmap);
  }
  if (dc.ownClip) {
    // Works on a copy, so the stored clip stays in context coordinates and follows a later
    // retarget. With the origin at (100, 50), an own clip of (0, 0, 20, 10) becomes (100, 50, 120,
    // 60) on the surface.
    core::Region own = *dc.ownClip;
    own.Offset(canvas.origin.x, canvas.origin.y);
    canvas.clip.Intersect(own);
  }
  return canvas;
}

// Neither the target's clip nor the context's own clip limits reading; the bounds are those of the
// whole surface.
SourceArea SourceOf(DeviceContext& dc) {
  SourceArea area;
  if (dc.display) {
    area.surface = dc.target.surface;
    area.origin = dc.target.origin;
  } else if (Bitmap* bitmap = FindAs<Bitmap>(dc.bitmap)) {
    area.surface = &PixelsOf(*bitmap);
    area.monochrome = IsMonochrome(*bitmap);
  }
  if (area.surface) area.bounds = {0, 0, area.surface->width, area.surface->height};
  return area;
}

Pen SelectedPen(const DeviceContext& dc) {
  const Pen* pen = FindAs<Pen>(dc.pen);
  return pen ? *pen : Pen{};
}

Brush SelectedBrush(const DeviceContext& dc) {
  const Brush* brush = FindAs<Brush>(dc.brush);
  // Spelled out because a default Brush is black, whereas the stock brush of a new context is
  // white.
  return brush ? *brush : Brush{BS_SOLID, RGB(255, 255, 255)};
}

// Drops the contexts without lowering any selection counts, so ReleaseAllObjects has to follow, as
// in GdiResetForTests.
void ReleaseAllContexts() { Contexts().Clear(); }
int LiveContextCount() { return Contexts().Count(); }

}  // namespace win::gdi

// --- The seam to the window system ----------------------------------------------------------
namespace win::core {

HDC CreateDisplayDC(HWND window, const DisplayTarget& target) {
  gdi::DeviceContext dc = gdi::DefaultContext();
  dc.display = true;
  dc.window = window;
  dc.target = target;
  return gdi::AddContext(std::move(dc));
}

void SetDisplayTarget(HDC handle, const DisplayTarget& target) {
  gdi::DeviceContext* dc = gdi::FindDC(handle);
  // Memory contexts are left alone, since CanvasOf would not look at their target.
  if (dc && dc->display) dc->target = target;
}

DisplayTarget GetDisplayTarget(HDC handle) {
  gdi::DeviceContext* dc = gdi::FindDC(handle);
  return dc && dc->display ? dc->target : DisplayTarget{};
}

void DeleteDisplayDC(HDC handle) {
  gdi::DeviceContext* dc = gdi::FindDC(handle);
  if (dc == nullptr || !dc->display) return;
  // The pointer refers to the entry inside the table, so the objects are released before Remove
  // destroys it.
  gdi::LetGoOfObjects(*dc);
  gdi::Contexts().Remove(handle.value);
}

HWND WindowOfDC(HDC handle) {
  gdi::DeviceContext* dc = gdi::FindDC(handle);
  return dc && dc->display ? dc->window : HWND{};
}

}  // namespace win::core

// --- The public calls -----------------------------------------------------------------------
namespace win {

HDC CreateCompatibleDC(HDC dc) {
  if (faults::ShouldFail(faults::Site::CreateCompatibleDC)) return 0;
  // The given context is only checked: 0 is accepted, a stale handle is not, and no attribute or
  // object is taken over from it.
  if (dc && gdi::FindDC(dc) == nullptr) return 0;
  gdi::DeviceContext memory = gdi::DefaultContext();
  memory.bitmap = HGDIOBJ(gdi::kDefaultBitmapHandle);
  return gdi::AddContext(std::move(memory));
}

BOOL DeleteDC(HDC handle) {
  gdi::DeviceContext* dc = gdi::FindDC(handle);
  if (dc == nullptr || dc->display) return FALSE;
  gdi::LetGoOfObjects(*dc);
  return gdi::Contexts().Remove(handle.value) ? TRUE : FALSE;
}

// The kind of the object picks the slot, and the former object of that kind is returned so the
// caller can put it back. A region instead becomes the own clip and yields its complexity code
// wrapped as a handle.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  gdi::DeviceContext* dc = gdi::FindDC(handle);
  gdi::GdiObject* target = gdi::FindObject(object);
  if (dc == nullptr || target == nullptr) return 0;
  const auto& data = target->data;
  if (std::holds_alternative<gdi::Pen>(data)) return gdi::Swap(dc->pen, object);
  if (std::holds_alternative<gdi::Brush>(data)) return gdi::Swap(dc->brush, object);
  if (std::holds_alternative<gdi::Font>(data)) return gdi::Swap(dc->font, object);
  if (std::holds_alternative<gdi::Bitmap>(data))
    return gdi::SelectBitmap(*dc, handle.value, object, *target);
  // The other four kinds are handled above, so std::get finds a region here. It is copied and its
  // count is not raised, so the caller may delete the region straight away.
  dc->ownClip = std::get<gdi::RegionObject>(data);
  return HGDIOBJ(static_cast<std::uint16_t>(gdi::Complexity(*dc->ownClip)));
}

namespace {
// The typed overloads refuse an object of another kind, as a mismatched handle would fail.
template <class Kind, class Handle>
Handle SelectTyped(HDC dc, Handle object) {
  if (gdi::FindAs<Kind>(HGDIOBJ(object)) == nullptr) return 0;
  return Handle(SelectObject(dc, HGDIOBJ(object)));
}
}  // namespace

HPEN SelectObject(HDC dc, HPEN pen) { return SelectTyped<gdi::Pen>(dc, pen); }
HBRUSH SelectObject(HDC dc, HBRUSH brush) { return SelectTyped<gdi::Brush>(dc, brush); }
HFONT SelectObject(HDC dc, HFONT font) { return SelectTyped<gdi::Font>(dc, font); }
HBITMAP SelectObject(HDC dc, HBITMAP bitmap) { return SelectTyped<gdi::Bitmap>(dc, bitmap); }
int SelectObject(HDC dc, HRGN region) {
  if (gdi::FindAs<gdi::RegionObject>(HGDIOBJ(region)) == nullptr) return ERROR;
  // Unwraps the complexity code that the untyped call returned as a handle.
  return SelectObject(dc, HGDIOBJ(region)).value;
}

int SelectClipRgn(HDC handle, HRGN region) {
  gdi::DeviceContext* dc = gdi::FindDC(handle);
  if (dc == nullptr) return ERROR;
  // Region 0 removes the own clip, leaving the target or the bitmap as the only limit.
  if (!region) {
    dc->ownClip.reset();
    return SIMPLEREGION;
  }
  const auto* clip = gdi::FindAs<gdi::RegionObject>(HGDIOBJ(region));
  if (clip == nullptr) return ERROR;
  dc->ownClip = *clip;
  return gdi::Complexity(*clip);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  gdi::DeviceContext* dc = gdi::FindDC(handle);
  if (dc == nullptr) return ERROR;
  const RECT r{left, top, right, bottom};
  // Without an own clip the rectangle becomes it; otherwise the clip can only shrink, so (0, 0,
  // 50, 50) with (20, 20, 80, 80) leaves (20, 20, 50, 50).
  if (dc->ownClip)
    dc->ownClip->Intersect(r);
  else
    dc->ownClip = core::Region(r);
  return gdi::Complexity(*dc->ownClip);
}

// Attributes: each setter returns the former value, 0 for a stale context.
namespace {
// The member pointer names the field, so one body serves all the setters below.
template <class Value, class Field>
Value Exchange(HDC handle, Field gdi::DeviceContext::*field, Value value) {
  gdi::DeviceContext* dc = gdi::FindDC(handle);
  if (dc == nullptr) return 0;
  const Value previous = static_cast<Value>(dc->*field);
  dc->*field = value;
  return previous;
}
template <class Value, class Field>
Value Read(HDC handle, Field gdi::DeviceContext::*field) {
  gdi::DeviceContext* dc = gdi::FindDC(handle);
  return dc ? static_cast<Value>(dc->*field) : 0;
}
}  // namespace

int SetBkMode(HDC dc, int mode) {
  // An unknown mode is refused before the context is touched, so the former mode stays.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Exchange<int>(dc, &gdi::DeviceContext::bkMode, mode);
}
COLORREF SetBkColor(HDC dc, COLORREF c) {
  // Keeps the three colour bytes and drops the top one: 0x02123456 is stored as 0x00123456.
  return Exchange<COLORREF>(dc, &gdi::DeviceContext::bkColor, c & 0xFFFFFF);
}
COLORREF SetTextColor(HDC dc, COLORREF c) {
  return Exchange<COLORREF>(dc, &gdi::DeviceContext::textColor, c & 0xFFFFFF);
}
UINT SetTextAlign(HDC dc, UINT align) {
  return Exchange<UINT>(dc, &gdi::DeviceContext::textAlign, align);
}
int SetStretchBltMode(HDC dc, int mode) {
  if (mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
  return Exchange<int>(dc, &gdi::DeviceContext::stretchMode, mode);
}
int GetBkMode(HDC dc) { return Read<int>(dc, &gdi::DeviceContext::bkMode); }
COLORREF GetBkColor(HDC dc) { return Read<COLORREF>(dc, &gdi::DeviceContext::bkColor); }
COLORREF GetTextColor(HDC dc) { return Read<COLORREF>(dc, &gdi::DeviceContext::textColor); }
UINT GetTextAlign(HDC dc) { return Read<UINT>(dc, &gdi::DeviceContext::textAlign); }

}  // namespace win
