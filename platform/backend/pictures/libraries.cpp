// Opening the decoders by their sonames (those of Debian's runtime packages libpng16-16,
// libjpeg62-turbo and libwebp7), once each.
#include "backend/pictures/libraries.h"

#include "backend/system.h"

namespace backend::pictures::detail {
namespace {

// Fills each pointer from the library; false when the library or any symbol is missing.
template <typename Pointer>
bool Take(void* library, const char* name, Pointer& out) {
  out = reinterpret_cast<Pointer>(os::SharedLibrarySymbol(library, name));
  return out != nullptr;
}

PngLibrary OpenPng(bool& ok) {
  PngLibrary table{};
  void* library = os::OpenSharedLibrary("libpng16.so.16");
  // The && chain stops at the first symbol that is missing, leaving the later pointers null from
  // the table's value initialization; ok then keeps Once from handing out such a partial table.
  ok = Take(library, "png_image_begin_read_from_memory", table.beginRead) &&
       Take(library, "png_image_finish_read", table.finishRead) &&
       Take(library, "png_image_free", table.free);
  return table;
}

JpegLibrary OpenJpeg(bool& ok) {
  JpegLibrary table{};
  void* library = os::OpenSharedLibrary("libjpeg.so.62");
  ok = Take(library, "jpeg_std_error", table.standardError) &&
       Take(library, "jpeg_CreateDecompress", table.create) &&
       Take(library, "jpeg_mem_src", table.memorySource) &&
       Take(library, "jpeg_read_header", table.readHeader) &&
       Take(library, "jpeg_start_decompress", table.start) &&
       Take(library, "jpeg_read_scanlines", table.readScanlines) &&
       Take(library, "jpeg_abort_decompress", table.abort) &&
       Take(library, "jpeg_destroy_decompress", table.destroy);
  return table;
}

WebpLibrary OpenWebp(bool& ok) {
  WebpLibrary table{};
  void* library = os::OpenSharedLibrary("libwebp.so.7");
  ok = Take(library, "WebPGetInfo", table.getInfo) &&
       Take(library, "WebPDecodeRGBAInto", table.decodeRgbaInto);
  return table;
}

// The statics exist once per Library type, not per open function: a second opener returning the
// same table type would get the first one's result.
template <typename Library>
const Library* Once(Library (*open)(bool&)) {
  // Must be declared before table, whose initializer writes it through the reference. That
  // initializer runs on the first call only, so a failure is remembered as well: later calls
  // return null without trying the library again.
  static bool ok = false;
  static const Library table = open(ok);
  return ok ? &table : nullptr;
}

}  // namespace

const PngLibrary* Png() { return Once(OpenPng); }
const JpegLibrary* Jpeg() { return Once(OpenJpeg); }
const WebpLibrary* Webp() { return Once(OpenWebp); }

}  // namespace backend::pictures::detail
