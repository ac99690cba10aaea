// Reading pixels back from the X server (XGetImage, ZPixmap) as the player sees them.
#pragma once

#include <optional>

#include "e2e/driver/image.h"
#include "e2e/driver/x_connection.h"

namespace e2e {

// The window's own contents, `area` in its client coordinates (default: all of it). Parts
// hidden by other windows are whatever the server keeps there; use CaptureScreenArea to see
// what is on top.
std::optional<Image> CaptureWindow(const XConnection& x, XWindow window, std::optional<Rect> area = std::nullopt);
// What the screen shows, `area` in root coordinates (default: the whole screen), clipped to
// the screen.
std::optional<Image> CaptureScreen(const XConnection& x, std::optional<Rect> area = std::nullopt);
// What the screen shows over `area` of the window's client area (dialogs on top included).
std::optional<Image> CaptureScreenArea(const XConnection& x, XWindow window, Rect area);

}  // namespace e2e
