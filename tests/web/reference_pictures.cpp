// The headless backend's pictures of what the web page's test compares the page with: the
// program started on the headless desktop with the files the page's storage holds, and the
// surface the test names written as a binary PPM. Run by tests/web/page_test.js, one picture per
// run:
//   BEMAZE_PICTURE=out.ppm [BEMAZE_SETTINGS=Bemaze.ini] [BEMAZE_HOF4=BOARD4.HOF]
//   web_reference_pictures
// With BEMAZE_HOF4 the picture is the 4x4 Hall of Fame dialog over that file, else the main
// window at the start.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "testing/headless.h"
#include "support/program_fixture.h"

namespace {

std::string FileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WritePicture(backend::SurfaceId surface, const std::string& path) {
  const win::headless::SurfaceState state = win::headless::Surface(surface);
  if (!state.exists) return false;
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << state.width << ' ' << state.height << "\n255\n";
  for (int y = 0; y < state.height; ++y)
    for (int x = 0; x < state.width; ++x) {
      const std::uint32_t p = win::headless::SurfacePixel(surface, x, y);
      const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8),
                           static_cast<char>(p)};
      out.write(rgb, 3);
    }
  return static_cast<bool>(out);
}

class ReferencePicture : public programtest::ProgramTest {};

TEST_F(ReferencePicture, OfWhatTheStorageHolds) {
  const char* picture = std::getenv("BEMAZE_PICTURE");
  ASSERT_NE(picture, nullptr) << "BEMAZE_PICTURE names the picture to write";
  if (const char* settings = std::getenv("BEMAZE_SETTINGS"))
    WriteConfigFile("Bemaze.ini", FileBytes(settings));
  const char* hallOfFame = std::getenv("BEMAZE_HOF4");
  if (hallOfFame != nullptr) WriteConfigFile("BOARD4.HOF", FileBytes(hallOfFame));
  Start();
  if (hallOfFame == nullptr) {
    EXPECT_TRUE(WritePicture(win::headless::SurfaceOf(MainWindow()), picture));
  } else {
    bool written = false;
    WhileModal({[&] {
      written = WritePicture(win::headless::SurfaceOf(ActiveWindow()), picture);
      PressKey(win::VK_RETURN);
    }});
    Command(270);  // Hall Of Fame > Board size 4x4
    EXPECT_TRUE(written);
  }
  EXPECT_EQ(Close(), 0);
}

}  // namespace
