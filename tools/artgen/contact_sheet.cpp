// One sheet with every picture at twice its size and its name under it, for reviewing the art.
#include <algorithm>

#include "artwork.h"
#include "pixel_font.h"

namespace artgen {
namespace {

constexpr int kScale = 2, kMargin = 16, kGap = 14, kLabelGap = 4, kLabelScale = 2;
constexpr int kSheetWidth = 1032;
constexpr Colour kSheet = DarkGrey;

// Lays pictures out in rows, left to right, each with its label underneath.
class Shelf {
 public:
  explicit Shelf(Canvas& sheet) : sheet_(sheet) {}

  void Put(const Canvas& picture, const std::string& label) {
    const Canvas big = picture.Enlarged(kScale);
    const int width = std::max(big.Width(), LabelWidth(label, kLabelScale));
    if (x_ + width > kSheetWidth - kMargin) NewRow();
    sheet_.Paste(big, x_, y_);
    DrawLabel(sheet_, x_, y_ + big.Height() + kLabelGap, label, White, kLabelScale);
    rowHeight_ = std::max(rowHeight_, big.Height() + kLabelGap + 5 * kLabelScale);
    x_ += width + kGap;
  }
  void NewRow() {
    y_ += rowHeight_ + kGap;
    x_ = kMargin;
    rowHeight_ = 0;
  }
  int Bottom() const { return y_ + rowHeight_ + kMargin; }

 private:
  Canvas& sheet_;
  int x_ = kMargin, y_ = kMargin, rowHeight_ = 0;
};

Canvas TiledTwice(const Canvas& pattern) {
  Canvas c(2 * pattern.Width(), 2 * pattern.Height());
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) c.Paste(pattern, i * pattern.Width(), j * pattern.Height());
  return c;
}

Canvas OnBackground(const Sprite& s, Colour background) {
  Canvas c = s.image;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (s.clear[y * c.Width() + x]) c.Set(x, y, background);
  return c;
}

void PutAll(Shelf& shelf, const Artwork& art) {
  shelf.Put(art.back.picture, art.back.name);
  for (const auto& f : art.faces) shelf.Put(f.picture, f.name);
  shelf.NewRow();
  for (const auto& p : art.patterns) shelf.Put(TiledTwice(p.picture), p.name + " X4");
  shelf.NewRow();
  shelf.Put(art.banner.picture, art.banner.name);
  shelf.Put(OnBackground(art.icon, LightGrey), "BEMAZE");
  shelf.Put(OnBackground(art.icon, DarkCyan), "BEMAZE");
  shelf.Put(OnBackground(art.cursor, LightGrey), "BEMAZE_CUR");
  shelf.NewRow();
  for (const auto& d : art.digits) shelf.Put(d.picture, d.name.substr(5));
}

}  // namespace

Canvas DrawContactSheet(const Artwork& art) {
  // Lay out once on a scratch sheet to learn the height, then for real.
  Canvas scratch(kSheetWidth, 4000, kSheet);
  Shelf measure(scratch);
  PutAll(measure, art);
  Canvas sheet(kSheetWidth, measure.Bottom(), kSheet);
  Shelf shelf(sheet);
  PutAll(shelf, art);
  return sheet;
}

}  // namespace artgen
