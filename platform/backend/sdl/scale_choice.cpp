#include "backend/sdl/scale_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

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

// Line by line without a string stream: streams would bring the C++ locale into the program,
// half a megabyte of memory for this one look-up.
double XftDpiOf(const std::string& resources) {
  constexpr std::string_view name = "Xft.dpi:";
  for (std::size_t start = 0; start < resources.size();) {
    std::size_t end = resources.find('\n', start);
    if (end == std::string::npos) end = resources.size();
    if (std::string_view(resources).substr(start, end - start).starts_with(name)) {
      const std::string value = resources.substr(start + name.size(), end - start - name.size());
      char* parsed = nullptr;
      const double dpi = std::strtod(value.c_str(), &parsed);
      return parsed != value.c_str() && dpi > 0 ? dpi : 0;
    }
    start = end + 1;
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
