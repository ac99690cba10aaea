#include "core/display_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace win::core {
namespace {

constexpr int MaxScale = 8;
constexpr double BaseDpi = 96;

struct Size {
  int width = 0, height = 0;  // logical pixels; 0 when not known
  bool Known() const { return width > 0 && height > 0; }
};

struct ScaleSources {
  std::optional<std::string> forced;    // BEMAZE_SCALE
  std::optional<std::string> gdkScale;  // GDK_SCALE
  backend::DisplayFacts display;
};

struct ScaleState {
  Size largest, main;
  backend::SurfaceId mainSurface = 0;
  ScaleSources sources;
  int factor = 0;  // 0: not chosen yet
};

ScaleState& State() {
  static ScaleState state;
  return state;
}

// A whole number from 1 to MaxScale written alone ("2", not "1.5" or "2x"), else 0.
int WholeFactor(const std::optional<std::string>& text) {
  if (!text || text->empty()) return 0;
  char* end = nullptr;
  const long value = std::strtol(text->c_str(), &end, 10);
  return *end == '\0' && value >= 1 && value <= MaxScale ? static_cast<int>(value) : 0;
}

// 96 dots per inch is one; a density between two factors takes the lower, so that nothing is
// drawn bigger than the desktop asked for.
int FactorOfDpi(double dpi) {
  if (!(dpi >= BaseDpi)) return 0;
  return std::min(MaxScale, static_cast<int>(std::floor(dpi / BaseDpi + 1e-6)));
}

// The largest factor at which the window still fits the work area, at least 1; 0: no limit
// known.
int FittingFactor(const backend::DisplayFacts& d, Size window) {
  if (d.workWidth <= 0 || d.workHeight <= 0 || !window.Known()) return 0;
  return std::clamp(std::min(d.workWidth / window.width, d.workHeight / window.height), 1,
                    MaxScale);
}

int DensityFactor(const ScaleSources& sources) {
  int factor = WholeFactor(sources.gdkScale);
  if (factor == 0) factor = FactorOfDpi(sources.display.xftDpi);
  if (factor == 0) factor = FactorOfDpi(sources.display.monitorDpi);
  return factor == 0 ? 1 : factor;
}

// A desktop draws at its density, within what lets the largest window fit; a page draws its
// main window as large as the room allows, down to one display pixel per pixel, whatever its
// density (a phone's is far too low for a window laid out for a desktop's screen).
int ChooseScale(const ScaleSources& sources, Size largest, Size main) {
  if (const int forced = WholeFactor(sources.forced)) return forced;
  if (sources.display.fitsMainWindow) {
    const int fitting = FittingFactor(sources.display, main.Known() ? main : largest);
    if (fitting != 0) return fitting;
  }
  const int factor = DensityFactor(sources);
  const int fitting = FittingFactor(sources.display, largest);
  return fitting != 0 ? std::min(factor, fitting) : factor;
}

// On a page, chooses again from what is known now; true when the factor changed.
bool ChooseAgain() {
  ScaleState& state = State();
  if (state.factor == 0 || !state.sources.display.fitsMainWindow) return false;
  const int factor = ChooseScale(state.sources, state.largest, state.main);
  if (factor == state.factor) return false;
  state.factor = factor;
  backend::SetDisplayScale(factor);
  return true;
}

}  // namespace

void NoteLargestWindow(int width, int height) { State().largest = {width, height}; }

void LargestWindow(int& width, int& height) {
  width = State().largest.width;
  height = State().largest.height;
}

void EnsureDisplayScale() {
  ScaleState& state = State();
  if (state.factor != 0) return;
  state.sources.forced = backend::os::EnvironmentVariable("BEMAZE_SCALE");
  state.sources.gdkScale = backend::os::EnvironmentVariable("GDK_SCALE");
  state.sources.display = backend::DescribeDisplay();
  state.factor = ChooseScale(state.sources, state.largest, state.main);
  backend::SetDisplayScale(state.factor);
}

void ScreenSize(int& width, int& height) {
  EnsureDisplayScale();
  backend::ScreenSize(width, height);
}

void NoteMainSurface(backend::SurfaceId surface) {
  if (State().mainSurface == 0) State().mainSurface = surface;
}

backend::SurfaceId MainSurface() { return State().mainSurface; }

bool NoteSurfaceSize(backend::SurfaceId surface, int width, int height) {
  ScaleState& state = State();
  if (surface == 0 || surface != state.mainSurface) return false;
  state.main = {width, height};
  ChooseAgain();
  return state.sources.display.fitsMainWindow;
}

bool TakeDisplayChange() {
  ScaleState& state = State();
  if (state.factor == 0) return false;
  state.sources.display = backend::DescribeDisplay();
  return ChooseAgain();
}

int PixelSizeFor(int width, int height) {
  EnsureDisplayScale();
  const ScaleState& state = State();
  const backend::DisplayFacts& d = state.sources.display;
  const double density = d.monitorDpi > 0 ? d.monitorDpi / BaseDpi : 1;
  double displayPixels = state.factor;
  if (d.fitsMainWindow) {
    displayPixels = ChooseScale(state.sources, state.largest, {width, height});
    // Where even one display pixel per pixel is too large, the size at which the window would
    // be seen whole: a page shows one too wide that small (page.js), one too tall at one and
    // scrolled, which is no way to play.
    if (d.workWidth > 0 && d.workHeight > 0 && width > 0 && height > 0)
      displayPixels = std::min({displayPixels, static_cast<double>(d.workWidth) / width,
                                static_cast<double>(d.workHeight) / height});
  }
  return static_cast<int>(std::lround(100 * displayPixels / density));
}

void ResetDisplayScale() { State() = ScaleState{}; }

}  // namespace win::core
