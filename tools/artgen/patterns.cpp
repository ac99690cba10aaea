// The background patterns: colourful motifs on black, drawn on a torus (every shape is painted
// again one pattern width and height away) so that copies laid side by side join without seams.
#include "artwork.h"

namespace artgen {
namespace {

class TorusPainter {
 public:
  explicit TorusPainter(Canvas& c) : canvas_(c) { canvas_.WrapEdges(); }
  void Fill(const Shape& s, Colour colour) { canvas_.Fill(Wrapped(s), colour); }
  void Draw(const Shape& s, Colour fill, Colour edge) { canvas_.Draw(Wrapped(s), fill, edge); }

 private:
  Shape Wrapped(const Shape& s) const {
    Shape all = Nothing();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        all = all | Translated(s, dx * canvas_.Width(), dy * canvas_.Height());
    return all;
  }
  Canvas& canvas_;
};

// 4 x 4 boards: a lattice of blue diamonds with red studs between them.
Canvas Diamonds() {
  Canvas c(50, 50, Black);
  TorusPainter p(c);
  for (Pt at : {Pt{0, 0}, Pt{25, 25}}) {
    const Shape diamond = Polygon({{at.x, at.y - 11}, {at.x + 11, at.y}, {at.x, at.y + 11}, {at.x - 11, at.y}});
    p.Draw(diamond, Blue, Cyan);
    p.Fill(Polygon({{at.x, at.y - 5}, {at.x + 5, at.y}, {at.x, at.y + 5}, {at.x - 5, at.y}}), Cyan);
  }
  for (Pt at : {Pt{25, 0}, Pt{0, 25}}) {
    p.Draw(Circle(at, 4.5), Red, Yellow);
    p.Fill(Circle({at.x - 1.2, at.y - 1.2}, 1.2), Yellow);
  }
  return c;
}

// 6 x 6 boards: green rings linked by magenta chains, a yellow point in each gap.
Canvas Rings() {
  Canvas c(76, 76, Black);
  TorusPainter p(c);
  for (Pt at : {Pt{0, 0}, Pt{38, 38}}) {
    p.Fill(Ring(at, 14, 9), Green);
    p.Fill(Ring(at, 12.5, 10.5), DarkGreen);
    p.Fill(Circle(at, 4), Yellow);
  }
  for (Pt at : {Pt{38, 0}, Pt{0, 38}}) {
    p.Fill(Ring(at, 9, 6), Magenta);
    p.Fill(Polygon({{at.x, at.y - 3}, {at.x + 3, at.y}, {at.x, at.y + 3}, {at.x - 3, at.y}}), Cyan);
  }
  for (Pt at : {Pt{19, 19}, Pt{57, 19}, Pt{19, 57}, Pt{57, 57}})
    p.Fill(Circle(at, 2), Red);
  return c;
}

// 8 x 8 boards: yellow stars and magenta diamonds on a tilted dark-blue grid. The grid steps
// (21, 14) and (-14, 21) both reach (91, 0) and (0, 91), so thirteen stars fill the square.
Canvas Stars() {
  Canvas c(91, 91, Black);
  TorusPainter p(c);
  const Pt across = {21, 14}, down = {-14, 21};
  // Multiples of one step visit every grid point in the square once, as 13 is prime.
  std::vector<Pt> points;
  for (int k = 0; k < 13; ++k) points.push_back({double(k * 21 % 91), double(k * 14 % 91)});
  for (Pt at : points) {
    p.Fill(Capsule(at, {at.x + across.x, at.y + across.y}, 0.6), DarkBlue);
    p.Fill(Capsule(at, {at.x + down.x, at.y + down.y}, 0.6), DarkBlue);
  }
  for (Pt at : points) {
    const Pt mid = {at.x + (across.x + down.x) / 2, at.y + (across.y + down.y) / 2};
    p.Fill(Polygon({{mid.x, mid.y - 2.5}, {mid.x + 2.5, mid.y}, {mid.x, mid.y + 2.5}, {mid.x - 2.5, mid.y}}),
           Magenta);
    p.Draw(Polygon(StarPoints(at, 7.5, 3.2, 5, 0)), Yellow, Red);
  }
  return c;
}

}  // namespace

std::vector<NamedPicture> DrawPatterns() {
  return {{"PATTERN1", Diamonds()}, {"PATTERN2", Rings()}, {"PATTERN3", Stars()}};
}

}  // namespace artgen
