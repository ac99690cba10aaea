// The whole number of display pixels per logical pixel, chosen as desktop programs choose it:
// BEMAZE_SCALE if set (the player's word, taken as it is), else GDK_SCALE, else the X resource
// Xft.dpi, else the monitor's physical density; never a fraction, and, unless forced, no more
// than lets the largest window fit the work area.
#pragma once

#include <string>

namespace backend::sdl {

inline constexpr int MaxScale = 8;

struct ScaleSources {
  const char* forced = nullptr;    // BEMAZE_SCALE, null when unset
  const char* gdkScale = nullptr;  // GDK_SCALE, null when unset
  std::string xResources;          // the root window's RESOURCE_MANAGER, "" when none
  float monitorDpi = 0;            // horizontal; 0 when unknown
  int workWidth = 0, workHeight = 0;        // display pixels; 0 when unknown
  int largestWidth = 0, largestHeight = 0;  // logical pixels; 0 when not known
};

int ChooseScale(const ScaleSources& sources);

// The value of Xft.dpi in a resource string ("Xft.dpi:\t192\n"), 0 when it has none.
double XftDpiOf(const std::string& resources);

}  // namespace backend::sdl
