// Tools, vehicles, music, games and things about the house.
#include "faces.h"
#include "tile.h"

namespace artgen {

void Hammer(Canvas& t) {
  // Every part is laid out upright and turned by the same 20 degrees about the same point. A new
  // angle has to go into all of them, or the highlights slide off the handle and head.
  const Shape handle = Rotated(Box(19, 13, 24.5, 40), kMiddle, 20);
  const Shape head = Rotated(Polygon({{7, 6}, {31, 6}, {35, 9}, {35, 15}, {7, 15}, {5, 10.5}}), kMiddle, 20);
  DropShadow(t, handle | head);
  t.Draw(handle, DarkYellow);
  t.Fill(Rotated(Box(20, 15, 21.5, 38), kMiddle, 20), Yellow);
  t.Draw(head, DarkGrey);
  t.Fill(Rotated(Box(8, 7, 34, 9.5), kMiddle, 20), LightGrey);
  t.Fill(Rotated(Box(32, 6, 36, 15), kMiddle, 20), Black);  // the striking face
}

void Key(Canvas& t) {
  const Shape bow = Ring({12, 14}, 8, 3.5);
  // Blade and bits are laid out flat, then turned about the centre of the bow so that they stay
  // attached to it. The blade starts 5 from that centre, between the ring's radii of 3.5 and 8, so
  // it meets the metal without showing in the hole.
  const Shape blade = Rotated(Box(17, 12, 40, 17) | Box(29, 17, 32, 22) | Box(34, 17, 38, 24), {12, 14}, 38);
  DropShadow(t, bow | blade);
  t.Draw(blade, Yellow);
  t.Draw(bow, Yellow);
  t.Fill(Ring({12, 14}, 6.5, 5.5) & Box(0, 0, 12, 50), White);
}

void Scissors(Canvas& t) {
  const Shape blade1 = Polygon({{20.5, 25}, {9, 6}, {10.5, 4}, {15, 7}, {25, 21.5}});
  const Shape blade2 = Mirrored(blade1, kMiddle.x);
  const Shape ring1 = Ring({13, 31}, 6, 3.3), ring2 = Ring({30, 31}, 6, 3.3);
  const Shape arm1 = Capsule({21.5, 23}, {16, 27}, 1.8), arm2 = Capsule({21.5, 23}, {27, 27}, 1.8);
  DropShadow(t, blade1 | blade2 | ring1 | ring2);
  t.Draw(blade1, LightGrey);
  // This shine has to come before the second blade, which crosses over the first.
  t.Fill(blade1 & Box(0, 0, 12.5, 50), White);
  t.Draw(blade2, LightGrey);
  // Ring and arm are drawn as one shape so that no outline separates them. The arm ends 5 from the
  // ring's centre, within the band from 3.3 to 6.
  t.Draw(ring1 | arm1, Blue);
  t.Draw(ring2 | arm2, Blue);
  t.Draw(Circle({21.5, 22}, 1.6), DarkGrey);
}

void Car(Canvas& t) {
  const Shape body = Polygon({{4, 21}, {11, 20}, {15, 13}, {28, 13}, {33, 20}, {38.5, 21.5}, {38.5, 29}, {4, 29}});
  DropShadow(t, body);
  t.Draw(body, Blue);
  t.Draw(Polygon({{16.5, 15}, {21, 15}, {21, 20}, {13, 20}}), Cyan);
  t.Draw(Polygon({{23, 15}, {27, 15}, {31, 20}, {23, 20}}), Cyan);
  t.Fill(Box(5, 23, 38, 24), Cyan);
  t.Draw(Box(36, 22, 38, 25), Yellow);
  // The wheels come after the body and are centred at y 29.5, half a pixel below its lower edge,
  // so the upper part of each covers the bodywork.
  for (double x : {12.0, 31.0}) {
    t.Draw(Circle({x, 29.5}, 4.6), Black, Black);
    t.Fill(Circle({x, 29.5}, 2), LightGrey);
  }
}

void Sailboat(Canvas& t) {
  const Shape hull = Polygon({{5, 27}, {38, 27}, {32, 34}, {10, 34}});
  const Shape mainsail = Polygon({{22, 5}, {22, 24}, {8, 24}});
  const Shape jib = Polygon({{24, 8}, {35, 24}, {24, 24}});
  DropShadow(t, hull | mainsail | jib);
  // The mast is painted before the sails; the mainsail ends at x 22 and the jib starts at 24, so a
  // strip of it stays visible between them.
  t.Fill(Box(21.5, 4, 23, 27), Black);
  t.Draw(mainsail, White);
  t.Draw(jib, Yellow);
  t.Draw(hull, Red);
  t.Fill(Box(8, 29, 35, 30) & hull, White);
  t.Fill(Polyline({{4, 37}, {8, 35.5}, {12, 37}, {16, 35.5}, {20, 37}, {24, 35.5}, {28, 37}, {32, 35.5}, {36, 37}, {40, 35.5}}, 0.7),
         Blue);
}

void Note(Canvas& t) {
  const Shape head = Rotated(Ellipse({14, 31}, 6.5, 4.6), {14, 31}, -25);
  const Shape stem = Box(18.5, 6, 21.5, 30);
  // Polygon closes the curve with a straight line back to (21, 6). The second polygon reaches left
  // to (21, 12) and so ties the flag to the stem, whose right side is at 21.5.
  const Shape flag = Polygon(Bezier({21, 6}, {25, 12}, {35, 13}, {31, 25}, 12)) |
                     Polygon({{21, 6}, {31, 25}, {28, 16}, {21, 12}});
  DropShadow(t, head | stem | flag);
  t.Draw(head | stem | flag, Black, Black);
  t.Fill(Rotated(Ellipse({12, 29.5}, 2, 1.2), {12, 29.5}, -25), DarkGrey);
}

void Rook(Canvas& t) {
  const Shape rook = Polygon({{9, 6}, {14, 6}, {14, 10}, {19, 10}, {19, 6}, {24, 6}, {24, 10}, {29, 10}, {29, 6},
                              {34, 6}, {34, 14}, {30, 17}, {30, 30}, {35, 33}, {35, 38}, {8, 38}, {8, 33},
                              {13, 30}, {13, 17}, {9, 14}});
  DropShadow(t, rook);
  t.Draw(rook, Black, Black);
  // Grey lines carry the detail, as a black outline would not show on the black piece.
  t.Fill(Box(15, 18, 17, 29), DarkGrey);
  t.Fill(Box(11, 15, 32, 16) | Box(11, 31, 32, 32), DarkGrey);
}

void King(Canvas& t) {
  const Shape cross = Box(19.5, 3.5, 23.5, 12) | Box(16.5, 6, 26.5, 9.5);
  const Shape crown = Polygon({{10, 15}, {21.5, 12}, {33, 15}, {29, 30}, {14, 30}});
  const Shape base = Polygon({{12, 30}, {31, 30}, {35, 34}, {35, 38}, {8, 38}, {8, 34}});
  DropShadow(t, cross | crown | base);
  // The parts are drawn one by one, not as a union, so that an outline marks each join on the
  // white piece.
  t.Draw(cross, White);
  t.Draw(crown, White);
  t.Draw(base, White);
  t.Outline(Box(13, 33, 30, 34));
  t.Fill(crown & Box(25, 0, 50, 50), LightGrey);
}

void Spade(Canvas& t) {
  const Shape blade = Circle({14.5, 23}, 7.5) | Circle({28.5, 23}, 7.5) |
                      Polygon({{21.5, 5}, {35.5, 21}, {7.5, 21}});
  // The foot's apex at y 24 lies where the two lobes overlap, which at x 21.5 is from about 20.3
  // to 25.7, so blade and foot form one piece.
  const Shape foot = Polygon({{21.5, 24}, {26, 37}, {17, 37}});
  DropShadow(t, blade | foot);
  t.Draw(blade | foot, Black, Black);
  t.Fill(Capsule({13, 21}, {17, 14}, 1.0), DarkGrey);
}

void Club(Canvas& t) {
  // The three discs do not touch: the lower two are 17 apart and the upper one is about 15.1 from
  // each, against a diameter of 14. The box fills the middle and joins them.
  const Shape leaves = Circle({21.5, 12.5}, 7) | Circle({13, 25}, 7) | Circle({30, 25}, 7) |
                       Box(18, 15, 25, 28);
  const Shape foot = Polygon({{21.5, 24}, {26.5, 37}, {16.5, 37}});
  DropShadow(t, leaves | foot);
  t.Draw(leaves | foot, DarkGreen, Black);
  t.Fill(Circle({19, 10}, 1.6) | Circle({10.5, 22.5}, 1.6) | Circle({27.5, 22.5}, 1.6), Green);
}

void Umbrella(Canvas& t) {
  const Shape canopy = Sector({21.5, 21}, 17, 270, 90) - Circle({13, 22}, 4.2) - Circle({30, 22}, 4.2) -
                       Box(0, 21.5, 50, 50);
  // The hook is the lower half of a ring whose right limb spans x 20.5 to 22.5, exactly the width
  // of the stick, so the two run on without a step.
  const Shape handle = Box(20.5, 18, 22.5, 33) | (Ring({18, 33}, 4.5, 2.5) & Box(0, 33, 50, 50));
  DropShadow(t, canopy | handle);
  t.Draw(handle, DarkYellow);
  t.Draw(canopy, Blue);
  // The white panels lie at equal angles on both sides of straight up, 300 to 340 and 20 to 60.
  // Cutting them with the canopy keeps its scalloped edge.
  t.Fill(canopy & Sector({21.5, 21}, 17, 300, 340), White);
  t.Fill(canopy & Sector({21.5, 21}, 17, 20, 60), White);
  t.Draw(Box(20.5, 2.5, 22.5, 5), Black);
}

void LightBulb(Canvas& t) {
  const Shape glass = Circle({21.5, 16}, 11) | Polygon({{13, 22}, {30, 22}, {26, 29}, {17, 29}});
  const Shape base = Box(16.5, 29, 26.5, 35) | Box(19, 35, 24, 38);
  DropShadow(t, glass | base);
  t.Draw(base, DarkGrey);
  t.Fill(Box(16.5, 31, 26.5, 32) | Box(16.5, 33.5, 26.5, 34.5), Black);
  t.Draw(glass, Yellow);
  t.Fill(Polyline({{19, 29}, {19, 21}}, 0.5) | Polyline({{24, 29}, {24, 21}}, 0.5), DarkGrey);
  t.Fill(Polyline({{19, 21}, {20, 18.5}, {21, 21}, {22, 18.5}, {23, 21}, {24, 18.5}, {24, 21}}, 0.5), Red);
  // The angles form mirrored pairs, 255 with 105 and 295 with 65. The strokes start at radius 13,
  // clear of the glass with its radius of 11.
  for (double a : {255.0, 295.0, 65.0, 105.0})  // glow
    t.Fill(Capsule(Around({21.5, 17}, 13, a), Around({21.5, 17}, 16, a), 0.6), Yellow);
  t.Fill(Polyline(ArcPoints({21.5, 16}, 7.5, 7.5, 280, 340, 6), 1.0), White);
}

void Pencil(Canvas& t) {
  const Shape body = Polygon({{6, 32}, {28, 10}, {34, 16}, {12, 38}});
  const Shape tip = Polygon({{6, 32}, {12, 38}, {3.5, 40.5}});
  const Shape rubber = Polygon({{28, 10}, {31, 7}, {37, 13}, {34, 16}});
  DropShadow(t, body | tip | rubber);
  t.Draw(tip, White);
  t.Fill(Polygon({{5, 36.5}, {7.5, 39}, {3.5, 40.5}}), Black);
  t.Draw(body, Yellow);
  // The shaded half starts at the midpoints of the body's two ends: (6, 32) and (12, 38) give (9,
  // 35), (28, 10) and (34, 16) give (31, 13). Move these points along with the body.
  t.Fill(body & Polygon({{9, 35}, {31, 13}, {34, 16}, {12, 38}}), DarkYellow);
  t.Draw(rubber, Magenta);
}

void Envelope(Canvas& t) {
  const Shape paper = Box(5, 11, 38, 33);
  DropShadow(t, paper);
  t.Draw(paper, White);
  t.Fill(Polyline({{5.5, 32.5}, {17, 22}}, 0.5) | Polyline({{37.5, 32.5}, {26, 22}}, 0.5), DarkGrey);
  t.Draw(Polygon({{5, 11}, {38, 11}, {21.5, 25}}), White);
  // The stamp lies across the slanting edge of the flap, so it must follow it.
  t.Draw(Box(29, 14, 35, 20), Red);  // stamp
  t.Fill(Box(30, 15, 34, 19), Blue);
}

void Anchor(Canvas& t) {
  const Shape ring = Ring({21.5, 8}, 3.8, 1.8);
  const Shape shank = Box(20, 11, 23, 35) | Box(14, 14, 29, 17);
  // Only the part of the ring below y 25 is kept. Its band is 33 to 36 at the bottom, so the shank
  // ending at 35 runs into it, and the flukes overlap the cut ends.
  const Shape arms = Ring({21.5, 22}, 14, 11) & Box(0, 25, 50, 50);
  const Shape flukes = Polygon({{6, 21}, {11, 27}, {5, 28}}) | Polygon({{37, 21}, {32, 27}, {38, 28}});
  DropShadow(t, ring | shank | arms | flukes);
  t.Draw(ring | shank | arms | flukes, DarkBlue);
  t.Fill(Box(20.5, 18, 21.5, 33) | Box(15, 14.5, 28, 15.5), Blue);
}

void IceCream(Canvas& t) {
  const Shape cone = Polygon({{12, 20}, {31, 20}, {21.5, 39}});
  const Shape scoop = Circle({21.5, 14}, 9) | Circle({14, 19}, 4) | Circle({21.5, 20}, 4) | Circle({29, 19}, 4);
  DropShadow(t, cone | scoop);
  t.Draw(cone, DarkYellow);
  for (double d : {-8.0, 0.0, 8.0}) {
    // The strokes run past the cone and are cut to it, so the lattice follows its slanting sides.
    // The scoop comes later and covers the cone's top edge.
    t.Fill(cone & Capsule({12 + d, 18}, {30 + d, 40}, 0.5), Yellow);
    t.Fill(cone & Capsule({31 + d, 18}, {13 + d, 40}, 0.5), Yellow);
  }
  t.Draw(scoop, Magenta);
  t.Fill(Circle({18, 10}, 1.5), White);
  t.Draw(Circle({21.5, 5}, 2.6), Red);
}

}  // namespace artgen
