// GoogleTest checks on what the screen shows. A failure says what was expected, what was
// seen and where, and leaves both pictures as PNG files whose paths it names.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "e2e/driver/image.h"
#include "e2e/driver/wait.h"
#include "e2e/driver/x_connection.h"

namespace e2e {

// Exact comparison, pixel for pixel.
::testing::AssertionResult ImagesMatch(const Image& actual, const Image& expected, const std::string& label = "image");
// Waits until `area` of the window's client area, as the screen shows it, equals `expected`.
::testing::AssertionResult AreaBecomes(const XConnection& x, XWindow window, Rect area, const Image& expected,
                                       Milliseconds timeout = DefaultTimeout);
// Waits until the pixel at client (px, py) of the window shows `colour`.
::testing::AssertionResult PixelBecomes(const XConnection& x, XWindow window, int px, int py, std::uint32_t colour,
                                        Milliseconds timeout = DefaultTimeout);

}  // namespace e2e
