// Drawing primitives shared by the windows: bevels, frames, bitmap copies, tiling.
#pragma once

#include "win/types.h"

void DrawTwoToneRect(win::HDC dc, win::HPEN penTopLeft, win::HPEN penBottomRight, int left,
                     int top, int right, int bottom);
// The frames the main window draws around its two children, from their inclusive rectangles:
// a light grey band 10 pixels wide at the sides and 11 high above and below (at the right and
// the bottom it starts on the child's own last column and row, which the child covers), then
// three raised lines outside it.
inline constexpr int FrameBandWidth = 10;
inline constexpr int FrameBandHeight = 11;
inline constexpr int FrameOuterLines = 3;
// How many columns and rows a frame takes beyond the child's first and last ones.
inline constexpr int FrameReachLeft = FrameBandWidth + FrameOuterLines;
inline constexpr int FrameReachRight = FrameBandWidth - 1 + FrameOuterLines;
inline constexpr int FrameReachAbove = FrameBandHeight + FrameOuterLines;
inline constexpr int FrameReachBelow = FrameBandHeight - 1 + FrameOuterLines;
void DrawScorePanelFrame(win::HDC dc, const win::RECT& scorePanelRect);
void DrawBoardFrame(win::HDC dc, const win::RECT& boardRect);
// The same frames made narrow for a phone's screen, where every column goes to the tiles: a
// band of 5 and two raised lines outside it, so each reaches 7 beyond the child on every side;
// inside the band the panel's sunken edge is two lines, the board's one black line a pixel off.
inline constexpr int NarrowFrameReach = 7;
void DrawNarrowScorePanelFrame(win::HDC dc, const win::RECT& scorePanelRect);
void DrawNarrowBoardFrame(win::HDC dc, const win::RECT& boardRect);
int BlitBitmap(win::HDC dc, int x, int y, win::HBITMAP bitmap, win::DWORD rop);
void TileBitmapArea(win::HDC dc, win::HBITMAP bitmap, const win::RECT& area, win::DWORD rop,
                    int columns, int rows);
// The box shown when no memory device context can be had (BlitBitmap, CopyBitmapPart).
void ReportNoMemoryForDC();
