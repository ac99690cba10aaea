// The density the desktop set in the X resources (Xft.dpi), as desktops say how dense the
// screen is.
#pragma once

#include <string>

namespace backend::sdl {

// The value of Xft.dpi in a resource string ("Xft.dpi:\t192\n"), 0 when it has none.
double XftDpiOf(const std::string& resources);

}  // namespace backend::sdl
