// Small BMP, ICO and CUR files made in the test, and the resource table that carries them.
#pragma once

#include <cstdint>
#include <vector>

namespace gditest {

using Bytes = std::vector<unsigned char>;

struct Picture {
  int width = 0, height = 0;
  int bits = 4;                         // 1, 4, 8, 24 or 32
  std::vector<std::uint32_t> palette;   // 0x00RRGGBB, for 1, 4 and 8 bits
  std::vector<std::uint32_t> values;    // per pixel, top row first: an index or 0x00RRGGBB
  std::vector<std::uint8_t> clear;      // icons: 1 where the AND mask lets the screen show
  std::vector<std::uint8_t> alpha;      // 32-bit icons
};

Bytes BmpFile(const Picture& p, bool topDown = false);
Bytes IconFile(const Picture& p, int type = 1, int hotX = 0, int hotY = 0);  // 2: cursor

}  // namespace gditest
