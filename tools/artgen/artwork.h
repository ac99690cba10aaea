// Every picture of the program, drawn in memory.
#pragma once

#include <string>
#include <vector>

#include "image_files.h"

namespace artgen {

struct NamedPicture {
  std::string name;  // the resource name, also the file stem
  Canvas picture;
};

struct Artwork {
  NamedPicture back;
  std::vector<NamedPicture> faces;
  std::vector<NamedPicture> patterns;
  std::vector<NamedPicture> digits;
  NamedPicture banner;
  Sprite icon;                       // the program's own, 32 pixels
  std::vector<Sprite> desktopIcons;  // one for each of kDesktopIconSizes
  Sprite cursor;
};

// The menu entry's (16 to 128) and the web page's when it is installed as an app (192 and 512,
// the sizes phones and app launchers ask a page for).
inline constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 192, 512};

inline constexpr int kCursorHotX = 10;
inline constexpr int kCursorHotY = 1;

Artwork DrawArtwork();

// The pieces DrawArtwork puts together (patterns.cpp, digits.cpp, banner.cpp, icon.cpp).
std::vector<NamedPicture> DrawPatterns();
Canvas DrawDigit(int digit);
Canvas DrawBanner(const Canvas& back, const std::vector<NamedPicture>& faces);
Sprite DrawIcon(int size);
Sprite DrawCursor();
// All of it on one sheet, enlarged twice, with labels.
Canvas DrawContactSheet(const Artwork& art);

}  // namespace artgen
