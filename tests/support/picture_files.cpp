/*
 * Turns a function of the pixel's place into encoded picture bytes, all in memory. Each encoder
 * has Rgb sample the function into packed rows, passes them to libpng, libjpeg or libwebp, and
 * copies the result into a string. ExifBlock supplies the orientation tag: a JPEG takes it whole
 * in an APP1 marker, a PNG without its six-byte prefix in an eXIf chunk.
 */
#include "support/picture_files.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>
#include <zlib.h>

namespace test_pictures {
namespace {

// Rows run from the top with no padding, bytes in the order R, G, B and, with 4 channels, A:
// 0x80FF0000 becomes FF 00 00 80. With 3 channels the top byte is dropped.
std::vector<std::uint8_t> Rgb(int width, int height, const Pixels& pixels, int channels) {
  std::vector<std::uint8_t> bytes(std::size_t(width) * height * channels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels(x, y);
      std::uint8_t* out = &bytes[(std::size_t(y) * width + x) * channels];
      out[0] = std::uint8_t(p >> 16), out[1] = std::uint8_t(p >> 8), out[2] = std::uint8_t(p);
      if (channels == 4) out[3] = std::uint8_t(p >> 24);
    }
  return bytes;
}

void Put16(std::string& s, unsigned v, bool big) {
  if (big) s += char(v >> 8), s += char(v & 0xFF);
  else s += char(v & 0xFF), s += char(v >> 8);
}
void Put32(std::string& s, std::uint32_t v, bool big) {
  if (big) Put16(s, v >> 16, true), Put16(s, v & 0xFFFF, true);
  else Put16(s, v & 0xFFFF, false), Put16(s, v >> 16, false);
}

std::string PngBytes(int width, int height, const std::vector<std::uint8_t>& bytes, bool alpha,
                     int orientation) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = unsigned(width);
  image.height = unsigned(height);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // A first pass only measures the encoded size; the row stride of 0 tells libpng that the rows
  // are packed.
  if (!png_image_write_get_memory_size(image, size, 0, bytes.data(), 0, nullptr))
    throw std::runtime_error("png size");
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, bytes.data(), 0, nullptr))
    throw std::runtime_error("png write");
  out.resize(size);
  if (orientation == 0) return out;
  // An eXIf chunk after IHDR (8 + 25 bytes): chunks before the data carry it. Its CRC is not
  // checked by the reader of the orientation; libpng skips ancillary chunks it does not know
  // only when their CRC is right, so compute it.
  const std::string exif = ExifBlock(orientation).substr(6);
  std::string chunk;
  Put32(chunk, std::uint32_t(exif.size()), true);
  // A chunk's CRC covers its type and data but not its length, so the length is written before
  // this string is made.
  std::string body = "eXIf" + exif;
  const std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
  chunk += body;
  Put32(chunk, crc, true);
  return out.insert(33, chunk);
}

}  // namespace

// The block is 32 bytes: the prefix of 6, a header of 8, the entry count, one entry of 12 and the
// next-IFD offset. Offsets count from the byte order mark, not from "Exif".
std::string ExifBlock(int orientation, bool big) {
  // The explicit length keeps the two NULs, where a plain C string would end.
  std::string s("Exif\0\0", 6);
  s += big ? "MM" : "II";
  Put16(s, 42, big);
  Put32(s, 8, big);           // IFD0 right after the header
  Put16(s, 1, big);           // one entry
  Put16(s, 0x0112, big);      // Orientation
  Put16(s, 3, big);           // SHORT
  Put32(s, 1, big);           // one value
  // A SHORT fills the first two bytes of the four-byte value field in either byte order: 6 is 00
  // 06 00 00 or 06 00 00 00.
  Put16(s, unsigned(orientation), big);
  Put16(s, 0, big);           // padding of the value field
  Put32(s, 0, big);           // no next IFD
  return s;
}

// The compression is lossy, so decoded pixels only come near the given ones.
std::string Jpeg(int width, int height, const Pixels& pixels, int orientation, int quality) {
  const std::vector<std::uint8_t> rgb = Rgb(width, height, pixels, 3);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = unsigned(width);
  info.image_height = unsigned(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  // libjpeg takes extra markers only after the start of compression and before the first scanline.
  if (orientation) {
    const std::string exif = ExifBlock(orientation);
    jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()),
                      unsigned(exif.size()));
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[std::size_t(info.next_scanline) * width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The buffer and its size are final only once compression has finished; the buffer is malloc's,
  // hence free.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

std::string Png(int width, int height, const Pixels& pixels, int orientation) {
  return PngBytes(width, height, Rgb(width, height, pixels, 3), false, orientation);
}

std::string PngWithAlpha(int width, int height, const Pixels& rgba) {
  return PngBytes(width, height, Rgb(width, height, rgba, 4), true, 0);
}

// Lossless, so the colours decode exactly.
std::string Webp(int width, int height, const Pixels& pixels) {
  const std::vector<std::uint8_t> rgb = Rgb(width, height, pixels, 3);
  std::uint8_t* output = nullptr;
  const std::size_t size = WebPEncodeLosslessRGB(rgb.data(), width, height, width * 3, &output);
  if (size == 0) throw std::runtime_error("webp write");
  std::string out(reinterpret_cast<const char*>(output), size);
  WebPFree(output);
  return out;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace test_pictures
