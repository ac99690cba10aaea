/*
 * Stores pens, brushes, bitmaps, regions and fonts as one variant type and resolves their handles.
 * Handles from 0xFF00 up index a fixed array of stock objects, lower ones go to a handle table,
 * and FindObject hides the difference from its callers. The create calls first ask the fault
 * switch whether to fail, then add an object; DeleteObject removes it once no context has it
 * selected. Contexts change the selection counts directly through the pointers FindObject returns.
 */
#include "gdi/objects.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "gdi/handle_table.h"
#include "win/faults.h"

namespace win::gdi {
namespace {

constexpr std::uint16_t kStockBase = 0xFF00;
constexpr int kStockSlots = 0x21;  // up to and including the default bitmap

// The stock base is also the table's limit, so a created object cannot receive a stock handle.
HandleTable<GdiObject>& Table() {
  static HandleTable<GdiObject> table(kStockBase);
  return table;
}

// Each slot's alternative is set in place: a whole variant passed by value and moved in would
// copy whichever alternative it holds, which g++ 12 with the sanitizers takes for reading the
// others uninitialised.
std::array<GdiObject, kStockSlots> MakeStockObjects() {
  std::array<GdiObject, kStockSlots> all{};
  for (GdiObject& object : all) {
    object.data.emplace<Font>();  // unused slots: never handed out
    object.stock = true;
  }
  all[WHITE_BRUSH].data = Brush{BS_SOLID, RGB(255, 255, 255)};
  all[LTGRAY_BRUSH].data = Brush{BS_SOLID, RGB(192, 192, 192)};
  all[GRAY_BRUSH].data = Brush{BS_SOLID, RGB(128, 128, 128)};
  all[DKGRAY_BRUSH].data = Brush{BS_SOLID, RGB(64, 64, 64)};
  all[BLACK_BRUSH].data = Brush{BS_SOLID, RGB(0, 0, 0)};
  all[NULL_BRUSH].data = Brush{BS_NULL, 0};
  all[WHITE_PEN].data = Pen{PS_SOLID, 1, RGB(255, 255, 255)};
  all[BLACK_PEN].data = Pen{PS_SOLID, 1, RGB(0, 0, 0)};
  all[NULL_PEN].data = Pen{PS_NULL, 1, 0};
  // The last slot, 0xFF20 - 0xFF00 = 0x20, which is why the array needs 0x21 entries.
  all[kDefaultBitmapHandle - kStockBase].data = Bitmap{core::Surface(1, 1, 0), 1, 0};
  return all;
}

// Not const, because selecting a stock object changes its count too.
std::array<GdiObject, kStockSlots>& StockObjects() {
  static std::array<GdiObject, kStockSlots> all = MakeStockObjects();
  return all;
}

// The default bitmap is left out, so GetStockObject does not hand it out; FindObject admits it
// separately.
bool IsStockIndex(int index) {
  return (index >= WHITE_BRUSH && index <= NULL_PEN) || index == SYSTEM_FONT;
}

// Copies no more than the caller's buffer or the description holds and returns the bytes written:
// a 10-byte description gives 4 for a size of 4 and 10 for a size of 100.
int CopyOut(const void* description, int descriptionSize, int size, void* out) {
  if (out == nullptr || size <= 0) return 0;
  const int n = std::min(size, descriptionSize);
  std::memcpy(out, description, static_cast<std::size_t>(n));
  return n;
}

}  // namespace

GdiObject* FindObject(HGDIOBJ handle) {
  if (handle.value >= kStockBase) {
    const int index = handle.value - kStockBase;
    // Unused slots hold a placeholder font, so their handles must be turned away here rather than
    // resolved.
    const bool known = IsStockIndex(index) || handle.value == kDefaultBitmapHandle;
    return known ? &StockObjects()[index] : nullptr;
  }
  return Table().Find(handle.value);
}

HGDIOBJ AddObject(GdiObject object) { return HGDIOBJ(Table().Add(std::move(object))); }

void ReleaseAllObjects() {
  Table().Clear();
  // Stock objects outlive the reset, so counts left by contexts that were dropped without letting
  // go are zeroed by hand.
  for (GdiObject& object : StockObjects()) object.selections = 0;
  if (auto* bitmap = std::get_if<Bitmap>(&StockObjects()[kDefaultBitmapHandle - kStockBase].data))
    bitmap->selectedInto = 0;
}

int LiveObjectCount() { return Table().Count(); }

bool IsMonochrome(const Bitmap& bitmap) { return bitmap.bitsPerPixel == 1; }

}  // namespace win::gdi

namespace win {

using gdi::AddObject;
using gdi::GdiObject;

HPEN CreatePen(int style, int width, COLORREF color) {
  if (faults::ShouldFail(faults::Site::CreatePen)) return 0;
  if (style != PS_SOLID && style != PS_NULL) style = PS_SOLID;  // dashes draw solid here
  // A width of 0 or less becomes 1, and the colour keeps its low 24 bits.
  return HPEN(AddObject({gdi::Pen{style, std::max(width, 1), color & 0xFFFFFF}}));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  if (faults::ShouldFail(faults::Site::CreateBrush)) return 0;
  return HBRUSH(AddObject({gdi::Brush{BS_SOLID, color & 0xFFFFFF}}));
}

HGDIOBJ GetStockObject(int index) {
  if (!gdi::IsStockIndex(index)) return 0;
  // The handle is plain arithmetic that FindObject reverses: index 4 gives 0xFF04.
  return HGDIOBJ(static_cast<std::uint16_t>(gdi::kStockBase + index));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  if (faults::ShouldFail(faults::Site::CreateRegion)) return 0;
  // The environment accepts the corners in either order.
  RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right),
         std::max(top, bottom)};
  return HRGN(AddObject({core::Region(r)}));
}

BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = gdi::FindObject(handle);
  if (object == nullptr) return FALSE;
  // Deleting a stock object reports success and leaves it in place, even while it is selected.
  if (object->stock) return TRUE;
  // A selected object stays until each context holding it has swapped it out or been deleted.
  if (object->selections > 0) return FALSE;
  return gdi::Table().Remove(handle.value) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ handle, int size, void* out) {
  GdiObject* object = gdi::FindObject(handle);
  if (object == nullptr) return 0;
  // Reads only the size and depth, so asking about a bitmap loaded from a file does not decode its
  // pixels.
  if (auto* bitmap = std::get_if<gdi::Bitmap>(&object->data)) {
    BITMAP b;
    b.bmWidth = bitmap->surface.width;
    b.bmHeight = bitmap->surface.height;
    // Rows are rounded up to whole 16-bit words: 17 pixels at 8 bits are 136 bits, so (136 + 15) /
    // 16 = 9 words, or 18 bytes.
    b.bmWidthBytes = (b.bmWidth * bitmap->bitsPerPixel + 15) / 16 * 2;
    b.bmBitsPixel = static_cast<BYTE>(bitmap->bitsPerPixel);
    return gdi::CopyOut(&b, sizeof b, size, out);
  }
  if (auto* pen = std::get_if<gdi::Pen>(&object->data)) {
    // LOGPEN holds the width as a point, of which only x is used.
    LOGPEN p{static_cast<UINT>(pen->style), {pen->width, 0}, pen->color};
    return gdi::CopyOut(&p, sizeof p, size, out);
  }
  if (auto* brush = std::get_if<gdi::Brush>(&object->data)) {
    LOGBRUSH b{brush->style, brush->color, 0};
    return gdi::CopyOut(&b, sizeof b, size, out);
  }
  // Regions and fonts have no description here and report 0 bytes.
  return 0;
}

BOOL UnrealizeObject(HGDIOBJ handle) {
  // Solid brushes have no origin to reset; what matters is that the handle is checked.
  return gdi::FindAs<gdi::Brush>(handle) != nullptr ? TRUE : FALSE;
}

}  // namespace win
