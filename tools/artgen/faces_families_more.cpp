// Pointing hands, shirts and clocks: pairs that differ in one telling detail.
#include "faces.h"
#include "tile.h"

namespace artgen {
namespace {

// A white-gloved hand pointing right; the left-pointing one is its mirror image.
void DrawHand(Canvas& tile, bool pointsLeft) {
  // Parts are mirrored one by one, before painting. Mirroring the finished picture would also
  // throw the shadow to the lower left. Every part has to go through here, or it would stay on the
  // wrong side.
  auto place = [&](Shape s) { return pointsLeft ? Mirrored(std::move(s), kMiddle.x) : s; };
  const Shape cuff = Box(5, 15, 10.5, 33);
  const Shape palm = Box(10, 16, 24, 33) | Circle({23, 29}, 4);
  const Shape finger = Capsule({21, 18.5}, {34, 18.5}, 2.6);
  const Shape thumb = Capsule({13.5, 15}, {22, 12.5}, 2.4);
  DropShadow(tile, place(cuff | palm | finger | thumb));
  tile.Draw(place(cuff), Blue);
  tile.Draw(place(palm), White);
  // The three curled fingers lie over the palm, each with its own edge to separate it from the
  // next. They end near x = 28, well short of the pointing finger, which reaches about 36.6.
  for (double y : {23.5, 27.5, 31.5})
    tile.Draw(place(Capsule({18, y}, {26.5, y}, 1.7)), White);
  tile.Draw(place(finger), White);
  tile.Draw(place(thumb), White);
  tile.Fill(place(Box(6, 16, 7, 32)), Cyan);  // cuff highlight
}

void DrawShirt(Canvas& tile, bool longSleeves) {
  const Shape body = Polygon({{16, 8}, {11, 10}, {11, 37}, {32, 37}, {32, 10}, {27, 8}});
  const Shape sleeves =
      longSleeves
          ? Polygon({{11, 10}, {6.5, 14}, {5, 35}, {10, 35}, {11.5, 19}}) |
                Polygon({{32, 10}, {36.5, 14}, {38, 35}, {33, 35}, {31.5, 19}})
          : Polygon({{11, 10}, {5, 17}, {8.5, 23}, {11.5, 20}}) |
                Polygon({{32, 10}, {38, 17}, {34.5, 23}, {31.5, 20}});
  DropShadow(tile, body | sleeves);
  tile.Draw(sleeves, Green);
  // The body comes after the sleeves to cover their inner ends, and its edge draws the seams.
  tile.Draw(body, Green);
  // The collar and the button placket.
  tile.Draw(Polygon({{16, 8}, {21.5, 15}, {19, 17}, {14.5, 10}}), White);
  // The second collar half mirrors the first about x = 21.5: each pair of x values adds up to 43.
  tile.Draw(Polygon({{27, 8}, {21.5, 15}, {24, 17}, {28.5, 10}}), White);
  tile.Fill(Box(21, 16, 22, 37), DarkGreen);
  for (double y : {20.5, 26.5, 32.5}) tile.Fill(Circle({23.5, y}, 1.0), White);
  if (longSleeves) {
    tile.Fill(Box(5, 32, 10.5, 35), White);
    tile.Fill(Box(32.5, 32, 38, 35), White);
  }
}

// An alarm clock: bells on top, hands set to the given hour (minute hand on twelve).
void DrawClock(Canvas& tile, int hour) {
  const Pt c = {21.5, 23};
  const Shape bells = Sector({11, 10}, 6, 270, 90) | Sector({32, 10}, 6, 270, 90);
  const Shape legs = Capsule({12, 34}, {9, 38}, 1.5) | Capsule({31, 34}, {34, 38}, 1.5);
  DropShadow(tile, Circle(c, 14) | bells);
  // Intersecting with a circle picks out one bell, so that each can tilt about its own centre. The
  // bell centre is 10.5 across and 13 up from the clock's, an angle of about 39 degrees, so a tilt
  // of 40 turns its flat side towards the case.
  tile.Draw(Rotated(bells & Circle({11, 10}, 6), {11, 10}, -40) |
                Rotated(bells & Circle({32, 10}, 6), {32, 10}, 40),
            Yellow);
  tile.Fill(legs, Black);
  tile.Draw(Circle(c, 14), Red);
  tile.Draw(Circle(c, 11), White);
  // Dots stand 30 degrees apart, with larger ones at every third hour.
  for (int h = 0; h < 12; ++h) tile.Fill(Circle(Around(c, 9, h * 30), h % 3 ? 0.5 : 0.9), Black);
  tile.Fill(Capsule(c, {c.x, c.y - 8.5}, 0.8), Black);
  // Hour 3 gives 90 degrees, pointing right, and hour 9 gives 270. The red hub is painted last to
  // cover where the hands meet.
  tile.Fill(Capsule(c, Around(c, 6.5, hour * 30), 1.3), Black);
  tile.Fill(Circle(c, 1.6), Red);
}

}  // namespace

void HandPointingLeft(Canvas& t) { DrawHand(t, true); }
void HandPointingRight(Canvas& t) { DrawHand(t, false); }

void ShirtShortSleeves(Canvas& t) { DrawShirt(t, false); }
void ShirtLongSleeves(Canvas& t) { DrawShirt(t, true); }

void ClockThree(Canvas& t) { DrawClock(t, 3); }
void ClockNine(Canvas& t) { DrawClock(t, 9); }

}  // namespace artgen
