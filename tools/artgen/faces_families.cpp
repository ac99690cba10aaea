// Arrows, diamonds, dice and smiling faces: each family is one drawing with one thing changed.
#include <array>

#include "faces.h"
#include "tile.h"

namespace artgen {
namespace {

// The arrow is defined once, pointing up and symmetric about x = 21.5, then turned clockwise. The
// stripe must be turned by the same angle about the same centre, or it would leave the shaft.
void DrawArrow(Canvas& tile, double degrees) {
  const Shape up = Polygon({{21.5, 5.5}, {37, 21}, {28, 21}, {28, 37}, {15, 37}, {15, 21}, {6, 21}});
  const Shape arrow = Rotated(up, kMiddle, degrees);
  DropShadow(tile, arrow);
  tile.Draw(arrow, Red);
  // A light stripe down the shaft gives the flat shape a little body.
  tile.Fill(Rotated(Box(17, 22, 19, 35), kMiddle, degrees), White);
}

void DrawDiamond(Canvas& tile, double halfWidth, double halfHeight) {
  const Shape diamond = Polygon({{kMiddle.x, kMiddle.y - halfHeight},
                                 {kMiddle.x + halfWidth, kMiddle.y},
                                 {kMiddle.x, kMiddle.y + halfHeight},
                                 {kMiddle.x - halfWidth, kMiddle.y}});
  DropShadow(tile, diamond);
  tile.Draw(diamond, Red);
  // The lower right facets a shade darker, as if cut.
  tile.Fill(diamond & Polygon({{kMiddle.x, kMiddle.y}, {kMiddle.x + halfWidth, kMiddle.y},
                               {kMiddle.x, kMiddle.y + halfHeight}}),
            DarkRed);
  // The shine runs along the upper left side and scales with the diamond: a half width of 13
  // starts it 7.15 left of the middle, one of 8.5 only 4.675.
  tile.Fill(Capsule({kMiddle.x - halfWidth * 0.55, kMiddle.y - 1},
                    {kMiddle.x - 1, kMiddle.y - halfHeight * 0.55}, 0.6),
            White);
}

// Pip positions on a 3 x 3 grid, numbered 0..8 row by row.
void DrawDie(Canvas& tile, std::initializer_list<int> pips) {
  // Two crossed boxes leave the four corners open, and circles of radius 2 fill them to make a
  // rounded square.
  const Shape body = Box(9, 7, 34, 36) | Box(7, 9, 36, 34) | Circle({9, 9}, 2) |
                     Circle({34, 9}, 2) | Circle({9, 34}, 2) | Circle({34, 34}, 2);
  DropShadow(tile, body);
  tile.Draw(body, White);
  // Shade the lower and right sides so the cube reads as a cube.
  tile.Fill(body & (Box(7, 33, 37, 37) | Box(34, 7, 37, 37)), LightGrey);
  const double step = 8.5;
  for (int p : pips) {
    // The remainder gives the column and the quotient the row, both shifted to -1..1. Pip 2 lands
    // at (+8.5, -8.5) from the middle, the upper right; pip 4 lands exactly on it.
    const Pt c = {kMiddle.x + (p % 3 - 1) * step, kMiddle.y + (p / 3 - 1) * step};
    tile.Fill(Circle(c, 2.9), Black);
  }
}

enum class Eyes { Open, Wink, Closed };

void DrawSmiley(Canvas& tile, Eyes eyes) {
  const Shape head = Circle(kMiddle, 15.8);
  DropShadow(tile, head);
  tile.Draw(head, Red);
  tile.Fill(Capsule({13, 14}, {15, 11.5}, 1.2), White);  // shine
  // Angles run clockwise from the top, so 118 to 242 is centred on 180, the bottom of the circle,
  // and gives a smile.
  tile.Fill(Polyline(ArcPoints({21.5, 21.5}, 10, 9.5, 118, 242, 16), 1.3), Black);
  const Pt left = {16, 16.5}, right = {27, 16.5};
  auto open = [&](Pt at) { tile.Fill(Ellipse(at, 2.2, 3.4), Black); };
  auto closed = [&](Pt at) {
    // Here the arc is centred on 0, the top, so a closed eye is an upward arch.
    tile.Fill(Polyline(ArcPoints({at.x, at.y + 2}, 3.2, 3.2, -70, 70, 8), 0.9), Black);
  };
  switch (eyes) {
    case Eyes::Open:
      open(left), open(right);
      break;
    case Eyes::Wink:
      // The winking eye is a flat line from x = 24 to 30, centred on the same x = 27 as the open
      // one.
      open(left), tile.Fill(Capsule({24, 17}, {30, 17}, 1.0), Black);
      break;
    case Eyes::Closed:
      closed(left), closed(right);
      break;
  }
}

}  // namespace

void ArrowUp(Canvas& t) { DrawArrow(t, 0); }
void ArrowRight(Canvas& t) { DrawArrow(t, 90); }
void ArrowDown(Canvas& t) { DrawArrow(t, 180); }
void ArrowLeft(Canvas& t) { DrawArrow(t, 270); }

void DiamondLarge(Canvas& t) { DrawDiamond(t, 13, 16.5); }
void DiamondSmall(Canvas& t) { DrawDiamond(t, 8.5, 11); }

void Die1(Canvas& t) { DrawDie(t, {4}); }
void Die2(Canvas& t) { DrawDie(t, {2, 6}); }
void Die3(Canvas& t) { DrawDie(t, {2, 4, 6}); }
void Die4(Canvas& t) { DrawDie(t, {0, 2, 6, 8}); }
void Die5(Canvas& t) { DrawDie(t, {0, 2, 4, 6, 8}); }
// Pips 0, 3, 6 and 2, 5, 8 fill the left and right columns.
void Die6(Canvas& t) { DrawDie(t, {0, 2, 3, 5, 6, 8}); }

void SmileyOpenEyes(Canvas& t) { DrawSmiley(t, Eyes::Open); }
void SmileyWink(Canvas& t) { DrawSmiley(t, Eyes::Wink); }
void SmileyClosedEyes(Canvas& t) { DrawSmiley(t, Eyes::Closed); }

}  // namespace artgen
