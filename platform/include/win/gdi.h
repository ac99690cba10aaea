// GDI: pens, brushes, regions, bitmaps, device contexts, lines, fills, block copies, the system
// font, text and icons.
//
// Every object lives in one handle table and every call checks its handles: a stale handle or
// one of the wrong kind makes the call fail as the environment's does (0 or FALSE), never
// crash. Pixels are exact RGB; rectangles stop before right and bottom; lines leave out their
// end point.
#pragma once

#include "win/types.h"

namespace win {

// --- Objects --------------------------------------------------------------------------------
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;

// Stock objects (GetStockObject): never counted; DeleteObject on them is harmless.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;

// Regions: the complexity that SelectObject(dc, region), SelectClipRgn and IntersectClipRect
// report.
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// Pens wider than 1 draw 1 pixel wide.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HGDIOBJ GetStockObject(int index);  // 0 for an index that names no stock object
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// FALSE for a stale handle, a second delete, and an object selected into a device context.
BOOL DeleteObject(HGDIOBJ object);
// Returns the object it replaces, or 0 when the context or the object is not valid (or the
// bitmap is selected into another context, or the context is not a memory context).
// Selecting a region copies it into the clip and returns its complexity instead.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
int SelectObject(HDC dc, HRGN region);
BOOL UnrealizeObject(HGDIOBJ object);

struct BITMAP {
  int bmType = 0;
  int bmWidth = 0;
  int bmHeight = 0;
  int bmWidthBytes = 0;  // bytes per row in the device format, rounded up to a WORD
  BYTE bmPlanes = 1;
  BYTE bmBitsPixel = 1;
  void* bmBits = nullptr;
};
struct LOGPEN {
  UINT lopnStyle = 0;
  POINT lopnWidth{};
  COLORREF lopnColor = 0;
};
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
struct LOGBRUSH {
  UINT lbStyle = 0;
  COLORREF lbColor = 0;
  int lbHatch = 0;
};
// Copies at most `size` bytes of the object's description (BITMAP, LOGPEN or LOGBRUSH) to out
// and returns the bytes copied; 0 for a stale handle or a region.
int GetObject(HGDIOBJ object, int size, void* out);

// --- Bitmaps --------------------------------------------------------------------------------
// Every bitmap is 32-bit pixels underneath and remembers the depth it was made with:
// 1 (monochrome: black and white only), 4 (16-colour resources), 8 (display-compatible).
// `bits` (rows in the device format, each padded to a WORD) may be given for 1, 4, 24 and 32
// bits per pixel, 4-bit indices in the 16 VGA colours; null clears the pixels.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* description);
// The format of the context: colour for a display context, that of the selected bitmap for a
// memory context (monochrome while none was selected). A zero size gives a 1 x 1 monochrome
// bitmap, as the environment does.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// From the program's BMP resources (names without regard to case; 1-, 4-, 8- and 24-bit).
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// --- Device contexts ------------------------------------------------------------------------
// A memory context with a 1 x 1 monochrome bitmap selected; dc may be 0 (the screen).
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);  // memory contexts only; the objects selected into it are let go

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr int BLACKONWHITE = 1;  // shrinking ANDs the pixels it drops into the ones kept
inline constexpr int WHITEONBLACK = 2;  // ... ORs them
inline constexpr int COLORONCOLOR = 3;  // ... drops them
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Each returns the former value (0 for a stale context).
int SetBkMode(HDC dc, int mode);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF SetTextColor(HDC dc, COLORREF color);
UINT SetTextAlign(HDC dc, UINT align);
int SetStretchBltMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF GetBkColor(HDC dc);
COLORREF GetTextColor(HDC dc);
UINT GetTextAlign(HDC dc);

// Clipping, in the context's coordinates, on top of what the window system allows. A null
// region removes the context's own clip.
int SelectClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);

inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
int GetDeviceCaps(HDC dc, int index);  // HORZRES and VERTRES: the real screen's size

// Puts what was drawn outside painting on the screen now.
BOOL GdiFlush();

// --- Drawing --------------------------------------------------------------------------------
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);  // CLR_INVALID outside the clip
COLORREF GetPixel(HDC dc, int x, int y);                  // CLR_INVALID outside the clip

// Returns the former position: LOWORD x, HIWORD y.
DWORD MoveTo(HDC dc, int x, int y);
// From the current position up to, not including, (x, y); the position moves to (x, y).
BOOL LineTo(HDC dc, int x, int y);
// Outline with the pen on left..right-1, top..bottom-1 and the inside with the brush.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
void DrawFocusRect(HDC dc, const RECT* rect);  // dotted, by XOR: drawn twice it is gone
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
// Paints inside the region: a band `width` wide at the left and right and `height` high at the
// top and bottom of its edges.
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);

// Raster operations: the pixel is a boolean function of pattern (the brush), source and
// destination.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Source and destination may be one context (overlapping blocks copy as if through a
// buffer); a source block partly outside the source copies the part that exists.
// Monochrome to colour: black becomes the destination's text colour, white its background
// colour. Colour to monochrome: the source's background colour becomes white, all else black.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
            DWORD rop);
// Destination pixel x takes source pixel x * srcWidth / width (rows likewise); shrinking
// combines the dropped pixels as the stretching mode says. Negative sizes (mirroring) draw
// nothing and return FALSE.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop);

// --- Text (Windows-1252) --------------------------------------------------------------------
// The system font: Liberation Sans Bold at 12 pixels without anti-aliasing in a 16-pixel cell,
// 13 above the baseline and 3 below.
struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmFirstChar = 0;
  BYTE tmLastChar = 0;
  BYTE tmDefaultChar = 0;
  BYTE tmBreakChar = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
  int tmOverhang = 0;
  int tmDigitizedAspectX = 0;
  int tmDigitizedAspectY = 0;
};
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
DWORD GetTextExtent(HDC dc, LPCSTR text, int length);  // LOWORD width, HIWORD height
// Placed by the text alignment; OPAQUE fills the text's cell with the background colour.
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length);

// Draws into a memory context that GrayString gives it; FALSE stops the greying.
using GRAYSTRINGPROC = BOOL (*)(HDC dc, LPARAM data, int length);
// Draws greyed: every other pixel (a checkerboard) of what the text (or `output`) paints is
// set to the brush's colour (black for a null brush); nothing else changes. Without `output`
// the text is (LPCSTR) data placed with its top left at (x, y); a width or height of 0 is
// measured from it. With `output` the drawing covers width x height.
BOOL GrayString(HDC dc, HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int length, int x,
                int y, int width, int height);

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;  // with DT_SINGLELINE
inline constexpr UINT DT_BOTTOM = 0x0008;   // with DT_SINGLELINE
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
// length -1: up to the NUL. Line feeds break lines (unless DT_SINGLELINE); DT_WORDBREAK wraps
// at blanks within the rectangle's width (a word wider than that keeps a line of its own);
// "&x" underlines x and "&&" is "&" unless DT_NOPREFIX. DT_CALCRECT draws nothing and sets
// right to left + the widest line and bottom to top + the height. Returns the text's height.
int DrawText(HDC dc, LPCSTR text, int length, RECT* rect, UINT format);

// --- Icons ----------------------------------------------------------------------------------
inline LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline LPCSTR IDI_HAND = MAKEINTRESOURCE(32513);
inline LPCSTR IDI_QUESTION = MAKEINTRESOURCE(32514);
inline LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(32516);

// Instance 0: the built-in pictures above (shared, never counted). Otherwise the program's ICO
// resource of that name.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);  // AND mask, then XOR image
BOOL DestroyIcon(HICON icon);
// Releases an icon from LoadIcon; as the environment's, returns FALSE (0) on success.
BOOL FreeResource(HICON icon);

// --- Test only ------------------------------------------------------------------------------
// Pens, brushes, bitmaps, regions, fonts and device contexts created and not yet deleted
// (stock objects excluded).
int GdiLiveObjectCount();
int GdiLiveIconCount();  // icons loaded from resources and not yet released
// Deletes every object, context and icon, so that each test starts from nothing.
void GdiResetForTests();

}  // namespace win
