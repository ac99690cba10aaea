// JPEG through libjpeg-turbo, at the smallest of its scales (1/8 to 1) that keeps the shorter
// side at least the square's: a 12-megapixel photo decodes to a fraction of its pixels. The
// library reports errors by a call that must not return: it jumps back here.
#include <csetjmp>

#include <jerror.h>

#include "backend/pictures/internals.h"
#include "backend/pictures/libraries.h"

namespace backend::pictures::detail {
namespace {

struct ErrorHandler {
  jpeg_error_mgr manager;
  std::jmp_buf back;
  bool truncated = false;
};

[[noreturn]] void Fail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorHandler*>(info->err)->back, 1);
}

// Warnings are not printed; a picture that ends before its last row is damaged.
void Warn(j_common_ptr info, int level) {
  auto* handler = reinterpret_cast<ErrorHandler*>(info->err);
  if (level < 0 && handler->manager.msg_code == JWRN_JPEG_EOF) handler->truncated = true;
}

void Quiet(j_common_ptr) {}

int ScaleDenominator(unsigned width, unsigned height, int side) {
  const unsigned shorter = width < height ? width : height;
  int denominator = 8;
  while (denominator > 1 && shorter / unsigned(denominator) < unsigned(side)) denominator /= 2;
  return denominator;
}

// Kept apart from DecodeJpeg, with nothing to destroy between setjmp and a jump to it.
Verdict Decode(const JpegLibrary& jpeg, jpeg_decompress_struct& info, ErrorHandler& handler,
               const std::uint8_t* bytes, std::size_t size, int side, Decoded& out) {
  if (setjmp(handler.back)) return Verdict::Damaged;
  jpeg.create(&info, JPEG_LIB_VERSION, sizeof info);
  jpeg.memorySource(&info, bytes, static_cast<unsigned long>(size));
  if (jpeg.readHeader(&info, TRUE) != JPEG_HEADER_OK) return Verdict::Damaged;
  if (!WithinLimits(info.image_width, info.image_height)) return Verdict::TooLarge;
  info.out_color_space = JCS_RGB;
  info.scale_num = 1;
  info.scale_denom = static_cast<unsigned>(ScaleDenominator(info.image_width, info.image_height, side));
  if (!jpeg.start(&info)) return Verdict::Damaged;
  if (info.output_components != 3) return Verdict::Damaged;
  if (!out.Allocate(int(info.output_width), int(info.output_height), 3)) return Verdict::TooLarge;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.bytes.get() + std::size_t(info.output_scanline) * info.output_width * 3;
    if (jpeg.readScanlines(&info, &row, 1) != 1 || handler.truncated) return Verdict::Damaged;
  }
  return Verdict::Decoded;
}

}  // namespace

Verdict DecodeJpeg(const std::uint8_t* bytes, std::size_t size, int side, Decoded& out) {
  const JpegLibrary* jpeg = Jpeg();
  if (!jpeg) return Verdict::NoDecoder;
  jpeg_decompress_struct info{};
  ErrorHandler handler{};
  info.err = jpeg->standardError(&handler.manager);
  handler.manager.error_exit = Fail;
  handler.manager.emit_message = Warn;
  handler.manager.output_message = Quiet;
  const Verdict verdict = Decode(*jpeg, info, handler, bytes, size, side, out);
  jpeg->abort(&info);
  jpeg->destroy(&info);
  return verdict;
}

}  // namespace backend::pictures::detail
