/*
 * Builds each shape as a closure that answers whether a point lies inside it. Combining or
 * transforming wraps the shapes given in a new closure that owns them, so a finished shape is a
 * tree, and a query runs from the outermost operation down to the primitives. Transforms never
 * alter the shape: they move the queried point by the inverse and ask the shape inside. The
 * outline helpers return plain point lists for Polygon or Polyline.
 */
#include "shapes.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace artgen {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Direction in degrees clockwise from up, 0 <= d < 360.
double Bearing(Pt from, Pt to) {
  // Since y grows downward, the arguments are arranged so that up is 0 and right is 90; left comes
  // out as -90 and is lifted to 270.
  double d = std::atan2(to.x - from.x, from.y - to.y) / kDegree;
  return d < 0 ? d + 360.0 : d;
}

}  // namespace

// Counts the edges crossed by a ray going right from the point. `j` starts at the last corner, so
// the outline closes itself. The one-sided test on y counts a shared corner once and rules out
// level edges, so the division never meets a zero height.
Shape Polygon(std::vector<Pt> corners) {
  return [corners = std::move(corners)](Pt p) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Pt& a = corners[i];
      const Pt& b = corners[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  };
}

Shape Ellipse(Pt c, double rx, double ry) {
  return [=](Pt p) {
    const double dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
}

Shape Circle(Pt c, double r) { return Ellipse(c, r, r); }

Shape Box(double left, double top, double right, double bottom) {
  // Left and top belong to the box, right and bottom do not, so boxes that share an edge never
  // overlap.
  return [=](Pt p) { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; };
}

Shape Capsule(Pt a, Pt b, double halfWidth) {
  return [=](Pt p) {
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double len2 = vx * vx + vy * vy;
    // `t` is the nearest place along the segment; clamping it to 0..1 is what rounds the ends. If
    // both ends coincide it stays 0 and the shape is a disc.
    double t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    const double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
    return dx * dx + dy * dy <= halfWidth * halfWidth;
  };
}

Shape Polyline(const std::vector<Pt>& points, double halfWidth) {
  // Starting from Nothing means that fewer than two points cover nothing.
  Shape s = Nothing();
  for (std::size_t i = 1; i < points.size(); ++i)
    s = s | Capsule(points[i - 1], points[i], halfWidth);
  return s;
}

Shape Ring(Pt c, double outer, double inner) { return Circle(c, outer) - Circle(c, inner); }

// When `from` exceeds `to` the sector passes through up: 315 to 45 accepts bearings 350 and 10.
// Both limits are compared with a bearing below 360, so they should lie in that range too.
Shape Sector(Pt c, double r, double from, double to) {
  return Circle(c, r) & Shape([=](Pt p) {
           const double d = Bearing(c, p);
           return from <= to ? d >= from && d <= to : d >= from || d <= to;
         });
}

Shape Nothing() {
  return [](Pt) { return false; };
}

Shape operator|(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Pt p) { return a(p) || b(p); };
}
Shape operator&(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Pt p) { return a(p) && b(p); };
}
Shape operator-(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Pt p) { return a(p) && !b(p); };
}

Shape Translated(Shape s, double dx, double dy) {
  return [s = std::move(s), dx, dy](Pt p) { return s({p.x - dx, p.y - dy}); };
}

Shape Rotated(Shape s, Pt c, double degrees) {
  const double cs = std::cos(degrees * kDegree), sn = std::sin(degrees * kDegree);
  return [s = std::move(s), c, cs, sn](Pt p) {
    const double x = p.x - c.x, y = p.y - c.y;
    // This turns the point back anticlockwise: at 90 degrees, a point right of the centre asks
    // about the one above it.
    return s({c.x + x * cs + y * sn, c.y - x * sn + y * cs});
  };
}

Shape Mirrored(Shape s, double axisX) {
  return [s = std::move(s), axisX](Pt p) { return s({2 * axisX - p.x, p.y}); };
}

// The offset from `c` is divided by the factors, so neither may be zero.
Shape Scaled(Shape s, Pt c, double sx, double sy) {
  return [s = std::move(s), c, sx, sy](Pt p) {
    return s({c.x + (p.x - c.x) / sx, c.y + (p.y - c.y) / sy});
  };
}

Pt Around(Pt c, double r, double degrees) {
  return {c.x + r * std::sin(degrees * kDegree), c.y - r * std::cos(degrees * kDegree)};
}

// Both ends are included, giving steps + 1 points; `steps` must be at least 1, as it divides.
std::vector<Pt> Bezier(Pt a, Pt b, Pt c, Pt d, int steps) {
  std::vector<Pt> out;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps, u = 1 - t;
    out.push_back({u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                   u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y});
  }
  return out;
}

std::vector<Pt> ArcPoints(Pt c, double rx, double ry, double from, double to, int steps) {
  std::vector<Pt> out;
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + (to - from) * i / steps) * kDegree;
    out.push_back({c.x + rx * std::sin(a), c.y - ry * std::cos(a)});
  }
  return out;
}

// Corners alternate between outer and inner, beginning with a spike at `turn`; five spikes give
// ten corners 36 degrees apart. The first is not repeated, as Polygon closes the outline.
std::vector<Pt> StarPoints(Pt c, double outer, double inner, int spikes, double turn) {
  std::vector<Pt> out;
  for (int i = 0; i < 2 * spikes; ++i) {
    const double r = i % 2 ? inner : outer;
    const double a = (turn + 180.0 * i / spikes) * kDegree;
    out.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
  }
  return out;
}

void Append(std::vector<Pt>& to, const std::vector<Pt>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

}  // namespace artgen
