#include "backend/sdl/xft_dpi.h"

#include <cstdlib>
#include <string_view>

namespace backend::sdl {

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

}  // namespace backend::sdl
