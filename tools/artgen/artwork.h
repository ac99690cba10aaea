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
  Sprite icon;
  Sprite cursor;
};

inline constexpr int kCursorHotX = 10;
inline constexpr int kCursorHotY = 1;

Artwork DrawArtwork();

// The pieces DrawArtwork puts together (patterns.cpp, digits.cpp, banner.cpp, icon.cpp).
std::vector<NamedPicture> DrawPatterns();
Canvas DrawDigit(int digit);
Canvas DrawBanner(const Canvas& back, const std::vector<NamedPicture>& faces);
Sprite DrawIcon(const Canvas& back, const Canvas& face);
Sprite DrawCursor();
// All of it on one sheet, enlarged twice, with labels.
Canvas DrawContactSheet(const Artwork& art);

}  // namespace artgen
