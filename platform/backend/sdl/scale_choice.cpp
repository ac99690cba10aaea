#include "backend/sdl/scale_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace backend::sdl {
namespace {

constexpr double BaseDpi = 96;

// A whole number from 1 to MaxScale written alone ("2", not "1.5" or "2x"), else 0.
int WholeFactor(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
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
  if (s.workWidth <= 0 || s.workHeight <= 0 || s.largestWidth <= 0 || s.largestHeight <= 0) return 0;
  return std::max(1, std::min(s.workWidth / s.largestWidth, s.workHeight / s.largestHeight));
}

}  // namespace

double XftDpiOf(const std::string& resources) {
  std::istringstream lines(resources);
  for (std::string line; std::getline(lines, line);) {
    const std::string name = "Xft.dpi:";
    if (line.rfind(name, 0) != 0) continue;
    const char* value = line.c_str() + name.size();
    char* end = nullptr;
    const double dpi = std::strtod(value, &end);
    return end != value && dpi > 0 ? dpi : 0;
  }
  return 0;
}

int ChooseScale(const ScaleSources& sources) {
  if (const int forced = WholeFactor(sources.forced)) return forced;
  int factor = WholeFactor(sources.gdkScale);
  if (factor == 0) factor = FactorOfDpi(XftDpiOf(sources.xResources));
  if (factor == 0) factor = FactorOfDpi(sources.monitorDpi);
  if (factor == 0) factor = 1;
  const int fitting = FittingFactor(sources);
  return fitting != 0 ? std::min(factor, fitting) : factor;
}

}  // namespace backend::sdl
