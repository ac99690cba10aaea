/*
 * Does set arithmetic on pixels by keeping a list of rectangles that never overlap. A union first
 * cuts the new rectangle out of the list and then appends it whole, so a shared pixel is held
 * once; subtracting and intersecting only shrink or split the pieces. The same set can be cut up
 * in different ways, so equality is tested by subtraction and not by comparing the lists.
 */
#include "core/region.h"

#include <algorithm>

namespace win::core {

bool RectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Inputs that do not meet give crossed edges, which become the all-zero rectangle: {0,0,10,10} and
// {20,0,30,10} give left 20 and right 10, hence {0,0,0,0}.
RECT RectIntersection(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return RectEmpty(r) ? RECT{} : r;
}

RECT RectUnion(const RECT& a, const RECT& b) {
  if (RectEmpty(a)) return RectEmpty(b) ? RECT{} : b;
  if (RectEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

namespace {

// Appends to `out` the parts of `r` outside `cut` (at most four bands).
void AppendDifference(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
  RECT inter = RectIntersection(r, cut);
  if (RectEmpty(inter)) {
    out.push_back(r);
    return;
  }
  // The bands above and below take the full width of r, the side bands only the height of inter,
  // so no two overlap. Cutting {2,2,4,4} from {0,0,10,10} leaves {0,0,10,2}, {0,4,10,10},
  // {0,2,2,4} and {4,2,10,4}.
  if (r.top < inter.top) out.push_back({r.left, r.top, r.right, inter.top});
  if (inter.bottom < r.bottom) out.push_back({r.left, inter.bottom, r.right, r.bottom});
  if (r.left < inter.left) out.push_back({r.left, inter.top, inter.left, inter.bottom});
  if (inter.right < r.right) out.push_back({inter.right, inter.top, r.right, inter.bottom});
}

}  // namespace

Region::Region(const RECT& r) {
  if (!RectEmpty(r)) rects_.push_back(r);
}

RECT Region::Bounds() const {
  RECT b{};
  for (const RECT& r : rects_) b = RectUnion(b, r);
  return b;
}

bool Region::Contains(int x, int y) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  });
}

bool Region::Intersects(const RECT& r) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const RECT& own) { return !RectEmpty(RectIntersection(own, r)); });
}

void Region::Union(const RECT& r) {
  if (RectEmpty(r)) return;
  Subtract(r);
  rects_.push_back(r);
}

void Region::Union(const Region& other) {
  for (const RECT& r : other.rects_) Union(r);
}

void Region::Subtract(const RECT& cut) {
  if (RectEmpty(cut)) return;
  // One piece can turn into several, so the result is built apart from the list being walked.
  std::vector<RECT> out;
  out.reserve(rects_.size() + 4);
  for (const RECT& r : rects_) AppendDifference(r, cut, out);
  rects_ = std::move(out);
}

void Region::Subtract(const Region& other) {
  for (const RECT& r : other.rects_) Subtract(r);
}

void Region::Intersect(const RECT& clip) {
  std::vector<RECT> out;
  for (const RECT& r : rects_) {
    RECT inter = RectIntersection(r, clip);
    if (!RectEmpty(inter)) out.push_back(inter);
  }
  rects_ = std::move(out);
}

void Region::Intersect(const Region& other) {
  std::vector<RECT> out;
  for (const RECT& a : rects_)
    for (const RECT& b : other.rects_) {
      RECT inter = RectIntersection(a, b);
      if (!RectEmpty(inter)) out.push_back(inter);
    }
  rects_ = std::move(out);  // pieces of disjoint rectangles stay disjoint
}

void Region::Offset(int dx, int dy) {
  for (RECT& r : rects_) r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

bool operator==(const Region& a, const Region& b) {
  // Copies are cut, so the operands stay unchanged.
  Region onlyA = a, onlyB = b;
  onlyA.Subtract(b);
  onlyB.Subtract(a);
  return onlyA.Empty() && onlyB.Empty();
}

}  // namespace win::core
