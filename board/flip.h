// The tile flip animation and the small picture operations it needs.
#pragma once

#include <cstdint>

#include "win/types.h"

// When it animates, it blocks for five frame delays, 500 ms at 100 each; a null newPicture draws
// nothing.
void FlipTile(win::HDC dc, int x, int y, win::HBITMAP newPicture, unsigned frameDelay);
// The caller deletes the returned bitmap, after checking it for null.
win::HBITMAP CopyBitmapPart(win::HDC dc, win::HBITMAP picture, int left, int top, int right,
                            int bottom);
win::HBITMAP CaptureScreenRect(win::HDC dc, const win::RECT& rect);
win::HBITMAP StretchCopy(win::HDC dc, win::HBITMAP picture, int width, int height,
                         win::DWORD rop);
void DrawWhiteBar(win::HDC dc, const win::RECT& rect);
void DelayMs(std::uint16_t ms);
