// Arbitrary bytes as a picture file, up to the size a fuzzer's input reaches, at any side a tile
// asks for: the decoders check the header against the limits, decode or refuse, and never
// crash, hang or read past the bytes; a decoded square is whole, a refused one empty.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

#include "backend/pictures.h"
#include "backend/pictures/internals.h"
#include "support/fuzz_support.h"

using fuzzsupport::Require;
namespace pictures = backend::pictures;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int side = input.ConsumeIntegralInRange(1, 105);
  // The rest as its own allocation, so a read past the file's end is the sanitizer's to see.
  const std::vector<std::uint8_t> file = input.ConsumeRemainingBytes<std::uint8_t>();
  pictures::Square square;
  const pictures::Verdict verdict = pictures::DecodeSquare(file.data(), file.size(), side, square);
  if (verdict == pictures::Verdict::Decoded) {
    Require(square.side == side);
    Require(square.pixels.size() == std::size_t(side) * side);
    for (const std::uint32_t pixel : square.pixels) Require(pixel <= 0xFFFFFF);
  } else {
    Require(square.pixels.empty());
  }
  const int orientation = pictures::detail::OrientationOf(file.data(), file.size());
  Require(orientation >= 1 && orientation <= 8);
  return 0;
}
