// The decoding libraries, opened at the first picture of their format and kept open: each a
// table of the functions we call, taken by name from the installed library. A table is null
// when its library (or one of the functions) is missing; the pictures of that format are then
// skipped as having no decoder, and the game goes on with its own faces.
#pragma once

#include <cstdio>  // jpeglib.h uses FILE without including it

#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

namespace backend::pictures::detail {

struct PngLibrary {
  decltype(&png_image_begin_read_from_memory) beginRead;
  decltype(&png_image_finish_read) finishRead;
  decltype(&png_image_free) free;
};

struct JpegLibrary {
  decltype(&jpeg_std_error) standardError;
  decltype(&jpeg_CreateDecompress) create;
  decltype(&jpeg_mem_src) memorySource;
  decltype(&jpeg_read_header) readHeader;
  decltype(&jpeg_start_decompress) start;
  decltype(&jpeg_read_scanlines) readScanlines;
  decltype(&jpeg_abort_decompress) abort;
  decltype(&jpeg_destroy_decompress) destroy;
};

struct WebpLibrary {
  decltype(&WebPGetInfo) getInfo;
  decltype(&WebPDecodeRGBAInto) decodeRgbaInto;
};

const PngLibrary* Png();
const JpegLibrary* Jpeg();
const WebpLibrary* Webp();

}  // namespace backend::pictures::detail
