// Sky, fruit, animals and plants.
#include "faces.h"
#include "tile.h"

namespace artgen {
namespace {

// The lobe centres are 1.9 r apart, a little under two radii, so the lobes overlap in the middle,
// and the triangle takes over just below their centres. With size 15 and c.y 22, r is 7.8, the
// lobes reach up to y 8.95 and the point lies at y 37.
Shape HeartShape(Pt c, double size) {
  const double r = size * 0.52;
  return Circle({c.x - r * 0.95, c.y - size * 0.35}, r) | Circle({c.x + r * 0.95, c.y - size * 0.35}, r) |
         Polygon({{c.x - size * 0.98, c.y - size * 0.15}, {c.x + size * 0.98, c.y - size * 0.15},
                  {c.x, c.y + size}});
}

}  // namespace

void Star(Canvas& t) {
  const Pt c = {21.5, 22.5};
  // Kept as a list because the shading loop pairs each tip with the notch after it. That loop
  // steps by two and reads i + 1, so the list must start with a tip, alternate, and have an even
  // length.
  const auto points = StarPoints(c, 17, 7, 5, 0);
  const Shape star = Polygon(points);
  DropShadow(t, star);
  t.Draw(star, Yellow);
  // Each arm is cut along its ridge, the clockwise half in shade.
  for (std::size_t i = 0; i < points.size(); i += 2)
    t.Fill(Polygon({c, points[i], points[i + 1]}), DarkYellow);
}

void Heart(Canvas& t) {
  const Shape heart = HeartShape({21.5, 22}, 15);
  DropShadow(t, heart);
  t.Draw(heart, Red);
  t.Fill(Capsule({12, 14}, {14, 11.5}, 1.3), White);
}

void Moon(Canvas& t) {
  const Shape moon = Circle({20, 21.5}, 15.6) - Circle({27.5, 17}, 13);
  DropShadow(t, moon);
  // Silver rather than gold, so it is never taken for the banana.
  t.Draw(moon, White);
  // The cutting disc is 1 smaller in radius and its centre lies about 2.1 up and to the right.
  // What is left is about 3.1 wide at the lower left and runs out towards the upper right.
  t.Fill(moon - Circle({21.5, 20}, 14.6), LightGrey);  // the rim turned from the light
  t.Fill(Circle({11, 20}, 1.6) | Circle({14, 28}, 1.2) | Circle({19.5, 33}, 1.0), DarkGrey);  // craters
  // The lower arm of this star crosses the crescent, so it has to come after the moon.
  t.Draw(Polygon(StarPoints({31, 28}, 5, 2, 4, 0)), Yellow);
  t.Draw(Polygon(StarPoints({34, 9}, 3.5, 1.4, 4, 0)), Yellow);
}

void Sun(Canvas& t) {
  const Pt c = kMiddle;
  Shape rays = Nothing();
  for (int i = 0; i < 12; ++i) {
    const double a = i * 30.0;
    // A ray spans 22 of its 30 degrees, which leaves gaps of 8, and even rays reach 17.5 against
    // 15 for odd ones. The bases lie at radius 10 so that the disc of radius 10.6, drawn later,
    // hides them.
    rays = rays | Polygon({Around(c, 10, a - 11), Around(c, i % 2 ? 15 : 17.5, a), Around(c, 10, a + 11)});
  }
  DropShadow(t, rays | Circle(c, 10.6));
  t.Draw(rays, Red);
  t.Draw(Circle(c, 10.6), Yellow);
  t.Fill(Circle({18, 18}, 2) , White);
  // Angles count from straight up, so 120 to 240 passes through the bottom and the arc makes a
  // smile.
  t.Fill(Polyline(ArcPoints(c, 6, 5.5, 120, 240, 10), 0.8), DarkYellow);
}

void Apple(Canvas& t) {
  const Shape apple = Circle({16, 24}, 11) | Circle({27, 24}, 11) | Circle({21.5, 29}, 8.5);
  DropShadow(t, apple);
  // Drawn before the fruit so that its rounded foot tucks in behind. The dent cut out of the fruit
  // reaches down to y 15, just where the stalk begins.
  t.Draw(Capsule({21.5, 15}, {23, 7}, 1.2), DarkYellow);
  t.Draw(apple - Circle({21.5, 10.5}, 4.5), Red);
  t.Draw(Rotated(Ellipse({28.5, 10}, 5.5, 2.6), {28.5, 10}, -25), Green);
  t.Fill(Capsule({11.5, 24}, {13, 19}, 1.5), White);
}

void Banana(Canvas& t) {
  // The outer curve runs from the stalk to the tip and the inner one comes back, so the second
  // must start where the first ends, at (37, 26).
  std::vector<Pt> outline = Bezier({8, 10}, {8, 32}, {26, 38}, {37, 26}, 20);
  Append(outline, Bezier({37, 26}, {28, 30}, {15, 28}, {12, 9}, 20));
  const Shape banana = Polygon(outline);
  DropShadow(t, banana);
  t.Draw(banana, Yellow);
  t.Fill(Polyline(Bezier({12, 13}, {13, 27}, {22, 32}, {33, 28}, 16), 0.6), DarkYellow);
  t.Draw(Capsule({8.5, 10}, {11.5, 6}, 1.6), DarkYellow);
  t.Fill(Circle({36.5, 26.5}, 1.3), Black);
}

void Grapes(Canvas& t) {
  const double r = 4.3;
  const Pt berries[] = {{14, 14}, {22, 14}, {30, 14}, {10, 21.5}, {18, 21.5}, {26, 21.5}, {34, 21.5},
                        {14, 29}, {22, 29}, {30, 29}, {18, 36}, {26, 36}};
  Shape all = Nothing();
  // The half-pixel shift centres the rows under the stalk: 14, 22, 30 become 13.5, 21.5, 29.5. The
  // drawing loop repeats it, and the two must agree or the shadow no longer fits the berries.
  for (Pt b : berries) all = all | Circle({b.x - 0.5, b.y}, r);
  DropShadow(t, all);
  t.Draw(Capsule({21.5, 10}, {23, 5}, 1.1), DarkYellow);
  t.Draw(Rotated(Ellipse({29, 8}, 5.5, 2.5), {29, 8}, -15), Green);
  // Berries in a row are 8 apart with a radius of 4.3, so neighbours overlap by 0.6 and the order
  // of the list decides which lies in front.
  for (Pt b : berries) {
    t.Draw(Circle({b.x - 0.5, b.y}, r), DarkMagenta);
    t.Fill(Circle({b.x - 2, b.y - 1.5}, 0.9), Magenta);
  }
}

void Cherries(Canvas& t) {
  const Pt left = {13, 29}, right = {29, 29};
  DropShadow(t, Circle(left, 7.2) | Circle(right, 7.2));
  // The stalks start at y 23, below the tops of the cherries at 21.8, so the fruit painted later
  // covers their ends.
  t.Fill(Polyline(Bezier({13, 23}, {14, 14}, {20, 9}, {26, 6}, 12), 1.0), DarkGreen);
  t.Fill(Polyline(Bezier({29, 23}, {27, 15}, {26, 10}, {26, 6}, 12), 1.0), DarkGreen);
  t.Draw(Rotated(Ellipse({31, 8}, 6, 2.8), {31, 8}, 20), Green);
  for (Pt c : {left, right}) {
    t.Draw(Circle(c, 7.2), Red);
    t.Fill(Polyline(ArcPoints(c, 4, 4, 280, 340, 6), 0.8), White);
  }
}

void Mushroom(Canvas& t) {
  // The sector from 270 to 90 is the upper half of the disc. The flat ellipse rounds its lower
  // edge down to y 25.5, which hides the top of the stem at 24.
  const Shape cap = Sector({21.5, 22}, 16, 270, 90) | Ellipse({21.5, 22}, 16, 3.5);
  const Shape stem = Polygon({{16, 24}, {27, 24}, {29, 37}, {14, 37}});
  DropShadow(t, cap | stem);
  t.Draw(stem, White);
  t.Fill(Box(14, 34, 30, 37) & stem, LightGrey);
  t.Draw(cap, Red);
  for (Pt s : {Pt{13, 17}, Pt{21.5, 11.5}, Pt{29.5, 16}, Pt{20, 19.5}, Pt{8.5, 22.5}, Pt{34.5, 22}})
    t.Draw(Circle(s, 2.4), White);
}

void Fish(Canvas& t) {
  const Shape body = Ellipse({19, 21.5}, 13.5, 9.6);
  const Shape tail = Polygon({{29, 21.5}, {38, 12}, {36, 21.5}, {38, 31}});
  const Shape fin = Polygon({{13, 13}, {19, 6}, {25, 13}});
  DropShadow(t, body | tail | fin);
  // Tail and fin go first so that the body covers their roots; the tail starts at x 29 while the
  // body reaches 32.5.
  t.Draw(tail, Blue);
  t.Draw(fin, Blue);
  t.Draw(body, Cyan);
  t.Fill(body & Box(0, 25, 50, 50), DarkCyan);
  t.Fill(Polyline(ArcPoints({12, 21.5}, 5, 7, 30, 150, 8), 0.6), Black);  // gill
  t.Draw(Circle({9.5, 18.5}, 2.2), White);
  t.Fill(Circle({9, 18.5}, 1.0), Black);
  for (double x : {18.0, 23.0})
    t.Fill(Polyline(ArcPoints({x, 21.5}, 3, 4, 20, 160, 6), 0.5), Blue);
}

void Butterfly(Canvas& t) {
  const Shape upper = Rotated(Ellipse({12.5, 15}, 8.5, 7.5), {12.5, 15}, -20);
  const Shape lower = Rotated(Ellipse({14, 28}, 6.5, 6), {14, 28}, 20);
  const Shape wings = upper | lower | Mirrored(upper | lower, kMiddle.x);
  DropShadow(t, wings);
  // Lower wings come before upper ones so that the upper pair overlaps them, and the black body
  // goes on last to cover the middle.
  t.Draw(Mirrored(lower, kMiddle.x), Magenta);
  t.Draw(lower, Magenta);
  t.Draw(Mirrored(upper, kMiddle.x), Magenta);
  t.Draw(upper, Magenta);
  for (Shape spot : {Circle({11, 14}, 3), Circle({14, 28.5}, 2.2)}) {
    t.Draw(spot, Yellow);
    t.Draw(Mirrored(spot, kMiddle.x), Yellow);
  }
  t.Draw(Ellipse(kMiddle, 2.2, 11), Black);
  t.Fill(Polyline({{20.5, 11}, {18, 7}, {16, 6}}, 0.5) | Polyline({{22.5, 11}, {25, 7}, {27, 6}}, 0.5), Black);
}

void Duck(Canvas& t) {
  std::vector<Pt> outline = {{6, 27}};
  // The curve is the belly, then come the tail tip and the back. Polygon closes the outline with
  // the edge from (20, 23) to (6, 27).
  Append(outline, Bezier({6, 27}, {6, 38}, {34, 39}, {37, 28}, 16));
  Append(outline, {{38.5, 17}, {31, 23}, {20, 23}});
  const Shape body = Polygon(outline);
  const Shape head = Circle({14.5, 14.5}, 7.8);
  const Shape beak = Polygon({{8, 13.5}, {3.5, 17}, {9, 19.5}});
  const Shape wing = Polygon(Bezier({17, 27}, {21, 36}, {31, 35}, {33, 26}, 12));
  DropShadow(t, body | head);
  t.Draw(body, Yellow);
  t.Draw(head, Yellow);
  t.Fill(body & head & Box(0, 20, 50, 50), Yellow);  // no crease where neck meets body
  t.Draw(wing, Yellow);
  t.Fill(Polyline(Bezier({20, 29}, {23, 33}, {28, 33}, {30, 28}, 8), 0.5), DarkYellow);
  t.Draw(beak, Red);
  t.Fill(Circle({13.5, 12.5}, 1.4), Black);
}

void Cat(Canvas& t) {
  const Shape ears = Polygon({{7, 4.5}, {17, 12}, {9, 18}}) | Polygon({{36, 4.5}, {26, 12}, {34, 18}});
  const Shape head = Ellipse({21.5, 23}, 15, 13);
  DropShadow(t, ears | head);
  // Both base corners of each ear lie inside the head's ellipse, so drawing the head later hides
  // them and the ears seem to grow from behind it.
  t.Draw(ears, DarkGrey);
  t.Fill(Polygon({{9, 8}, {14, 12.5}, {10, 15.5}}) | Polygon({{34, 8}, {29, 12.5}, {33, 15.5}}), Magenta);
  t.Draw(head, DarkGrey);
  t.Fill(Ellipse({21.5, 29}, 8, 6), LightGrey);
  for (double x : {15.0, 28.0}) {
    t.Draw(Ellipse({x, 20}, 3.2, 2.8), Green);
    t.Fill(Ellipse({x, 20}, 0.8, 2.6), Black);
  }
  t.Draw(Polygon({{19.5, 25}, {23.5, 25}, {21.5, 27.5}}), Magenta);
  t.Fill(Polyline({{21.5, 27.5}, {21.5, 30}, {18.5, 31.5}}, 0.5) | Polyline({{21.5, 30}, {24.5, 31.5}}, 0.5), Black);
  // The whiskers fan out because dy counts more at the outer end: for -1.5 a whisker runs from y
  // 24.75 outside to 27.25 inside, for 1.5 from 29.25 to 28.75.
  for (double dy : {-1.5, 1.5}) {
    t.Fill(Capsule({4, 27 + dy * 1.5}, {13, 28 + dy * 0.5}, 0.45), Black);
    t.Fill(Capsule({39, 27 + dy * 1.5}, {30, 28 + dy * 0.5}, 0.45), Black);
  }
}

void Snail(Canvas& t) {
  const Shape body = Polygon({{5, 35}, {5, 30}, {10, 26}, {36, 31}, {38, 35}});
  const Shape shell = Circle({22.5, 21}, 11.5);
  DropShadow(t, body | shell);
  t.Fill(Capsule({8, 26}, {5, 16}, 0.6) | Capsule({10, 26}, {10, 16}, 0.6), Black);
  t.Fill(Circle({5, 16}, 1.4) | Circle({10, 16}, 1.4), Black);
  t.Draw(body, Green);
  t.Draw(shell, DarkYellow);
  // The end angle goes past 360 so that the inner arc keeps turning the same way, 250 degrees in
  // all from 270 to 520.
  t.Fill(Polyline(ArcPoints({22.5, 21}, 8, 8, 0, 270, 18), 1.1) | Polyline(ArcPoints({21, 22}, 4, 4, 270, 520, 14), 1.1),
         Yellow);
  t.Fill(Circle({7.5, 31}, 1.0), Black);
}

void FirTree(Canvas& t) {
  // The tiers are joined into one shape before drawing, so the outline follows the whole tree and
  // does not cut across it where they overlap.
  const Shape tiers = Polygon({{21.5, 4}, {30, 15}, {12, 15}}) | Polygon({{21.5, 9}, {33, 23}, {10, 23}}) |
                      Polygon({{21.5, 15}, {37, 32}, {6, 32}});
  const Shape trunk = Box(18, 31, 25, 38);
  DropShadow(t, tiers | trunk);
  t.Draw(trunk, DarkYellow);
  t.Draw(tiers, Green);
  t.Fill(tiers & Box(21.5, 0, 50, 50), DarkGreen);
  for (Pt b : {Pt{16, 20}, Pt{27, 27}, Pt{13, 29}, Pt{24, 14}})
    t.Draw(Circle(b, 1.8), Red);
  t.Draw(Polygon(StarPoints({21.5, 5}, 4, 1.8, 5, 0)), Yellow);
}

void Tulip(Canvas& t) {
  std::vector<Pt> cup = {{11, 6}, {16.5, 11}, {21.5, 4.5}, {26.5, 11}, {32, 6}};
  // Each curve begins where the list so far ends, and the last returns to (11, 6), the first point
  // of the petal tips.
  Append(cup, Bezier({32, 6}, {33, 18}, {29, 23}, {21.5, 23}, 10));
  Append(cup, Bezier({21.5, 23}, {14, 23}, {10, 18}, {11, 6}, 10));
  const Shape bloom = Polygon(cup);
  std::vector<Pt> left = Bezier({21, 37}, {12, 36}, {7, 28}, {7, 20}, 10);
  Append(left, Bezier({7, 20}, {13, 23}, {18, 28}, {21, 37}, 10));
  std::vector<Pt> right = Bezier({22, 37}, {31, 36}, {36, 30}, {37, 23}, 10);
  Append(right, Bezier({37, 23}, {31, 25}, {25, 29}, {22, 37}, 10));
  DropShadow(t, bloom | Polygon(left) | Polygon(right));
  // The stem starts at y 22, inside the bloom, whose base is at 23 and which is drawn later over
  // the join.
  t.Draw(Box(20.5, 22, 22.5, 38), Green);
  t.Draw(Polygon(left), Green);
  t.Draw(Polygon(right), Green);
  t.Draw(bloom, Red);
  // The middle petal in front, its edges catching the light.
  t.Draw(Polygon({{16.5, 11}, {21.5, 4.5}, {26.5, 11}, {25.5, 20}, {21.5, 22}, {17.5, 20}}), Red);
  t.Fill(Polygon({{25.5, 11}, {31, 7}, {31.5, 12}, {29.5, 20}, {25, 21}}), DarkRed);
  t.Fill(Capsule({14, 10}, {14.5, 16}, 0.8), White);
}

}  // namespace artgen
