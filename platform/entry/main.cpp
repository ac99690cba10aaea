// The executable's entry: open the desktop, run the program's WinMain, close the desktop.
#include <cstdio>
#include <string>

#include "backend/backend.h"
#include "win/user.h"

int main() {
  std::string failure;
  if (!backend::Init(&failure)) {
    std::fprintf(stderr, "bemaze: cannot open the display (%s)\n", failure.c_str());
    return 1;
  }
  char commandLine[] = "";
  int result = WinMain(win::HINSTANCE(std::uint16_t{1}), win::HINSTANCE(), commandLine,
                       win::SW_SHOWNORMAL);
  backend::Shutdown();
  return result;
}
