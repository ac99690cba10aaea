// The panel paints every pixel of its client area itself, so it never erases and a repaint of
// one cell does not flicker.
#include "score/score_paint.h"

#include <algorithm>

#include "base/drawing.h"
#include "base/shell_state.h"
#include "score/score_geometry.h"
#include "score/score_panel.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/user.h"

using namespace win;

namespace {

constexpr COLORREF ShadowGrey = RGB(128, 128, 128);
constexpr COLORREF LabelBlue = RGB(0, 0, 255);
constexpr COLORREF CurrentPlayerBlack = RGB(0, 0, 0);

int PlayerCount() { return std::clamp<int>(gameState.settings.playerCount, 1, MaxPlayers); }

HPEN WhitePen() { return HPEN(GetStockObject(WHITE_PEN)); }

// Sunken and raised differ only in which pen comes first.
void DrawSunken(HDC dc, int left, int top, int right, int bottom) {
  DrawTwoToneRect(dc, drawingSet.darkGreyPen, WhitePen(), left, top, right, bottom);
}
void DrawRaised(HDC dc, int left, int top, int right, int bottom) {
  DrawTwoToneRect(dc, WhitePen(), drawingSet.darkGreyPen, left, top, right, bottom);
}

void DrawDigit(HDC dc, int x, int y, int digit) {
  // The clamp keeps the index within the ten digit bitmaps.
  BlitBitmap(dc, x, y, drawingSet.digitBitmaps[std::clamp(digit, 0, 9)], SRCCOPY);
}

void DrawCount(HDC dc, int tensX, int y, int count) {
  // Two digits with a leading zero: 7 shows as 07, and 123 is held at 99.
  const int shown = ShownCount(count);
  DrawDigit(dc, tensX, y, shown / 10);
  DrawDigit(dc, tensX + 13, y, shown % 10);
}

// The label in grey one pixel down and right, then in blue.
void DrawShadowedLabel(HDC dc, int x, int y, LPCSTR text) {
  SetTextColor(dc, ShadowGrey);
  TextOut(dc, x + 1, y + 1, text, lstrlen(text));
  SetTextColor(dc, LabelBlue);
  TextOut(dc, x, y, text, lstrlen(text));
}

void DrawHeaders(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  // Compact, the two lines over the lapses closer to each other and to the top, the other two
  // labels level with the middle of them.
  const bool compact = CompactScorePanel();
  const int labels = compact ? 9 : 10, memory = compact ? 2 : 10, lapses = compact ? 16 : 25;
  // Every shadow before any label: "Lapses" sits close under "Memory".
  SetTextColor(dc, ShadowGrey);
  TextOut(dc, 57, labels + 1, "Player", 6);
  TextOut(dc, 133, labels + 1, "Score", 5);
  TextOut(dc, 190, memory + 1, "Memory", 6);
  TextOut(dc, 190, lapses + 1, "Lapses", 6);
  SetTextColor(dc, LabelBlue);
  TextOut(dc, 56, labels, "Player", 6);
  TextOut(dc, 132, labels, "Score", 5);
  TextOut(dc, 189, memory, "Memory", 6);
  TextOut(dc, 189, lapses, "Lapses", 6);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
}

// A name centred in its cell; one too wide for it starts at the cell's left and is cut at its
// right, so that neither the outlines nor the pairs beside it are drawn over.
SeatNoteSource seatNotes = nullptr;

void DrawNameCell(HDC dc, int i) {
  char note[32] = "";
  const bool noted = seatNotes && seatNotes(i, note, sizeof note);
  const char* name = noted ? note : gameState.settings.playerNames[i];
  const int length = lstrlen(name);
  const DWORD extent = GetTextExtent(dc, name, length);
  const int top = ScoreRowTop(i);
  const RECT inside = NameTextRect(i);
  const int width = LOWORD(extent);
  const int x = width > inside.right - inside.left ? inside.left : 10 + (85 - width + 1) / 2;
  const int y = top + (25 - HIWORD(extent) + 1) / 2;
  DrawSunken(dc, 10, top, 95, top + 25);
  DrawSunken(dc, 11, top + 1, 94, top + 24);
  IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
  if (i == gameState.currentPlayer) {
    SetTextColor(dc, ShadowGrey);
    TextOut(dc, x, y + 1, name, length);
    SetTextColor(dc, CurrentPlayerBlack);
    TextOut(dc, x, y, name, length);
  } else {
    const LPARAM text = reinterpret_cast<LPARAM>(name);
    GrayString(dc, drawingSet.darkGreyBrush, nullptr, text, length, x + 1, y + 1, 0, 0);
    GrayString(dc, HBRUSH(GetStockObject(BLACK_BRUSH)), nullptr, text, length, x, y, 0, 0);
  }
  SelectClipRgn(dc, HRGN());  // the panel's own context: the clock draws with it next
}

void DrawPairsCell(HDC dc, int i) {
  const int top = ScoreRowTop(i);
  DrawCount(dc, 117, top, gameState.players[i].pairs);
  DrawSunken(dc, 116, top - 1, 143, top + 25);
  DrawSunken(dc, 115, top - 2, 144, top + 26);
}

// The lapses stay hidden until the board is cleared; after a time-out they never show.
void DrawLapsesCell(HDC dc, int i) {
  const int top = ScoreRowTop(i);
  const int side = gameState.settings.boardSize;
  if (side * side / 2 == gameState.matchedPairs) {
    DrawCount(dc, 174, top, gameState.players[i].lapses);
    DrawSunken(dc, 173, top - 1, 200, top + 25);
    DrawSunken(dc, 172, top - 2, 201, top + 26);
  } else {
    DrawRaised(dc, 173, top - 1, 200, top + 25);
    DrawRaised(dc, 172, top - 2, 201, top + 26);
  }
}

// Strict comparisons, so rectangles that merely touch don't count and an empty one meets nothing.
// Neighbouring clock digits share an edge, and this keeps a repaint of one from drawing the other.
bool RectsIntersect(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

void SetSeatNotes(SeatNoteSource source) { seatNotes = source; }

int ShownCount(int count) { return std::clamp(count, 0, 99); }

// Position 0 is the leftmost digit: 125 seconds gives 1, 2 and 5. Times above 999 stay at 999.
int ClockDigitOf(int seconds, int position) {
  const int shown = std::clamp(seconds, 0, 999);
  switch (position) {
    case 0:
      return shown / 100;
    case 1:
      return shown % 100 / 10;
    default:
      return shown % 10;
  }
}

// Compact, the clock's line: its label, the digits, and PASS at the right (PassButtonY).
RECT CompactClockLine() {
  const int top = PassButtonY();
  return {10, top, PassButtonX - 2, top + 29};
}

RECT ElapsedTimeBoxRect() {
  if (CompactScorePanel()) return CompactClockLine();
  const int n = PlayerCount();
  return {10, ScoreRowPitch * n + 70, 208, ScoreRowPitch * n + 138};
}

RECT ElapsedDigitRect(int p) {
  if (CompactScorePanel()) {
    const int top = CompactClockLine().top + 2;
    return {94 + 13 * p, top, 107 + 13 * p, top + 25};
  }
  const int n = PlayerCount();
  return {47 + 13 * p, ScoreRowPitch * n + 100, 60 + 13 * p, ScoreRowPitch * n + 125};
}

void DrawElapsedTimeBox(HDC dc, const RECT& box, const RECT& clip, int digitsOnly) {
  const int n = PlayerCount();
  if (!digitsOnly && CompactScorePanel()) {
    const RECT line = CompactClockLine();
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    DrawShadowedLabel(dc, 51, line.top + 7, "Elapsed Time");
    DrawSunken(dc, 93, line.top + 1, 134, line.top + 28);
    DrawSunken(dc, 92, line.top, 135, line.top + 29);
  } else if (!digitsOnly) {
    // An etched groove: every edge of each outline in one pen.
    DrawTwoToneRect(dc, drawingSet.darkGreyPen, drawingSet.darkGreyPen, box.left - 2, box.top - 2,
                    box.right + 1, box.bottom + 1);
    DrawTwoToneRect(dc, WhitePen(), WhitePen(), box.left - 1, box.top - 1, box.right + 2,
                    box.bottom + 2);
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    DrawShadowedLabel(dc, 67, ScoreRowPitch * n + 76, "Elapsed Time");
    DrawSunken(dc, 46, ScoreRowPitch * n + 99, 87, ScoreRowPitch * n + 126);
    DrawSunken(dc, 45, ScoreRowPitch * n + 98, 88, ScoreRowPitch * n + 127);
  }
  for (int p = 2; p >= 0; --p) {
    const RECT digit = ElapsedDigitRect(p);
    if (RectsIntersect(digit, clip))
      DrawDigit(dc, digit.left, digit.top, ClockDigitOf(gameState.elapsedSeconds, p));
  }
}

void PaintScorePanel(HWND panel) {
  RECT client;
  GetClientRect(panel, &client);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(panel, &paint);
  SelectObject(dc, drawingSet.lightGreyBrush);
  SelectObject(dc, drawingSet.lightGreyPen);
  SelectObject(dc, drawingSet.systemFont);
  // Rectangle fills with the selected brush and outlines with the selected pen, both light grey,
  // so this stands in for the erase and must come before the rest.
  Rectangle(dc, client.left, client.top, client.right, client.bottom);
  DrawHeaders(dc);
  for (int i = 0; i < PlayerCount(); ++i) {
    DrawNameCell(dc, i);
    DrawPairsCell(dc, i);
    DrawLapsesCell(dc, i);
  }
  const RECT box = ElapsedTimeBoxRect();
  if (RectsIntersect(box, paint.rcPaint)) DrawElapsedTimeBox(dc, box, paint.rcPaint, 0);
  EndPaint(panel, &paint);
}
