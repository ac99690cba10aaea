/*
 * Runs a private Xvfb server for a test, and reads or changes what is on it through X tools and
 * Xlib. The constructor starts the server and leaves its number in DISPLAY; the environment is the
 * link to the free functions here, since xwd inherits it and XOpenDisplay(nullptr) reads it. So a
 * desktop has to be running before a screenshot is taken or keycodes are mapped. Stopping the
 * server does not put the environment back.
 */
#include "xvfb_desktop.h"

#include <fcntl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <X11/Xlib.h>

namespace sdltest {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more cannot overflow
// a signed int. The bytes 00 00 05 00 give 1280.
std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

// An X server writes its process id into its lock file as text. A missing or half-written file
// fails the extraction and counts as not held.
bool LockHeldBy(int display, pid_t pid) {
  std::ifstream lock("/tmp/.X" + std::to_string(display) + "-lock");
  pid_t holder = 0;
  return static_cast<bool>(lock >> holder) && holder == pid;
}

}  // namespace

bool HaveProgram(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

XvfbDesktop::XvfbDesktop() {
  if (!HaveProgram("Xvfb")) {
    error_ = "no Xvfb";
    return;
  }
  for (int display = 91; display <= 99; ++display) {
    std::string name = ":" + std::to_string(display);
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    if (Exists(socket) || Exists("/tmp/.X" + std::to_string(display) + "-lock")) continue;
    pid_t pid = fork();
    if (pid == 0) {
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      // _exit, because this is a copy of the test process: exit would run its exit handlers and
      // flush its buffered output a second time.
      _exit(127);
    }
    // Waits up to 5 seconds (100 times 50 ms) for the socket to appear.
    for (int tries = 0; tries < 100 && !Exists(socket); ++tries) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) break;  // it gave up (display taken)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Another test may have taken the number between the look and the start: then its server
    // made the socket, and ours gave up or is giving up.
    if (!Exists(socket) || !LockHeldBy(display, pid)) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      continue;
    }
    pid_ = pid;
    display_ = display;
    // Set only once the server is known to be ours. The forced scale of 1 keeps one logical pixel
    // equal to one screen pixel, whatever density the desktop reports.
    setenv("DISPLAY", name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("BEMAZE_SCALE", "1", 1);
    return;
  }
  error_ = "no free display from :91 to :99";
}

XvfbDesktop::~XvfbDesktop() { Stop(); }

void XvfbDesktop::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Waiting reaps the child and returns only when the server is gone; the reset of pid_ then makes
  // a second call, such as the destructor's, do nothing.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::optional<std::string> RunCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[65536];
  // Appended by count, so zero bytes in binary output such as xwd's survive.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

// XWD: a header of 25 big-endian 32-bit fields, the window name, the colour map, then the
// rows in the image's own byte order; pixels of 24 or 32 bits.
std::optional<Screenshot> TakeScreenshot() {
  std::optional<std::string> file = RunCommand("xwd -root -silent");
  if (!file || file->size() < 100) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(file->data());
  auto field = [&](int i) { return BigEndian32(bytes + 4 * i); };
  std::uint32_t headerSize = field(0), width = field(4), height = field(5);
  std::uint32_t lsbFirst = field(7) == 0, pixelBytes = field(11) / 8, bytesPerLine = field(12);
  // Pixels start after the header and the colour map, whose entries take 12 bytes each.
  std::size_t start = headerSize + static_cast<std::size_t>(field(19)) * 12;
  if ((pixelBytes != 3 && pixelBytes != 4) ||
      file->size() < start + static_cast<std::size_t>(bytesPerLine) * height)
    return std::nullopt;
  Screenshot shot;
  shot.width = static_cast<int>(width);
  shot.height = static_cast<int>(height);
  shot.pixels.resize(static_cast<std::size_t>(width) * height);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p =
          bytes + start + static_cast<std::size_t>(y) * bytesPerLine + pixelBytes * x;
      std::uint32_t value = 0;
      // With the low byte first, the bytes 33 22 11 00 become 0x00112233; otherwise the first byte
      // lands highest.
      for (std::uint32_t b = 0; b < pixelBytes; ++b)
        value |= std::uint32_t{p[b]} << (8 * (lsbFirst ? b : pixelBytes - 1 - b));
      shot.pixels[static_cast<std::size_t>(y) * width + x] = value & 0xFFFFFF;
    }
  return shot;
}

bool MapSpareKeycodes(const std::vector<std::string>& keysyms) {
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  int minCode = 0, maxCode = 0, perCode = 0;
  XDisplayKeycodes(display, &minCode, &maxCode);
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(minCode), maxCode - minCode + 1,
                                    &perCode);
  std::size_t next = 0;
  // Goes down from the highest keycode and visits each once, so the map read at the start stays
  // good enough to tell which are free.
  for (int code = maxCode; map != nullptr && code >= minCode && next < keysyms.size(); --code) {
    const KeySym* syms = map + static_cast<long>(code - minCode) * perCode;
    bool empty = true;
    for (int column = 0; column < perCode; ++column) empty = empty && syms[column] == NoSymbol;
    if (!empty) continue;
    KeySym both[2] = {XStringToKeysym(keysyms[next].c_str()), 0};
    // The same keysym in both columns gives the same character with or without Shift.
    both[1] = both[0];
    // An unknown name ends the loop and the result is false, but the keysyms before it stay
    // mapped.
    if (both[0] == NoSymbol) break;
    XChangeKeyboardMapping(display, code, 2, both, 1);
    ++next;
  }
  if (map != nullptr) XFree(map);
  XSync(display, False);
  XCloseDisplay(display);
  return next == keysyms.size();
}

}  // namespace sdltest
