// What the device offers and the object accounting for tests. GdiFlush presents, so the
// window system that owns the surfaces implements it (user/painting/present.cpp).
#include "core/display_scale.h"
#include "gdi/device_context.h"
#include "gdi/icons.h"

namespace win {

int GetDeviceCaps(HDC dc, int index) {
  if (dc && gdi::FindDC(dc) == nullptr) return 0;
  switch (index) {
    case HORZRES:
    case VERTRES: {
      int width = 0, height = 0;
      core::ScreenSize(width, height);
      return index == HORZRES ? width : height;
    }
    case BITSPIXEL: return gdi::kDisplayBitsPerPixel;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

int GdiLiveObjectCount() { return gdi::LiveObjectCount() + gdi::LiveContextCount(); }
int GdiLiveIconCount() { return gdi::LiveIconCount(); }

void GdiResetForTests() {
  gdi::ReleaseAllContexts();
  gdi::ReleaseAllObjects();
  gdi::ReleaseAllIcons();
}

}  // namespace win
