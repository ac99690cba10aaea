#include "backend/sdl/xft_dpi.h"

#include <cstdlib>
#include <sstream>

namespace backend::sdl {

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

}  // namespace backend::sdl
