// Shapes as point sets in continuous coordinates: pixel (x, y) is the unit square whose centre is
// (x + 0.5, y + 0.5), and a shape covers the pixel when it contains that centre. Shapes combine
// and transform freely before a canvas turns them into pixels.
#pragma once

#include <functional>
#include <vector>

namespace artgen {

struct Pt {
  double x, y;
};

using Shape = std::function<bool(Pt)>;

Shape Polygon(std::vector<Pt> corners);  // even-odd rule
Shape Ellipse(Pt centre, double rx, double ry);
Shape Circle(Pt centre, double r);
Shape Box(double left, double top, double right, double bottom);
Shape Capsule(Pt a, Pt b, double halfWidth);  // a thick line with round ends
Shape Polyline(const std::vector<Pt>& points, double halfWidth);
Shape Ring(Pt centre, double outer, double inner);
// The part of a disc between two directions, in degrees clockwise from "up".
Shape Sector(Pt centre, double r, double fromDegrees, double toDegrees);
Shape Nothing();

Shape operator|(Shape a, Shape b);
Shape operator&(Shape a, Shape b);
Shape operator-(Shape a, Shape b);

Shape Translated(Shape s, double dx, double dy);
Shape Rotated(Shape s, Pt centre, double degrees);  // clockwise on screen
Shape Mirrored(Shape s, double axisX);              // left-right
Shape Scaled(Shape s, Pt centre, double sx, double sy);

// Point helpers for building outlines. Directions are degrees clockwise from up.
Pt Around(Pt centre, double r, double degrees);
std::vector<Pt> Bezier(Pt a, Pt b, Pt c, Pt d, int steps);
std::vector<Pt> ArcPoints(Pt centre, double rx, double ry, double fromDegrees, double toDegrees,
                          int steps);
std::vector<Pt> StarPoints(Pt centre, double outer, double inner, int spikes, double turnDegrees);
void Append(std::vector<Pt>& to, const std::vector<Pt>& more);

}  // namespace artgen
