// Houses, globes, hourglasses and cups (each a family that differs in one detail), and the two
// flying machines.
#include "faces.h"
#include "tile.h"

namespace artgen {
namespace {

void DrawHouse(Canvas& t, bool doorOnLeft) {
  // Only the chimney, door and window change sides; walls and roof stay put. Mirroring parts
  // rather than the whole picture keeps the shadow at the lower right in both versions.
  auto place = [&](Shape s) { return doorOnLeft ? s : Mirrored(std::move(s), kMiddle.x); };
  const Shape walls = Box(8, 19, 36, 37);
  const Shape roof = Polygon({{4, 20}, {21.5, 5}, {39, 20}});
  const Shape chimney = place(Box(28, 6, 32, 15));
  DropShadow(t, walls | roof | chimney);
  // The chimney must come before the roof, which hides its foot. The roof's slope passes y = 14 at
  // x = 32, and the chimney reaches down to 15.
  t.Draw(chimney, DarkRed);
  t.Draw(walls, White);
  t.Draw(roof, Red);
  t.Fill(roof & Box(0, 17, 50, 18), DarkRed);
  t.Draw(place(Box(12, 24, 19, 37)), DarkYellow);  // door
  t.Fill(place(Circle({17.2, 31}, 0.8)), Yellow);
  t.Draw(place(Box(24, 23, 32, 30)), Cyan);  // window
  // The bars cross at (28, 26.5), the middle of the window.
  t.Fill(place(Box(27.5, 23, 28.5, 30) | Box(24, 26, 32, 27)), Black);
  // The grass covers the row just below the house, where the walls and door left their black lower
  // edge.
  t.Fill(Box(4, 37, 40, 38), Green);
}

// A blue globe on a stand with its land masses; `land` is drawn in globe coordinates around
// (21.5, 19), radius 13.
void DrawGlobe(Canvas& t, const Shape& land) {
  const Pt c = {21.5, 19};
  const Shape sea = Circle(c, 13.6);
  const Shape stand = Polygon({{17, 35}, {26, 35}, {29, 38}, {14, 38}}) | Box(20.5, 32, 22.5, 35);
  DropShadow(t, sea | stand);
  t.Draw(stand, DarkYellow);
  // The sector only limits the angle, as its radius of 17 exceeds the ring's 16. The arm runs
  // clockwise from 160 to 340 degrees, from the bottom up the left side.
  t.Fill(Ring({21.5, 19}, 16, 14.4) & Sector(c, 17, 160, 340), DarkGrey);  // meridian arm
  t.Draw(sea, Blue);
  t.Fill(sea & land, Green);
  // What the copy shifted down and right fails to cover is a thin strip along the upper and left
  // coasts. It must follow the green, which would otherwise paint over it.
  t.Fill(sea & (land - Translated(land, 1, 1)), DarkGreen);
  t.Fill(Polyline(ArcPoints({17, 14}, 6, 6, 290, 350, 6), 0.7), Cyan);
}

void DrawHourglass(Canvas& t, bool sandAbove) {
  const Shape glass = Polygon({{11, 8}, {32, 8}, {32, 10}, {23, 21.5}, {32, 33}, {32, 35}, {11, 35}, {11, 33},
                               {20, 21.5}, {11, 10}});
  const Shape frame = Box(7, 4, 36, 8) | Box(7, 35, 36, 39);
  DropShadow(t, glass | frame);
  t.Fill(Box(8.5, 8, 10.5, 35) | Box(32.5, 8, 34.5, 35), DarkYellow);
  t.Draw(glass, Cyan);
  if (sandAbove) {
    // Sand still above: the upper bulb is filled from y = 11 to the neck at 21.5, with a thin
    // stream falling to a small heap.
    t.Fill(glass & Box(0, 11, 50, 21.5), Yellow);
    t.Fill(Box(21, 21.5, 22, 34), Yellow);
    t.Fill(glass & Polygon({{17, 35}, {21.5, 31.5}, {26, 35}}), Yellow);
  } else {
    t.Fill(glass & Polygon({{21.5, 18}, {19, 21}, {24, 21}}), Yellow);
    // The heap is drawn wider than the glass and trimmed to it: at y = 31 the heap starts at x =
    // 11, but the glass only at about 12.6.
    t.Fill(glass & Polygon({{11, 35}, {11, 31}, {21.5, 25}, {32, 31}, {32, 35}}), Yellow);
  }
  t.Fill(Box(13, 9, 14, 12), White);
  // The end plates come after the glass, so their edges close it off at top and bottom.
  t.Draw(frame, DarkYellow);
  t.Fill(Box(8, 5, 35, 6) | Box(8, 36, 35, 37), Yellow);
}

// A white cup of coffee on its saucer with `wisps` curls of steam rising from it.
void DrawCoffee(Canvas& t, int wisps) {
  const Shape cup = Polygon({{8, 19}, {31, 19}, {29, 32}, {10, 32}}) | Ellipse({19.5, 31}, 9.5, 3);
  const Shape handle = Ring({31, 24}, 5.2, 2.6);
  const Shape saucer = Ellipse({20.5, 34.5}, 16, 3.2);
  DropShadow(t, cup | handle | saucer);
  t.Draw(saucer, White);
  t.Fill(saucer & Box(0, 35.5, 50, 50), LightGrey);
  // The cup's area is cut from the ring, leaving only the part of the handle that stands out at
  // the right.
  t.Draw(handle - cup, White);
  t.Draw(cup, White);
  t.Draw(Ellipse({19.5, 19.5}, 11.5, 2.4), DarkYellow);
  t.Fill(Box(11, 22, 13, 29), LightGrey);
  // Row wisps - 1 holds the x positions for that many curls, centred on the cup's 19.5; the zeros
  // are padding and are not read. Two wisps use 15.5 and 23.5. A count above 3 would read past the
  // table, so a fourth curl needs a new row and column.
  const double xs[3][3] = {{19.5, 0, 0}, {15.5, 23.5, 0}, {12.5, 19.5, 26.5}};
  for (int i = 0; i < wisps; ++i) {
    const double x = xs[wisps - 1][i];
    // The curve starts and ends at the same x and is pulled 3.5 left, then 3.5 right, which gives
    // an S. Fill adds no black edge, so the steam stays light.
    t.Fill(Polyline(Bezier({x, 16}, {x - 3.5, 12}, {x + 3.5, 9}, {x, 4}, 12), 0.8), DarkGrey);
  }
}

}  // namespace

void HouseDoorLeft(Canvas& t) { DrawHouse(t, true); }
void HouseDoorRight(Canvas& t) { DrawHouse(t, false); }

// Land may run past the globe, since DrawGlobe trims it to the sea: the corner (11, 8) is about
// 15.2 from the centre, beyond the radius of 13.6.
void GlobeAmericas(Canvas& t) {
  DrawGlobe(t, Polygon({{11, 8}, {20, 6}, {23, 10}, {19, 15}, {17, 19}, {14, 17}, {10, 14}}) |
                   Polygon({{18, 20}, {25, 21}, {27, 25}, {22, 33}, {20, 33}, {19, 25}}));
}

void GlobeEurope(Canvas& t) {
  DrawGlobe(t, Polygon({{14, 8}, {22, 6}, {27, 9}, {24, 12}, {18, 13}, {15, 12}}) |
                   Polygon({{13, 15}, {25, 14}, {30, 19}, {26, 26}, {22, 32}, {19, 31}, {17, 23}, {12, 20}}) |
                   Circle({31.5, 27}, 1.6));
}

void GlobeAsia(Canvas& t) {
  DrawGlobe(t, Polygon({{9, 10}, {20, 6}, {32, 9}, {34, 16}, {27, 18}, {24, 22}, {19, 18}, {12, 17}}) |
                   Polygon({{21, 26}, {30, 25}, {32, 30}, {25, 31}}) | Circle({30, 20}, 1.5));
}

void HourglassFull(Canvas& t) { DrawHourglass(t, true); }
void HourglassEmpty(Canvas& t) { DrawHourglass(t, false); }

void CoffeeOneWisp(Canvas& t) { DrawCoffee(t, 1); }
void CoffeeTwoWisps(Canvas& t) { DrawCoffee(t, 2); }
void CoffeeThreeWisps(Canvas& t) { DrawCoffee(t, 3); }

void Airplane(Canvas& t) {
  const Shape body = Capsule({21.5, 6}, {21.5, 33}, 3);
  const Shape wings = Polygon({{4, 24}, {19, 14}, {24, 14}, {39, 24}, {39, 27}, {24, 22}, {19, 22}, {4, 27}});
  const Shape tail = Polygon({{14, 38}, {21.5, 32}, {29, 38}, {29, 39.5}, {14, 39.5}});
  // The plane is laid out nose up and turned as a whole for the shadow. Each part is then turned
  // by the same 45 degrees when painted, so the parts still fit together.
  const Shape plane = Rotated(body | wings | tail, kMiddle, 45);
  DropShadow(t, plane, 3);
  t.Draw(Rotated(wings, kMiddle, 45), White);
  t.Draw(Rotated(tail, kMiddle, 45), White);
  // The stripe is cut from the wings before turning, so it runs straight across them in the
  // upright layout.
  t.Fill(Rotated((wings | tail) & Box(0, 24.5, 50, 26) , kMiddle, 45), Red);
  // The body follows wings and tail to cover their roots.
  t.Draw(Rotated(body, kMiddle, 45), White);
  t.Fill(Rotated(Ellipse({21.5, 10}, 1.6, 2.6), kMiddle, 45), Blue);
  t.Fill(Rotated(Box(21, 14, 22, 30), kMiddle, 45), Red);
}

void Starship(Canvas& t) {
  const Shape hull = Polygon({{21.5, 3.5}, {26, 10}, {27.5, 18}, {27.5, 30}, {15.5, 30}, {15.5, 18}, {17, 10}});
  const Shape fins = Polygon({{15.5, 20}, {8, 29}, {8, 34}, {15.5, 30}}) |
                     Polygon({{27.5, 20}, {35, 29}, {35, 34}, {27.5, 30}});
  const Shape flame = Polygon({{16.5, 31}, {26.5, 31}, {24.5, 36}, {21.5, 40}, {18.5, 36}});
  // The flame is left out here, so it casts no shadow.
  DropShadow(t, hull | fins);
  t.Draw(flame, Yellow);
  t.Fill(Polygon({{19, 31}, {24, 31}, {21.5, 36}}), Red);
  t.Draw(fins, Red);
  t.Draw(hull, White);
  t.Fill(hull & Box(23.5, 0, 50, 50), LightGrey);
  // The red nose follows the grey shading, which would otherwise cover its right side.
  t.Fill(hull & Box(0, 3, 50, 9.5), Red);
  t.Draw(Circle({21.5, 16}, 3.2), Blue);
  t.Fill(Circle({20.5, 15}, 1), Cyan);
  t.Draw(Box(20.5, 24, 22.5, 30), Red);
  for (Pt s : {Pt{7, 8}, Pt{34, 13}, Pt{9, 19}, Pt{36, 5}}) t.Fill(Polygon(StarPoints(s, 2.2, 0.6, 4, 0)), Yellow);
}

}  // namespace artgen
