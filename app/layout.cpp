#include "app/layout.h"

#include <algorithm>

#include "base/shell_state.h"
#include "engine/deal.h"
#include "score/score_geometry.h"
#include "win/gdi.h"
#include "win/styles.h"
#include "win/user.h"

using namespace win;

namespace {

constexpr int TopOfTallerChild = 30;
constexpr int ScorePanelLeft = 20;
constexpr int ScorePanelRight = 238;
constexpr int BoardLeft = 268;
// The fitted main window is one pixel wider and higher than these (see LayoutMainWindow).
int NeededWidth(int boardSide) { return boardSide + 299; }
int NeededHeight(int contentHeight) { return contentHeight + 111; }

// The shorter child is centred against the taller one.
int CentredTop(int ownHeight) { return TopOfTallerChild + (ContentHeight() - ownHeight) / 2; }

RECT ComputeScorePanelRect() {
  int top = CentredTop(ScorePanelHeight());
  return {ScorePanelLeft, top, ScorePanelRight, top + ScorePanelHeight()};
}

RECT ComputeBoardRect() {
  int top = CentredTop(BoardSideLength());
  return {BoardLeft, top, BoardLeft + BoardSideLength(), top + BoardSideLength()};
}

// Layout rectangles are inclusive on every side.
int InclusiveWidth(const RECT& r) { return r.right - r.left + 1; }
int InclusiveHeight(const RECT& r) { return r.bottom - r.top + 1; }

}  // namespace

std::int16_t BoardSideLength() {
  return static_cast<std::int16_t>(shellState.tileWidth * gameState.settings.boardSize);
}

std::int16_t ContentHeight() { return std::max(ScorePanelHeight(), BoardSideLength()); }

void CreateBoardWindow(HWND mainWindow) {
  BITMAP tile;
  GetObject(drawingSet.faceBitmaps[0], sizeof tile, &tile);
  shellState.tileWidth = static_cast<std::int16_t>(tile.bmWidth);
  shellState.tileHeight = static_cast<std::int16_t>(tile.bmHeight);
  shellState.passButton = 0;  // the first deal must not touch a button that is not there yet
  StartNewGame();
  PlaceBoard(true);
  const RECT& b = shellState.boardRect;
  shellState.boardWindow =
      CreateWindow("BoardWClass", "", WS_CHILD | WS_VISIBLE, b.left, b.top, InclusiveWidth(b),
                   InclusiveHeight(b), mainWindow, HMENU{}, shellState.instance, nullptr);
  GetClientRect(shellState.boardWindow, &shellState.boardClientRect);
}

void CreateScorePanel(HWND mainWindow) {
  shellState.scorePanelRect = ComputeScorePanelRect();
  const RECT& s = shellState.scorePanelRect;
  shellState.scorePanelWindow =
      CreateWindow("ScoreWClass", "", WS_CHILD | WS_VISIBLE, s.left, s.top, InclusiveWidth(s),
                   InclusiveHeight(s), mainWindow, HMENU{}, shellState.instance, nullptr);
  shellState.passButton =
      CreateWindow("button", "&PASS", BS_PUSHBUTTON | WS_CHILD | WS_VISIBLE, PassButtonX,
                   PassButtonY(), PassButtonWidth, PassButtonHeight, shellState.scorePanelWindow,
                   HMENU(PassButtonId), shellState.instance, nullptr);
  EnableWindow(shellState.passButton, FALSE);
  GetClientRect(shellState.scorePanelWindow, &shellState.scorePanelClientRect);
}

void PlaceScorePanel() {
  shellState.scorePanelRect = ComputeScorePanelRect();
  const RECT& s = shellState.scorePanelRect;
  MoveWindow(shellState.scorePanelWindow, s.left, s.top, InclusiveWidth(s), InclusiveHeight(s),
             FALSE);
  MoveWindow(shellState.passButton, PassButtonX, PassButtonY(), PassButtonWidth,
             PassButtonHeight, FALSE);
  GetClientRect(shellState.scorePanelWindow, &shellState.scorePanelClientRect);
}

void PlaceBoard(bool computeOnly) {
  shellState.boardRect = ComputeBoardRect();
  if (computeOnly) return;
  const RECT& b = shellState.boardRect;
  MoveWindow(shellState.boardWindow, b.left, b.top, InclusiveWidth(b), InclusiveHeight(b),
             FALSE);
  GetClientRect(shellState.boardWindow, &shellState.boardClientRect);
}

void AnnounceLargestMainWindow(HINSTANCE instance) {
  // The biggest board with the most players; every tile is the size of the back.
  BITMAP tile{};
  HBITMAP back = LoadBitmap(instance, "T0");
  GetObject(back, sizeof tile, &tile);
  DeleteObject(back);
  const int side = tile.bmWidth * MaxBoardSize;
  const int content = std::max(ScorePanelHeightFor(MaxPlayers), side);
  SetLargestWindowSize(NeededWidth(side) + 1, NeededHeight(content) + 1);
}

void LayoutMainWindow(HWND mainWindow, bool onlyWhenTooSmall) {
  int needWidth = NeededWidth(BoardSideLength());
  int needHeight = NeededHeight(ContentHeight());
  RECT outer;
  GetWindowRect(mainWindow, &outer);
  // One more than the true outer size: the fitted window ends up needWidth + 1 by
  // needHeight + 1, and "too small" means narrower or lower than needWidth - 1.
  int measuredWidth = outer.right - outer.left + 1;
  int measuredHeight = outer.bottom - outer.top + 1;
  if (!onlyWhenTooSmall || measuredWidth < needWidth || measuredHeight < needHeight)
    MoveWindow(mainWindow, outer.left, outer.top, needWidth + 1, needHeight + 1, FALSE);
  // The main window does not clip its children, so this repaints them too.
  InvalidateRect(mainWindow, nullptr, TRUE);
  UpdateWindow(mainWindow);
}
