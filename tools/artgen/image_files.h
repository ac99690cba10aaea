// The file formats the program and the desktop read: 4-bit BMP for bitmaps, ICO and CUR with
// their AND masks, PNG for the desktop icons and the contact sheet.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace artgen {

using Bytes = std::vector<std::uint8_t>;

// A picture whose `clear` pixels (one flag per pixel, row by row) show what lies beneath.
struct Sprite {
  Canvas image;
  std::vector<bool> clear;
};

Bytes EncodeBmp(const Canvas& picture);
Bytes EncodeIco(const Sprite& icon);                                   // 16 colours
Bytes EncodeCur(const Sprite& cursor, int hotX, int hotY);             // black and white
// Without `clear` a 4-bit palette PNG; with it an RGBA one whose clear pixels are transparent.
Bytes EncodePng(const Canvas& picture, const std::vector<bool>* clear = nullptr);

}  // namespace artgen
