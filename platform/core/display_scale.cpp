#include "core/display_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "backend/backend.h"

namespace win::core {
namespace {

constexpr int MaxScale = 8;
constexpr double BaseDpi = 96;

struct ScaleSources {
  std::optional<std::string> forced;    // BEMAZE_SCALE
  std::optional<std::string> gdkScale;  // GDK_SCALE
  backend::DisplayFacts display;
  int largestWidth = 0, largestHeight = 0;  // logical pixels; 0 when not known
};

struct ScaleState {
  int largestWidth = 0, largestHeight = 0;
  bool chosen = false;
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

// The largest factor at which the largest window still fits the work area; 0: no limit known.
int FittingFactor(const ScaleSources& s) {
  const backend::DisplayFacts& d = s.display;
  if (d.workWidth <= 0 || d.workHeight <= 0 || s.largestWidth <= 0 || s.largestHeight <= 0) return 0;
  return std::max(1, std::min(d.workWidth / s.largestWidth, d.workHeight / s.largestHeight));
}

int ChooseScale(const ScaleSources& sources) {
  if (const int forced = WholeFactor(sources.forced)) return forced;
  int factor = WholeFactor(sources.gdkScale);
  if (factor == 0) factor = FactorOfDpi(sources.display.xftDpi);
  if (factor == 0) factor = FactorOfDpi(sources.display.monitorDpi);
  if (factor == 0) factor = 1;
  const int fitting = FittingFactor(sources);
  return fitting != 0 ? std::min(factor, fitting) : factor;
}

}  // namespace

void NoteLargestWindow(int width, int height) {
  State().largestWidth = width;
  State().largestHeight = height;
}

void LargestWindow(int& width, int& height) {
  width = State().largestWidth;
  height = State().largestHeight;
}

void EnsureDisplayScale() {
  ScaleState& state = State();
  if (state.chosen) return;
  state.chosen = true;
  ScaleSources sources;
  sources.forced = backend::os::EnvironmentVariable("BEMAZE_SCALE");
  sources.gdkScale = backend::os::EnvironmentVariable("GDK_SCALE");
  sources.display = backend::DescribeDisplay();
  sources.largestWidth = state.largestWidth;
  sources.largestHeight = state.largestHeight;
  backend::SetDisplayScale(ChooseScale(sources));
}

void ScreenSize(int& width, int& height) {
  EnsureDisplayScale();
  backend::ScreenSize(width, height);
}

void ResetDisplayScale() { State() = ScaleState{}; }

}  // namespace win::core
