// An Xvfb of the test's own (on the first free display of :91 to :99), and what the tests
// read from it and do to it with the X tools.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace sdltest {

class XvfbDesktop {
 public:
  // Starts the server and points DISPLAY (and SDL's video driver) at it.
  XvfbDesktop();
  ~XvfbDesktop();
  XvfbDesktop(const XvfbDesktop&) = delete;
  XvfbDesktop& operator=(const XvfbDesktop&) = delete;

  bool Running() const { return pid_ > 0; }
  const std::string& Error() const { return error_; }
  int Display() const { return display_; }
  // Kills the server now, as when the X server goes away under its clients.
  void Stop();

 private:
  pid_t pid_ = -1;
  int display_ = 0;
  std::string error_;
};

bool HaveProgram(const char* name);

// The root window's pixels (xwd -root), 0x00RRGGBB.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
std::optional<Screenshot> TakeScreenshot();

// Puts each keysym (by its X name, "U0416") on a keycode of its own that no key uses, for good,
// so that xdotool presses it without the quick re-mapping that a client may read too late.
bool MapSpareKeycodes(const std::vector<std::string>& keysyms);

// The standard output of a shell command, or nothing when it failed.
std::optional<std::string> RunCommand(const std::string& command);

}  // namespace sdltest
