// The boundary between the platform and the picture decoders: a file's bytes in, a square of
// pixels out. The kernel's LoadFolderPictures (win/pictures.h) reads the files and makes the
// bitmaps; this only decodes.
//
// One implementation, backend/pictures, over Debian's libpng, libjpeg-turbo and libwebp. They
// are opened (dlopen) at the first picture decoded, never before: a game played with its own
// faces loads none of them and starts as fast as ever. The page decodes in the browser instead.
//
// Conventions: pixels are 0x00RRGGBB, rows top down, as the platform's surfaces hold them. A
// picture's size is read from its header and checked against the limits before anything is
// decoded; the EXIF orientation (JPEG, PNG's eXIf, WebP's EXIF chunk) is applied, so a phone's
// photo stands upright; the middle square is kept and brought to the side asked for by area
// averaging; transparent parts lie on the tile's grey.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace backend::pictures {

inline constexpr std::size_t MaxFileBytes = 20u * 1024 * 1024;
inline constexpr std::uint64_t MaxPixels = 50'000'000;
// The largest side a caller may ask for (a tile at the largest scale with room to spare).
inline constexpr int MaxSide = 512;

enum class Verdict {
  Decoded,
  NotAPicture,  // no PNG, JPEG or WebP signature
  TooLarge,     // more bytes or pixels than the limits
  Damaged,      // the signature is there, the picture does not decode whole
  NoDecoder     // the library for its format could not be opened
};

struct Square {
  int side = 0;
  std::vector<std::uint32_t> pixels;  // side * side
};

// Decodes the picture in bytes into out (side x side, 1 <= side <= MaxSide). Called by the
// kernel for each file of a folder of pictures; never throws, whatever the bytes.
Verdict DecodeSquare(const std::uint8_t* bytes, std::size_t size, int side, Square& out);

// The middle square of a decoded picture (3 or 4 bytes a pixel: RGB, or RGBA not premultiplied),
// brought to side x side by area averaging, its transparent parts on the tile's grey, then
// turned upright by the EXIF orientation (1 to 8; 1 leaves it as it is). picture_square.cpp,
// shared by both implementations.
void SquareFrom(const std::uint8_t* bytes, int width, int height, int channels, int orientation,
                int side, Square& out);

// --- The page's pictures: the browser's own file picker in place of a folder -----------------
// True in the page, where the player picks picture files with the browser's picker (several at
// once) rather than naming a folder. Called by the kernel for the Pictures dialog.
bool PicturesPickedAsFiles();
// Opens the browser's file picker for pictures and makes `folder` (made when missing) hold the
// pictures chosen and nothing else, each as the browser decoded it (upright) and scaled to a
// square of PageSquareSide, in the browser's storage: a file named as the picture was, holding
// "BMZQ", the side (2 bytes, little-endian) and its RGB rows; a file the browser could not
// decode, or over the limits, holds "BMZX" and is skipped as damaged or too large when read.
// The count of files kept; -1 when the player chose nothing; -ENOSPC when the browser's storage
// is full, -EIO when it refused (the pictures are then this tab's alone). The desktop: -1.
int PickPictureFiles(const std::string& folder);
inline constexpr int PageSquareSide = 105;  // the part of a tile that turns, 35, at 3x

}  // namespace backend::pictures
