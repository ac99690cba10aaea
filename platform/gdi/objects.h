// The GDI object table: pens, brushes, bitmaps, regions and fonts behind one handle space, with
// the stock objects at fixed values beside it.
#pragma once

#include <cstdint>
#include <variant>

#include "core/region.h"
#include "core/surface.h"
#include "win/gdi.h"

namespace win::gdi {

struct Pen {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};
struct Brush {
  UINT style = BS_SOLID;
  COLORREF color = 0;
};
struct Bitmap {
  core::Surface surface;  // its size always; its pixels through PixelsOf
  int bitsPerPixel = 1;
  std::uint16_t selectedInto = 0;  // the memory context holding it, 0 when free
  // A bitmap loaded from a file of the program's keeps its pixels in the file until something
  // draws with it or on it: the game loads every face, and a deal shows at most 32 of the 77.
  const unsigned char* file = nullptr;
  std::size_t fileSize = 0;
};
struct Font {};  // only the system font exists
using RegionObject = core::Region;

struct GdiObject {
  std::variant<Pen, Brush, Bitmap, RegionObject, Font> data;
  bool stock = false;
  int selections = 0;  // contexts it is selected into; such an object cannot be deleted
};

// The depth display-compatible bitmaps report, as on a 256-colour VGA.
inline constexpr int kDisplayBitsPerPixel = 8;

// The 1 x 1 monochrome bitmap every new memory context starts with.
inline constexpr std::uint16_t kDefaultBitmapHandle = 0xFF20;

GdiObject* FindObject(HGDIOBJ handle);
template <class T>
T* FindAs(HGDIOBJ handle) {
  GdiObject* object = FindObject(handle);
  return object ? std::get_if<T>(&object->data) : nullptr;
}
HGDIOBJ AddObject(GdiObject object);  // 0 when the table is full
void ReleaseAllObjects();
int LiveObjectCount();

bool IsMonochrome(const Bitmap& bitmap);
core::Surface& PixelsOf(Bitmap& bitmap);  // decodes a loaded bitmap the first time (bitmaps.cpp)

}  // namespace win::gdi
