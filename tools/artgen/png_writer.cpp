// PNG without a compression library: the image data goes into stored deflate blocks, which
// every reader accepts; only the checksums need computing.
#include <array>

#include "image_files.h"

namespace artgen {
namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void PutBig32(Bytes& out, std::uint32_t v) {
  out.insert(out.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8),
                         std::uint8_t(v)});
}

void PutChunk(Bytes& out, const char type[4], const Bytes& data) {
  PutBig32(out, data.size());
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

Bytes StoredZlib(const Bytes& raw) {
  Bytes z{0x78, 0x01};
  std::size_t done = 0;
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - done);
    z.push_back(done + n == raw.size() ? 1 : 0);
    z.insert(z.end(), {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(~n),
                       std::uint8_t(~n >> 8)});
    z.insert(z.end(), raw.begin() + done, raw.begin() + done + n);
    done += n;
  } while (done < raw.size());
  PutBig32(z, Adler32(raw));
  return z;
}

}  // namespace

Bytes EncodePng(const Canvas& p, const std::vector<bool>* clear) {
  const int w = p.Width(), h = p.Height();
  Bytes raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < w; ++x) {
      if (!clear) {
        // Two palette indices a byte: a quarter of the size of RGBA for the same picture.
        if (x % 2 == 0) raw.push_back(p.At(x, y) << 4);
        else raw.back() |= p.At(x, y);
        continue;
      }
      const Rgb& c = kPalette[p.At(x, y)];
      if ((*clear)[y * w + x]) raw.insert(raw.end(), {0, 0, 0, 0});
      else raw.insert(raw.end(), {c.r, c.g, c.b, 255});
    }
  }
  Bytes header;
  PutBig32(header, w);
  PutBig32(header, h);
  if (clear) header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  else header.insert(header.end(), {4, 3, 0, 0, 0});        // 4-bit palette
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(out, "IHDR", header);
  if (!clear) {
    Bytes palette;
    for (const Rgb& c : kPalette) palette.insert(palette.end(), {c.r, c.g, c.b});
    PutChunk(out, "PLTE", palette);
  }
  PutChunk(out, "IDAT", StoredZlib(raw));
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace artgen
