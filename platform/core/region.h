// A region: a set of pixels kept as disjoint rectangles (right and bottom exclusive). Serves as
// a window's update region, a device context's clip and the GDI region object.
#pragma once

#include <vector>

#include "win/types.h"

namespace win::core {

bool RectEmpty(const RECT& r);
RECT RectIntersection(const RECT& a, const RECT& b);  // empty result when they do not meet
RECT RectUnion(const RECT& a, const RECT& b);         // bounding box; ignores empty inputs

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r);

  bool Empty() const { return rects_.empty(); }
  const std::vector<RECT>& Rects() const { return rects_; }
  RECT Bounds() const;
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;

  void Clear() { rects_.clear(); }
  void Union(const RECT& r);
  void Union(const Region& other);
  void Subtract(const RECT& r);
  void Subtract(const Region& other);
  void Intersect(const RECT& r);
  void Intersect(const Region& other);
  void Offset(int dx, int dy);

  friend bool operator==(const Region& a, const Region& b);  // same pixels

 private:
  std::vector<RECT> rects_;
};

}  // namespace win::core
