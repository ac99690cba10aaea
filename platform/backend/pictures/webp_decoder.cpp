// WebP through libwebp: its header gives the size for the limits, then RGBA into our buffer.
#include "backend/pictures/internals.h"
#include "backend/pictures/libraries.h"

namespace backend::pictures::detail {

Verdict DecodeWebp(const std::uint8_t* bytes, std::size_t size, int, Decoded& out) {
  const WebpLibrary* webp = Webp();
  if (!webp) return Verdict::NoDecoder;
  int width = 0, height = 0;
  if (!webp->getInfo(bytes, size, &width, &height)) return Verdict::Damaged;
  if (!WithinLimits(width, height)) return Verdict::TooLarge;
  if (!out.Allocate(width, height, 4)) return Verdict::TooLarge;
  const std::size_t stride = std::size_t(width) * 4;
  if (!webp->decodeRgbaInto(bytes, size, out.bytes.get(), stride * height, int(stride)))
    return Verdict::Damaged;  // an animation among others: not read
  return Verdict::Decoded;
}

}  // namespace backend::pictures::detail
