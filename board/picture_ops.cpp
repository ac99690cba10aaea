// The small picture operations of the tile flip: every picture returned is new and the
// caller's to delete.
#include "base/drawing.h"
#include "board/flip.h"
#include "win/gdi.h"

using namespace win;

namespace {

// A context with a picture selected, put back as it was when the block ends.
struct SelectedPicture {
  // Stays declared before previous: members are initialised in declaration order, and previous is
  // initialised through dc.
  HDC dc;
  HBITMAP previous;
  SelectedPicture(HDC context, HBITMAP picture)
      : dc(context), previous(SelectObject(dc, picture)) {}
  ~SelectedPicture() {
    // previous is null when the selection failed, and then there is nothing to put back.
    if (previous) SelectObject(dc, previous);
  }
  // A copy would put the old picture back a second time, perhaps into a context already deleted.
  SelectedPicture(const SelectedPicture&) = delete;
  SelectedPicture& operator=(const SelectedPicture&) = delete;
  bool ok() const { return bool(previous); }
};

SIZE PictureSize(HBITMAP picture) {
  BITMAP info;
  if (!GetObject(picture, sizeof info, &info)) return {};
  return {info.bmWidth, info.bmHeight};
}

}  // namespace

// right and bottom are inclusive, hence the + 1: left 2 and right 5 give a part 4 pixels wide.
HBITMAP CopyBitmapPart(HDC dc, HBITMAP picture, int left, int top, int right, int bottom) {
  HDC source = CreateCompatibleDC(dc);
  HDC target = source ? CreateCompatibleDC(dc) : HDC{};
  if (!target) {
    if (source) DeleteDC(source);
    ReportNoMemoryForDC();
    return {};
  }
  BITMAP description;
  HBITMAP part{};
  if (GetObject(picture, sizeof description, &description)) {
    description.bmWidth = right - left + 1;
    description.bmHeight = bottom - top + 1;
    part = CreateBitmapIndirect(&description);
  }
  // This block ends the selections before the contexts are deleted, so the part is handed over
  // selected nowhere.
  if (part) {
    SelectedPicture from(source, picture);
    SelectedPicture to(target, part);
    BitBlt(target, 0, 0, right - left + 1, bottom - top + 1, source, left, top, SRCCOPY);
  }
  DeleteDC(source);
  DeleteDC(target);
  return part;
}

// Here right and bottom are exclusive: left 10 and right 42 give 32 pixels.
HBITMAP CaptureScreenRect(HDC dc, const RECT& rect) {
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return {};
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  // Made from dc, not memory: a new memory context holds a monochrome bitmap, and a picture
  // compatible with it would lose its colours.
  HBITMAP picture = CreateCompatibleBitmap(dc, width, height);
  bool copied = false;
  if (picture) {
    SelectedPicture into(memory, picture);
    if (into.ok()) copied = BitBlt(memory, 0, 0, width, height, dc, rect.left, rect.top, SRCCOPY);
  }
  DeleteDC(memory);
  // By now the selection has ended, which DeleteObject needs: it fails on a bitmap still selected
  // into a context.
  if (!copied && picture) {
    DeleteObject(picture);
    return {};
  }
  return picture;
}

// Each step runs only if the one before it succeeded, so a single test of drawn at the end covers
// every failure.
HBITMAP StretchCopy(HDC dc, HBITMAP picture, int width, int height, DWORD rop) {
  HDC source = CreateCompatibleDC(dc);
  HDC target = source ? CreateCompatibleDC(dc) : HDC{};
  HBITMAP stretched = target ? CreateCompatibleBitmap(dc, width, height) : HBITMAP{};
  bool drawn = false;
  if (stretched) {
    const SIZE whole = PictureSize(picture);
    SelectedPicture to(target, stretched);
    SelectedPicture from(source, picture);
    drawn = to.ok() && from.ok() &&
            StretchBlt(target, 0, 0, width, height, source, 0, 0, whole.cx, whole.cy, rop);
  }
  if (source) DeleteDC(source);
  if (target) DeleteDC(target);
  if (!drawn && stretched) {
    DeleteObject(stretched);
    return {};
  }
  return stretched;
}

// Rectangle outlines with the pen and fills with the brush, so both must be white. They are stock
// objects and need no deleting.
void DrawWhiteBar(HDC dc, const RECT& rect) {
  HPEN previousPen = SelectObject(dc, HPEN(GetStockObject(WHITE_PEN)));
  HBRUSH previousBrush = SelectObject(dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  SelectObject(dc, previousPen);
  SelectObject(dc, previousBrush);
}
