// The page's pictures: the browser decodes them (createImageBitmap, which also turns a phone's
// photo upright) and pictures.js keeps each as a square in the browser's storage; this reads
// those squares back. No decoder library runs in the page.
#include <emscripten.h>

#include <cstring>

#include "backend/pictures.h"

namespace backend::pictures {
namespace {

EM_ASYNC_JS(int, WebPickPictures, (const char* folder), {
  return await bemaze.pickPictures(UTF8ToString(folder));
});

}  // namespace

bool PicturesPickedAsFiles() { return true; }

int PickPictureFiles(const std::string& folder) { return WebPickPictures(folder.c_str()); }

// "BMZQ", the side, RGB rows; "BMZX" and why ('L' too large, anything else damaged).
Verdict DecodeSquare(const std::uint8_t* bytes, std::size_t size, int side, Square& out) {
  out = Square{};
  if (side < 1 || side > MaxSide) return Verdict::NotAPicture;
  if (size >= 5 && std::memcmp(bytes, "BMZX", 4) == 0)
    return bytes[4] == 'L' ? Verdict::TooLarge : Verdict::Damaged;
  if (size < 6 || std::memcmp(bytes, "BMZQ", 4) != 0) return Verdict::NotAPicture;
  const int stored = bytes[4] | (bytes[5] << 8);
  if (stored < 1 || size != 6 + std::size_t(stored) * stored * 3) return Verdict::Damaged;
  SquareFrom(bytes + 6, stored, stored, 3, 1, side, out);
  return Verdict::Decoded;
}

}  // namespace backend::pictures
