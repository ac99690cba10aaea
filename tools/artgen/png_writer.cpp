// PNG without a compression library: the image data is deflated here, with the fixed codes.
#include <array>

#include "image_files.h"

namespace artgen {
namespace {

// The table holds the remainder of each possible byte, built on the first call and kept, so the
// loop takes a byte per step instead of a bit. Inverting on entry and exit also lets an earlier
// result go in as `crc` to carry on over more bytes.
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

// Reducing both sums at every byte keeps them below 65521, so neither can overflow and each fits
// its 16-bit half. Empty input gives 1.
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

// The length counts the data alone while the CRC covers type and data, which is why `start` is
// taken after the length is written.
void PutChunk(Bytes& out, const char type[4], const Bytes& data) {
  PutBig32(out, data.size());
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// Deflate with the fixed Huffman codes and greedy LZ77 matching: a few dozen lines that shrink
// flat pixel art twenty-fold, so the contact sheet stays small in the repository.
class BitWriter {
 public:
  explicit BitWriter(Bytes& out) : out_(out) {}
  void Bits(unsigned value, int count) {  // least significant bit first
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
  }
  void Code(unsigned code, int length) {  // Huffman codes go most significant bit first
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  // Bit calls this at every eighth bit; the caller must call it once more at the end, or the last
  // few bits stay behind in `byte_`. Unused high bits go out as zeros, and with nothing pending no
  // byte is added.
  void Flush() {
    if (used_) out_.push_back(byte_);
    byte_ = 0, used_ = 0;
  }

 private:
  void Bit(unsigned b) {
    byte_ |= b << used_;
    if (++used_ == 8) Flush();
  }
  Bytes& out_;
  std::uint8_t byte_ = 0;
  int used_ = 0;
};

// Fixed codes come in four ranges of 7, 8 or 9 bits: literal 65 becomes 0x71 in 8 bits, literal
// 144 becomes 0x190 in 9, and the end mark 256 is seven zero bits.
void PutSymbol(BitWriter& w, unsigned symbol) {
  if (symbol < 144) w.Code(0x30 + symbol, 8);
  else if (symbol < 256) w.Code(0x190 + symbol - 144, 9);
  else if (symbol < 280) w.Code(symbol - 256, 7);
  else w.Code(0xC0 + symbol - 280, 8);
}

// Length must be 3 to 258 and distance 1 to 32768, or the searches below leave their tables. Each
// value is sent as the largest base not above it plus the remainder in extra bits. Length 20 at
// distance 100 gives symbol 269 with remainder 1 in 2 bits, then distance code 13 with remainder 3
// in 5 bits.
void PutMatch(BitWriter& w, unsigned length, unsigned distance) {
  static constexpr unsigned kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static constexpr unsigned kDistanceBase[] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                               33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                               1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
  int l = 28;
  while (kLengthBase[l] > length) --l;
  PutSymbol(w, 257 + l);
  w.Bits(length - kLengthBase[l], kLengthExtra[l]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  w.Code(d, 5);
  w.Bits(distance - kDistanceBase[d], d < 4 ? 0 : d / 2 - 1);
}

Bytes Zlib(const Bytes& raw) {
  constexpr std::size_t kWindow = 32768, kMaxMatch = 258, kChain = 64;
  Bytes z{0x78, 0x01};
  BitWriter w(z);
  w.Bits(1, 1);  // the last block
  w.Bits(1, 2);  // fixed codes
  // `head` has the latest position for each hash of three bytes, and `previous` links a position
  // to the one before it with the same hash; -1 ends a chain. `previous` is reused modulo the
  // window, so a link holds good only while its position is less than kWindow back, which the
  // search loop checks before following it.
  std::vector<long> head(1 << 15, -1), previous(kWindow, -1);
  auto hash = [&](std::size_t i) { return (raw[i] << 10 ^ raw[i + 1] << 5 ^ raw[i + 2]) & 0x7FFF; };
  // The old head must be saved as the link before it is overwritten. The last two positions have
  // no three bytes to hash and are skipped.
  auto remember = [&](std::size_t i) {
    if (i + 2 >= raw.size()) return;
    previous[i % kWindow] = head[hash(i)];
    head[hash(i)] = long(i);
  };
  for (std::size_t i = 0; i < raw.size();) {
    std::size_t best = 0, distance = 0;
    if (i + 2 < raw.size()) {
      long candidate = head[hash(i)];
      for (std::size_t tries = 0; candidate >= 0 && i - candidate <= kWindow - 1 && tries < kChain; ++tries) {
        // Bytes are compared from the start because different triples can share a hash. A match
        // may run past `i` into its own output: ten equal bytes become one literal and a match of
        // length 9 at distance 1.
        std::size_t n = 0;
        while (n < kMaxMatch && i + n < raw.size() && raw[candidate + n] == raw[i + n]) ++n;
        // Candidates come nearest first, so on a tie the strict comparison keeps the shorter
        // distance.
        if (n > best) best = n, distance = i - candidate;
        candidate = previous[candidate % kWindow];
      }
    }
    if (best >= 3) {
      PutMatch(w, unsigned(best), unsigned(distance));
      // Positions inside the match are entered too, so that later matches can begin there.
      for (std::size_t k = 0; k < best; ++k) remember(i + k);
      i += best;
    } else {
      PutSymbol(w, raw[i]);
      remember(i);
      ++i;
    }
  }
  // The end mark and the flush must precede the checksum, which is appended to `z` directly and
  // has to start on a whole byte.
  PutSymbol(w, 256);
  w.Flush();
  PutBig32(z, Adler32(raw));
  return z;
}

}  // namespace

// Without `clear` the pixels are packed as palette indices, which must fit in 4 bits; with it they
// become RGBA, and `clear` needs an entry for each pixel, row by row. Indices 3 and 10 pack to
// 0x3A; in an odd width the last pixel of a row leaves its low half zero.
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
    // The palette keeps the order of kPalette, since the pixels are indices into it, and must come
    // before the image data.
    Bytes palette;
    for (const Rgb& c : kPalette) palette.insert(palette.end(), {c.r, c.g, c.b});
    PutChunk(out, "PLTE", palette);
  }
  PutChunk(out, "IDAT", Zlib(raw));
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace artgen
