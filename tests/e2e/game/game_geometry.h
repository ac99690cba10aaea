// Where things are in the game's window for a board size and a player count, worked out from
// the game's layout rules on their own (not from the program's code), in the coordinates of
// the program's X window: the menu band on top, then the client area.
#pragma once

#include <algorithm>

#include "e2e/driver/image.h"

namespace e2e::game {

// The decorations the program counts into outer sizes (the VGA metrics).
inline constexpr int FrameWidth = 4;
inline constexpr int CaptionHeight = 20;
inline constexpr int BorderWidth = 1;
inline constexpr int MenuBandHeight = 19;
// Dialog units of the system font (7 x 16 pixels a character) in pixels.
inline constexpr int DialogX(int units) { return units * 7 / 4; }
inline constexpr int DialogY(int units) { return units * 2; }

inline constexpr int TileSize = 42;
inline constexpr int DigitPitch = 13;

struct Point {
  int x = 0, y = 0;
};

// A control's rectangle in dialog units, widened by a few pixels for a text search.
inline Rect Around(int x, int y, int width, int height) {
  return {DialogX(x) - 3, DialogY(y) - 3, DialogX(width) + 6, DialogY(height) + 6};
}

// A layout rectangle: all four sides inclusive, in client coordinates.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct GameGeometry {
  int boardSize = 4;
  int players = 1;

  int BoardSide() const { return TileSize * boardSize; }
  int PanelHeight() const { return 35 * players + 153; }
  int ContentHeight() const { return std::max(PanelHeight(), BoardSide()); }
  // The fitted main window, decorations included, and its client area.
  int OuterWidth() const { return BoardSide() + 300; }
  int OuterHeight() const { return ContentHeight() + 112; }
  int ClientWidth() const { return OuterWidth() - 2 * FrameWidth; }
  int ClientHeight() const { return OuterHeight() - 2 * FrameWidth - CaptionHeight - MenuBandHeight; }
  // The program's X window: the menu band and the client area; the desktop draws the rest.
  int WindowWidth() const { return ClientWidth(); }
  int WindowHeight() const { return ClientHeight() + MenuBandHeight; }

  // The taller child's top is at 30; the other is centred against it.
  int ChildTop(int height) const { return 30 + (ContentHeight() - height) / 2; }
  Box PanelBox() const {
    const int top = ChildTop(PanelHeight());
    return {20, top, 238, top + PanelHeight()};
  }
  Box BoardBox() const {
    const int top = ChildTop(BoardSide());
    return {268, top, 268 + BoardSide(), top + BoardSide()};
  }

  Point FromClient(int x, int y) const { return {x, y + MenuBandHeight}; }
  Point FromPanel(int x, int y) const { return FromClient(PanelBox().left + x, PanelBox().top + y); }
  Point FromBoard(int x, int y) const { return FromClient(BoardBox().left + x, BoardBox().top + y); }

  Point CellOrigin(int column, int row) const { return FromBoard(column * TileSize, row * TileSize); }
  Point CellCentre(int column, int row) const {
    const Point origin = CellOrigin(column, row);
    return {origin.x + TileSize / 2, origin.y + TileSize / 2};
  }
  // The first of the digits: three for the clock, two for a player's pairs and lapses.
  Point ClockDigits() const { return FromPanel(47, 35 * players + 100); }
  Point PairsDigits(int player) const { return FromPanel(117, 45 + 35 * player); }
  Point LapsesDigits(int player) const { return FromPanel(174, 45 + 35 * player); }
  // Inside the two sunken outlines of a player's name cell.
  Rect NameArea(int player) const {
    const Point p = FromPanel(12, 47 + 35 * player);
    return {p.x, p.y, 81, 21};
  }
  Rect PassButton() const {
    const Point p = FromPanel(140, 35 * players + 95);
    return {p.x, p.y, 58, 28};
  }
  Rect PanelArea() const {
    const Point p = FromPanel(0, 0);
    return {p.x, p.y, 219, PanelHeight() + 1};
  }
  Rect BoardArea() const {
    const Point p = FromBoard(0, 0);
    return {p.x, p.y, BoardSide() + 1, BoardSide() + 1};
  }
};

}  // namespace e2e::game
