// Icons for the window system: the picture behind an icon handle (a class icon becomes the
// window's icon on the desktop).
#pragma once

#include "core/images.h"
#include "win/types.h"

namespace win::gdi {

// The icon's picture, or null for a stale handle. Valid until the icon is released.
const core::Image* IconImage(HICON icon);

void ReleaseAllIcons();
int LiveIconCount();

}  // namespace win::gdi
