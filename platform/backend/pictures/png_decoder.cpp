// PNG through libpng's simplified reader: the header first, for the limits, then the whole
// picture as RGBA (any bit depth, palette or grey made RGBA by libpng).
#include "backend/pictures/internals.h"
#include "backend/pictures/libraries.h"

namespace backend::pictures::detail {

Verdict DecodePng(const std::uint8_t* bytes, std::size_t size, int, Decoded& out) {
  const PngLibrary* png = Png();
  if (!png) return Verdict::NoDecoder;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png->beginRead(&image, bytes, size)) {
    png->free(&image);
    return Verdict::Damaged;
  }
  if (!WithinLimits(image.width, image.height)) {
    png->free(&image);
    return Verdict::TooLarge;
  }
  image.format = PNG_FORMAT_RGBA;
  if (!out.Allocate(int(image.width), int(image.height), 4)) {
    png->free(&image);
    return Verdict::TooLarge;
  }
  // finish_read frees the image's insides whether or not it succeeds.
  if (!png->finishRead(&image, nullptr, out.bytes.get(), 0, nullptr)) return Verdict::Damaged;
  return Verdict::Decoded;
}

}  // namespace backend::pictures::detail
