/*
 * Holds the single copies of the shell's two records, and fills and empties the drawing set.
 * Loading reads shellState.instance, so that must be set first; it also overwrites handles without
 * deleting the old ones, so a second load needs a free in between. Bitmaps are found by resource
 * name, and a name's place in its table becomes the index of its bitmap.
 */
#include "base/shell_state.h"

#include "win/gdi.h"

using namespace win;

// A zero handle stands for a window not made yet; PressPass and TranslateBoardKey test for it.
ShellState shellState{};
SharedDrawingSet drawingSet{};

// The position is the FaceId: T1 is 0, T53 is 52 and BASEBAL1 is 53. Dropping a name would shift
// the later faces and leave a null at the end, since the size stays FaceCount.
const char* const FaceNameTable[FaceCount] = {
    "T1",       "T2",       "T3",       "T4",       "T5",       "T6",       "T7",
    "T8",       "T9",       "T10",      "T11",      "T12",      "T13",      "T14",
    "T15",      "T16",      "T17",      "T18",      "T19",      "T20",      "T21",
    "T22",      "T23",      "T24",      "T25",      "T26",      "T27",      "T28",
    "T29",      "T30",      "T31",      "T32",      "T33",      "T34",      "T35",
    "T36",      "T37",      "T38",      "T39",      "T40",      "T41",      "T42",
    "T43",      "T44",      "T45",      "T46",      "T47",      "T48",      "T49",
    "T50",      "T51",      "T52",      "T53",      "BASEBAL1", "BASEBAL2", "FLAG1",
    "FLAG2",    "JOKER",    "PIRATE",   "SANTACLA", "GIFT1",    "GIFT2",    "TAMPET1",
    "TAMPET2",  "HOUSE1",   "HOUSE2",   "WORLD1",   "WORLD2",   "WORLD3",   "SAND1",
    "SAND2",    "COFFEE1",  "COFFEE2",  "COFFEE3",  "AIRPLAN",  "STARSHIP",
};

namespace {

const char* const PatternNames[3] = {"PATTERN1", "PATTERN2", "PATTERN3"};
const char* const DigitNames[10] = {"DIGIT0", "DIGIT1", "DIGIT2", "DIGIT3", "DIGIT4",
                                    "DIGIT5", "DIGIT6", "DIGIT7", "DIGIT8", "DIGIT9"};

}  // namespace

// Nothing here is checked: a member that fails to load stays 0 and draws nothing.
void LoadSharedDrawingSet() {
  drawingSet.lightGreyPen = CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
  drawingSet.darkGreyPen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  drawingSet.lightGreyBrush = CreateSolidBrush(RGB(192, 192, 192));
  drawingSet.darkGreyBrush = CreateSolidBrush(RGB(128, 128, 128));
  drawingSet.systemFont = HFONT(GetStockObject(SYSTEM_FONT));
  for (int i = 0; i < 3; ++i)
    drawingSet.patternBitmaps[i] = LoadBitmap(shellState.instance, PatternNames[i]);
  drawingSet.tileBackBitmap = LoadBitmap(shellState.instance, "T0");
  for (int i = 0; i < FaceCount; ++i)
    drawingSet.faceBitmaps[i] = LoadBitmap(shellState.instance, FaceNameTable[i]);
  for (int d = 0; d < 10; ++d)
    drawingSet.digitBitmaps[d] = LoadBitmap(shellState.instance, DigitNames[d]);
}

// The stock font is not ours to delete.
void FreeSharedDrawingSet() {
  DeleteObject(drawingSet.lightGreyPen);
  DeleteObject(drawingSet.darkGreyPen);
  DeleteObject(drawingSet.lightGreyBrush);
  DeleteObject(drawingSet.darkGreyBrush);
  for (HBITMAP& pattern : drawingSet.patternBitmaps) DeleteObject(pattern);
  DeleteObject(drawingSet.tileBackBitmap);
  for (HBITMAP& digit : drawingSet.digitBitmaps) DeleteObject(digit);
  for (HBITMAP& face : drawingSet.faceBitmaps) DeleteObject(face);
  // Once zeroed, the faces read as missing, so PaintBoard skips such a cell instead of drawing
  // with a deleted handle.
  drawingSet = SharedDrawingSet{};
}
