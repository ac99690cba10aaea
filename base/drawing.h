// Drawing primitives shared by the windows: bevels, frames, bitmap copies, tiling.
#pragma once

#include "win/types.h"

void DrawTwoToneRect(win::HDC dc, win::HPEN penTopLeft, win::HPEN penBottomRight, int left,
                     int top, int right, int bottom);
void DrawScorePanelFrame(win::HDC dc, const win::RECT& scorePanelRect);
void DrawBoardFrame(win::HDC dc, const win::RECT& boardRect);
int BlitBitmap(win::HDC dc, int x, int y, win::HBITMAP bitmap, win::DWORD rop);
void TileBitmapArea(win::HDC dc, win::HBITMAP bitmap, const win::RECT& area, win::DWORD rop,
                    int columns, int rows);
// The box shown when no memory device context can be had (BlitBitmap, CopyBitmapPart).
void ReportNoMemoryForDC();
