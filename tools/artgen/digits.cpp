// Seven-segment digits, lit in green over their dark-green unlit segments.
#include <array>

#include "artwork.h"

namespace artgen {
namespace {

// A segment with pointed ends, from a to b along one axis.
Shape Segment(Pt a, Pt b, double half) {
  if (a.y == b.y)
    return Polygon({{a.x, a.y}, {a.x + half, a.y - half}, {b.x - half, b.y - half}, {b.x, b.y},
                    {b.x - half, b.y + half}, {a.x + half, a.y + half}});
  return Polygon({{a.x, a.y}, {a.x + half, a.y + half}, {b.x + half, b.y - half}, {b.x, b.y},
                  {b.x - half, b.y - half}, {a.x - half, a.y + half}});
}

// Segments a to g: top, upper right, lower right, bottom, lower left, upper left, middle.
std::array<Shape, 7> Segments() {
  const double left = 2.5, right = 10.5, top = 2.5, middle = 12.5, bottom = 22.5;
  const double gap = 0.9, half = 1.5;
  return {
      Segment({left + gap, top}, {right - gap, top}, half),
      Segment({right, top + gap}, {right, middle - gap}, half),
      Segment({right, middle + gap}, {right, bottom - gap}, half),
      Segment({left + gap, bottom}, {right - gap, bottom}, half),
      Segment({left, middle + gap}, {left, bottom - gap}, half),
      Segment({left, top + gap}, {left, middle - gap}, half),
      Segment({left + gap, middle}, {right - gap, middle}, half),
  };
}

constexpr std::array<const char*, 10> kLit = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                              "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};

}  // namespace

Canvas DrawDigit(int digit) {
  Canvas c(13, 25, Black);
  const auto segments = Segments();
  for (int s = 0; s < 7; ++s) {
    bool lit = false;
    for (const char* p = kLit[digit]; *p; ++p) lit = lit || *p - 'a' == s;
    c.Fill(segments[s], lit ? Green : DarkGreen);
  }
  return c;
}

}  // namespace artgen
