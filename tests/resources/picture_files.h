// Readers for the picture files the resources embed, strict enough to catch a malformed writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win/resource.h"

namespace resources_test {

struct Bitmap {
  int width = 0, height = 0, bitsPerPixel = 0;
  std::vector<std::uint8_t> pixels;  // palette indices, top row first
  std::uint8_t At(int x, int y) const { return pixels[y * width + x]; }
};

// A 4-bit BMP file with a BITMAPINFOHEADER and the 16-colour VGA palette.
std::optional<Bitmap> ReadBmp(const unsigned char* data, unsigned long size);

struct IconFile {
  int type = 0;  // 1 icon, 2 cursor
  int width = 0, height = 0, bitsPerPixel = 0;
  int hotX = 0, hotY = 0;  // cursors only
  Bitmap colour;           // XOR image (palette indices)
  std::vector<bool> clear; // AND mask, top row first
};

std::optional<IconFile> ReadIconFile(const unsigned char* data, unsigned long size);

const win::res::BinaryResource* FindBinary(win::res::BinaryKind kind, const std::string& name);

// The 76 face names in the order of the program's face table.
std::vector<std::string> FaceNames();

}  // namespace resources_test
