// The page has no decoder of its own below the seam: a folder's pictures are the desktop's.
// In a browser the pictures come from the browser's own decoding, not through this seam.
#include "backend/pictures.h"

namespace backend::pictures {

Verdict DecodeSquare(const std::uint8_t*, std::size_t, int, Square& out) {
  out = Square{};
  return Verdict::NoDecoder;
}

}  // namespace backend::pictures
