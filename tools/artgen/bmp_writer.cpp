// BMP, ICO and CUR: all three carry a BITMAPINFOHEADER with bottom-up rows padded to 4 bytes.
#include "image_files.h"

namespace artgen {
namespace {

// The low byte goes first, as these formats need: 0x1234 becomes 34 12.
void Put16(Bytes& out, unsigned v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& out, unsigned long v) {
  Put16(out, v & 0xFFFF);
  Put16(out, (v >> 16) & 0xFFFF);
}

// Rounds up to whole groups of 32 bits: 253 pixels of 4 bits are 1012 bits, which gives 32 groups
// or 128 bytes.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// Icons and cursors store the colour rows and the mask rows under one header of double height.
void PutInfoHeader(Bytes& out, int width, int height, int bitsPerPixel, unsigned long imageSize,
                   int colours) {
  Put32(out, 40);
  Put32(out, width);
  // A positive height is what marks the rows as bottom-up.
  Put32(out, height);
  Put16(out, 1);
  Put16(out, bitsPerPixel);
  Put32(out, 0);  // uncompressed
  Put32(out, imageSize);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, colours);
  Put32(out, 0);
}

// Entries are stored blue, green, red and a zero byte. With two colours, entry 1 is white instead
// of the palette's own second colour, so a set bit means white.
void PutPalette(Bytes& out, int colours) {
  for (int i = 0; i < colours; ++i) {
    const Rgb& c = kPalette[colours == 2 && i == 1 ? White : i];
    out.insert(out.end(), {c.b, c.g, c.r, 0});
  }
}

// Two pixels share a byte with the left one in the high half: colours 3 and 10 give 0x3A. Colours
// must stay below 16, or they would spill into the neighbour.
void PutRows4(Bytes& out, const Canvas& p) {
  const int row = RowBytes(p.Width(), 4);
  for (int y = p.Height() - 1; y >= 0; --y) {
    Bytes line(row, 0);
    for (int x = 0; x < p.Width(); ++x)
      line[x / 2] |= x % 2 ? p.At(x, y) : p.At(x, y) << 4;
    out.insert(out.end(), line.begin(), line.end());
  }
}

// The leftmost pixel is the highest bit: x = 10 sets 0x20 in the second byte.
template <class Bit>
void PutRows1(Bytes& out, int width, int height, Bit bit) {
  const int row = RowBytes(width, 1);
  for (int y = height - 1; y >= 0; --y) {
    Bytes line(row, 0);
    for (int x = 0; x < width; ++x)
      if (bit(x, y)) line[x / 8] |= 0x80 >> (x % 8);
    out.insert(out.end(), line.begin(), line.end());
  }
}

Bytes EncodeIconFile(const Sprite& s, int type, int bits, int hotX, int hotY) {
  const int w = s.image.Width(), h = s.image.Height();
  const int colours = 1 << bits;
  // The mask counts as well: 32 x 32 at 4 bits gives (16 + 4) * 32 = 640 bytes, and with header
  // and palette 744.
  const unsigned long imageSize = (RowBytes(w, bits) + RowBytes(w, 1)) * h;
  const unsigned long resourceSize = 40 + 4 * colours + imageSize;
  Bytes out;
  Put16(out, 0);
  Put16(out, type);  // 1 icon, 2 cursor
  Put16(out, 1);
  // Width and height have one byte each; 256 is stored as 0, which the format reads as 256.
  out.push_back(w);
  out.push_back(h);
  out.push_back(colours);
  out.push_back(0);
  Put16(out, type == 1 ? 1 : hotX);  // planes, or the hot spot of a cursor
  Put16(out, type == 1 ? bits : hotY);
  Put32(out, resourceSize);
  // The image follows the 6-byte file header and its single 16-byte entry.
  Put32(out, 22);
  PutInfoHeader(out, w, 2 * h, bits, imageSize, colours);
  PutPalette(out, colours);
  auto clear = [&](int x, int y) { return bool(s.clear[y * w + x]); };
  // Transparent pixels must be black: the colour is combined with the screen by exclusive or, and
  // any other value would change what lies beneath.
  if (bits == 4) {
    Canvas colour = s.image;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (clear(x, y)) colour.Set(x, y, Black);
    PutRows4(out, colour);
  } else {
    // Only opaque white sets a bit; every other opaque colour becomes black.
    PutRows1(out, w, h, [&](int x, int y) { return !clear(x, y) && s.image.At(x, y) == White; });
  }
  // The mask comes after the colours, with a set bit for transparent.
  PutRows1(out, w, h, clear);
  return out;
}

}  // namespace

Bytes EncodeBmp(const Canvas& p) {
  const unsigned long imageSize = RowBytes(p.Width(), 4) * p.Height();
  // File header, info header and 16 palette entries of 4 bytes: the pixels start at byte 118.
  const unsigned long offset = 14 + 40 + 16 * 4;
  Bytes out{'B', 'M'};
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
  PutInfoHeader(out, p.Width(), p.Height(), 4, imageSize, 16);
  PutPalette(out, 16);
  PutRows4(out, p);
  return out;
}

Bytes EncodeIco(const Sprite& icon) { return EncodeIconFile(icon, 1, 4, 0, 0); }

Bytes EncodeCur(const Sprite& cursor, int hotX, int hotY) {
  return EncodeIconFile(cursor, 2, 1, hotX, hotY);
}

}  // namespace artgen
