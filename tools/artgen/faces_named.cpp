// Baseball, flags, the three characters, the presents and the trumpets.
#include "faces.h"
#include "tile.h"

namespace artgen {
void Baseball(Canvas& t) {
  const Shape ball = Circle(kMiddle, 15.6);
  DropShadow(t, ball);
  t.Draw(ball, White);
  // Cutting a circle shifted to the upper left out of the ball leaves a grey crescent at the lower
  // right.
  t.Fill((ball & Circle({25, 25}, 13)) - Circle({21, 20}, 14), LightGrey);
  for (double side : {-1.0, 1.0}) {
    // Each seam is part of a circle centred 22 to the side of the ball, mostly outside it. Only
    // the near arc, about 8.7 from the middle, falls on the ball and curves inwards.
    const Pt c = {kMiddle.x + side * 22, kMiddle.y};
    t.Fill(ball & Ring(c, 13.8, 12.8), Red);
    for (int i = -3; i <= 3; ++i) {
      // The left seam's circle faces the ball at 90 degrees and the right one's at 270. Seven
      // stitches spread from there in steps of 14, so the left seam has them from 48 to 132.
      const double a = (side < 0 ? 90 : 270) + i * 14;
      // Equal start and end angles reduce the arc to a single point, at radius 13.3, halfway
      // between the seam's 12.8 and 13.8.
      const auto p = ArcPoints(c, 13.3, 13.3, a, a, 1)[0];
      t.Fill(ball & Capsule({p.x - 1.5, p.y - 1}, {p.x + 1.5, p.y + 1}, 0.5), Red);
    }
  }
}

void BaseballBat(Canvas& t) {
  // The bat is laid out upright and then turned. The highlight and grip tape below use the same
  // upright coordinates, so they need the same turn; the ball is placed directly on the tile.
  const Shape bat = Rotated(Capsule({21.5, 5}, {21.5, 24}, 4.4) |
                                Polygon({{17.2, 18}, {25.8, 18}, {23, 34}, {20, 34}}) |
                                Ellipse({21.5, 37.5}, 3.6, 1.8),
                            kMiddle, -45);
  DropShadow(t, bat);
  t.Draw(bat, DarkYellow);
  t.Fill(Rotated(Capsule({19.5, 6}, {19.5, 22}, 0.8), kMiddle, -45), Yellow);
  t.Fill(Rotated(Box(19.8, 29, 23.2, 34), kMiddle, -45), Black);  // grip tape
  t.Draw(Circle({12, 31}, 4.2), White);  // the ball it hits
  t.Fill(Polyline(ArcPoints({8, 31}, 3, 3, 40, 140, 6), 0.4), Red);
}

void CheckeredFlag(Canvas& t) {
  const Shape cloth = Polygon({{11, 6}, {21, 9}, {29, 5}, {37, 7}, {37, 24}, {29, 22}, {21, 26}, {11, 23}});
  DropShadow(t, cloth | Box(8, 5, 11, 39));
  t.Draw(Box(8, 4, 11, 39), DarkYellow);
  t.Draw(Circle({9.5, 4}, 2), Yellow);
  // The cloth starts where the pole ends, at x = 11, so its edge falls on the pole's last column
  // and separates the two.
  t.Draw(cloth, White);
  // Six columns of 4.33 and five rows of 4 span x from 11 to about 37 and y from 6 to 26. Cutting
  // each cell to the cloth makes the checks follow its wavy border. Odd cells turn black and the
  // others keep the white underneath.
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 6; ++col)
      if ((row + col) % 2)
        t.Fill(cloth & Polygon({{11 + col * 4.33, 6 + row * 4.0}, {15.33 + col * 4.33, 6 + row * 4.0},
                                {15.33 + col * 4.33, 10 + row * 4.0}, {11 + col * 4.33, 10 + row * 4.0}}),
               Black);
  t.Outline(cloth);
}

void Pennant(Canvas& t) {
  const Shape cloth = Polygon({{11, 6}, {38, 14}, {11, 24}});
  DropShadow(t, cloth | Box(8, 5, 11, 39));
  t.Draw(Box(8, 4, 11, 39), DarkYellow);
  t.Draw(Circle({9.5, 4}, 2), Yellow);
  t.Draw(cloth, Red);
  // The box is wider than the flag on purpose: the cloth trims it to the triangle. The star sits
  // at y = 15, the middle of this stripe, and must follow it.
  t.Fill(cloth & Box(0, 13, 50, 17), White);
  t.Draw(Polygon(StarPoints({17, 15}, 4, 1.7, 5, 0)), Yellow);
}

void Joker(Canvas& t) {
  const Shape face = Ellipse({21.5, 26}, 10, 11);
  const Shape capLeft = Polygon({{11.5, 22}, {4, 6}, {21.5, 17}});
  const Shape capRight = Polygon({{31.5, 22}, {39, 6}, {21.5, 17}});
  const Shape capMid = Polygon({{14, 20}, {21.5, 3}, {29, 20}});
  DropShadow(t, face | capLeft | capRight | capMid);
  t.Draw(capLeft, Red);
  t.Draw(capRight, Green);
  // The middle point goes over the two side points, and the face drawn later covers the lower ends
  // of all three.
  t.Draw(capMid, Blue);
  for (Pt b : {Pt{4, 6}, Pt{39, 6}, Pt{21.5, 3.5}}) t.Draw(Circle(b, 2.4), Yellow);
  t.Draw(face, White);
  t.Draw(Polygon({{11.5, 18.5}, {31.5, 18.5}, {31, 21}, {12, 21}}), Yellow);
  // The coloured diamonds go under the pupils, which share their centres at x = 17 and 26.
  t.Fill(Polygon({{17, 23}, {15, 26}, {17, 29}, {19, 26}}) | Polygon({{26, 23}, {24, 26}, {26, 29}, {28, 26}}), Blue);
  t.Fill(Circle({17, 26}, 0.8) | Circle({26, 26}, 0.8), Black);
  t.Draw(Circle({21.5, 30}, 2.2), Red);
  t.Fill(Polyline(ArcPoints({21.5, 29}, 6.5, 6, 115, 245, 10), 0.8), Red);
}

void Pirate(Canvas& t) {
  const Shape face = Circle({21.5, 24}, 12.6);
  // The upper half of a disc, trimmed at y = 21 so that it ends just above the eyes.
  const Shape scarf = Sector({21.5, 22}, 13.6, 270, 90) - Box(0, 21, 50, 50);
  DropShadow(t, face | scarf);
  t.Draw(face, Yellow);
  // The knot comes before the scarf, which hides its inner end.
  t.Draw(Polygon({{31, 15}, {38.5, 14}, {36.5, 22}}), Red);  // scarf knot
  t.Draw(scarf, Red);
  for (Pt d : {Pt{14, 14}, Pt{21.5, 11}, Pt{29, 14}}) t.Fill(Circle(d, 1.4), White);
  // The strap starts on the scarf and crosses the face, so it follows both, and the patch then
  // covers its middle.
  t.Fill(Capsule({9, 19}, {29.5, 30}, 0.5), Black);
  t.Draw(Ellipse({16.5, 24}, 3.6, 3.2), Black, Black);  // eye patch
  t.Fill(Ellipse({26.5, 24}, 1.4, 2), Black);
  t.Fill(Polyline(ArcPoints({21.5, 26}, 6, 5.5, 120, 240, 10), 0.8), Black);
  // The tooth sits on the mouth line, which passes about y = 30.5 here, so it must be painted
  // after it.
  t.Fill(Box(24, 29.5, 26, 31), White);  // the one tooth left
  t.Draw(Ring({9.8, 30}, 2.2, 1.2), Yellow);  // earring
}

void SantaClaus(Canvas& t) {
  const Shape beard = Circle({21.5, 28}, 10) | Circle({14, 25}, 5) | Circle({29, 25}, 5);
  const Shape face = Ellipse({21.5, 22}, 8, 6.5);
  const Shape hat = Polygon({{12, 16}, {21.5, 4}, {31, 9}, {31, 16}});
  DropShadow(t, beard | hat);
  t.Draw(hat, Red);
  t.Draw(Circle({34, 12}, 3), White);
  t.Draw(face, Yellow);
  // With the face cut out, the beard leaves the painted face in place and its edge draws a line
  // around the cheeks.
  t.Draw(beard - face, White);
  // The brim covers the join of hat and face, hiding the hat's lower edge at y = 16.
  t.Draw(Box(10.5, 14.5, 32.5, 18.5), White);  // fur brim
  t.Fill(Circle({18, 21.5}, 1.1) | Circle({25, 21.5}, 1.1), Black);
  t.Draw(Ellipse({21.5, 25}, 2, 1.6), Red);
  t.Draw(Polygon({{15, 28}, {21.5, 26.5}, {28, 28}, {21.5, 29.5}}), White);  // moustache
  t.Fill(Ellipse({21.5, 32}, 2, 1), DarkRed);
}

void GiftBox(Canvas& t) {
  const Shape box = Box(6, 17, 37, 37);
  const Shape lid = Box(4.5, 13, 38.5, 18);
  DropShadow(t, box | lid);
  t.Draw(box, Blue);
  t.Draw(lid, Blue);
  t.Fill(Box(19.5, 13, 23.5, 37), Red);
  // The red ribbon has just painted over the lid's lower edge, so the edge is drawn again. The
  // yellow core comes after it and runs on unbroken.
  t.Outline(Box(4.5, 13, 38.5, 18));
  t.Fill(Box(20.5, 13, 22.5, 37), Yellow);
  t.Draw(Rotated(Ellipse({15, 9}, 6, 3.4), {15, 9}, 20) | Rotated(Ellipse({28, 9}, 6, 3.4), {28, 9}, -20), Red);
  t.Draw(Circle({21.5, 11}, 2.4), Red);
}

void GiftTall(Canvas& t) {
  const Shape box = Box(11, 12, 33, 38);
  DropShadow(t, box);
  t.Draw(box, Magenta);
  // Here y is the stripe's height at x = 0, and it climbs 14 by x = 40. The stripe for 24 enters
  // the box at about y = 20 and leaves at about 12.5, trimmed to the sides.
  for (double y = 8; y < 45; y += 8) t.Fill(box & Capsule({0, y}, {40, y - 14}, 1.4), Yellow);
  t.Fill(Box(20, 12, 24, 38), Green);
  t.Outline(Box(20, 12, 24, 38));
  t.Draw(Polygon({{21.5, 12}, {12, 5}, {13, 13}}) | Polygon({{21.5, 12}, {31, 5}, {30, 13}}), Green);
  t.Draw(Circle({21.5, 11.5}, 2.2), Green);
}

void Trumpet(Canvas& t) {
  const Shape bell = Polygon({{24, 15}, {37.5, 6}, {37.5, 26}, {24, 19}});
  const Shape tube = Box(6, 15, 26, 19);
  // Only the part of the ring below the tube is kept, since the tube's lower side is at y = 19.
  const Shape loop = Ring({18, 24}, 6, 3.2) & Box(0, 19, 50, 50);
  const Shape mouth = Box(3, 14, 6, 20);
  DropShadow(t, bell | tube | loop | mouth);
  t.Draw(loop, DarkYellow);
  // Two straight pieces carry the loop up to the tube. Their outer sides, x = 12 and 24, match the
  // ring's centre 18 minus and plus its radius 6.
  t.Draw(Box(12, 19, 15, 24) | Box(21, 19, 24, 24), DarkYellow);
  // Tube and bell overlap and are drawn as one shape, so no edge line appears between them.
  t.Draw(tube | bell, Yellow);
  t.Draw(mouth, DarkYellow);
  t.Fill(Box(7, 16, 26, 17) | Polygon({{26, 16}, {36.5, 9}, {36.5, 11}, {26, 17}}), White);
  for (double x : {14.0, 18.0, 22.0}) t.Draw(Box(x - 1, 10, x + 1, 15), DarkGrey);  // valves
  t.Fill(Ellipse({37.5, 16}, 1.2, 9), DarkYellow);
}

void HeraldTrumpet(Canvas& t) {
  const Shape tube = Polygon({{4, 9}, {28, 9}, {38.5, 3}, {38.5, 17}, {28, 11.5}, {4, 11.5}});
  const Shape banner = Polygon({{9, 11.5}, {27, 11.5}, {27, 31}, {18, 26}, {9, 31}});
  DropShadow(t, tube | banner);
  t.Draw(banner, Red);
  t.Fill(banner & Box(0, 13.5, 50, 15), Yellow);
  t.Draw(Polygon(StarPoints({18, 20.5}, 4.5, 2, 5, 0)), Yellow);
  // The tube follows the banner, so its lower edge marks where the cloth hangs from it.
  t.Draw(tube, Yellow);
  t.Fill(Box(5, 9.5, 28, 10.5), White);
  t.Draw(Box(2.5, 8, 5, 12.5), DarkYellow);
}

}  // namespace artgen
