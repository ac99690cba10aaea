// The about box banner: the name in chunky bevelled capitals over a row of tiles.
#include <map>

#include "artwork.h"

namespace artgen {
namespace {

// Letters therefore start 23 apart.
constexpr double kLetterWidth = 20, kLetterGap = 3;

// Each hole is cut out of the outer polygon, so whatever is painted below shows through it.
Shape Outlined(std::vector<Pt> outer, std::vector<std::vector<Pt>> holes = {}) {
  Shape s = Polygon(std::move(outer));
  for (auto& hole : holes) s = s - Polygon(std::move(hole));
  return s;
}

// Letter shapes in a 20 x 30 cell, strokes 6 wide with cut corners.
Shape Letter(char letter) {
  // Coordinates count from the top left of the cell with y growing downwards.
  switch (letter) {
    case 'B':
      return Outlined({{0, 0}, {15, 0}, {19, 4}, {19, 11}, {16, 14.5}, {20, 18}, {20, 26}, {16, 30}, {0, 30}},
                      {{{6, 5.5}, {12, 5.5}, {13, 6.5}, {13, 11}, {12, 12}, {6, 12}},
                       {{6, 17.5}, {13, 17.5}, {14, 18.5}, {14, 23.5}, {13, 24.5}, {6, 24.5}}});
    case 'E':
      return Outlined({{0, 0}, {20, 0}, {20, 6}, {6, 6}, {6, 12}, {16, 12}, {16, 18}, {6, 18},
                       {6, 24}, {20, 24}, {20, 30}, {0, 30}});
    case 'M':
      return Outlined({{0, 0}, {6, 0}, {10, 8}, {14, 0}, {20, 0}, {20, 30}, {14, 30}, {14, 14},
                       {10, 21}, {6, 14}, {6, 30}, {0, 30}});
    case 'A':
      return Outlined({{4, 0}, {16, 0}, {20, 4}, {20, 30}, {14, 30}, {14, 20}, {6, 20}, {6, 30},
                       {0, 30}, {0, 4}},
                      {{{7, 6}, {13, 6}, {14, 7}, {14, 14}, {6, 14}, {6, 7}}});
    case 'Z':
      return Outlined({{0, 0}, {20, 0}, {20, 6}, {8.5, 24}, {20, 24}, {20, 30}, {0, 30}, {0, 24},
                       {11.5, 6}, {0, 6}});
    case 'N':
      return Outlined({{0, 0}, {6, 0}, {14, 15}, {14, 0}, {20, 0}, {20, 30}, {14, 30}, {6, 15},
                       {6, 30}, {0, 30}});
    case 'T':
      return Outlined({{0, 0}, {20, 0}, {20, 6}, {13, 6}, {13, 30}, {7, 30}, {7, 6}, {0, 6}});
  }
  // A character without a case draws nothing but still takes up its cell, because positions come
  // from the index in the word.
  return Nothing();
}

}  // namespace

// Later painting covers earlier painting, so the order is extrusion, letters, edge highlights and
// then tiles. The list of faces must hold at least 22 entries, as index 21 is used.
Canvas DrawBanner(const Canvas& back, const std::vector<NamedPicture>& faces) {
  Canvas banner(253, 88, DarkCyan);
  const std::string word = "BEMAZEMENT";
  const double width = word.size() * kLetterWidth + (word.size() - 1) * kLetterGap;
  // Ten letters and nine gaps make 227. The further 3 leaves room for the extrusion, so the left
  // edge is (253 - 227 - 3) / 2 = 11.5.
  const double left = (banner.Width() - width - 3) / 2, top = 5;
  Shape text = Nothing();
  for (std::size_t i = 0; i < word.size(); ++i)
    text = text | Translated(Letter(word[i]), left + i * (kLetterWidth + kLetterGap), top);
  // A solid extrusion to the lower right, then the face of the letters with a bright top edge.
  for (int d = 3; d >= 1; --d) banner.Fill(Translated(text, d, d), Black);
  banner.Draw(text, Yellow, Black);
  // Taking away the same text moved down by 2 leaves a strip 2 high under each upper edge, also
  // below the holes. It has to follow Draw, which would paint over it.
  banner.Fill(text - Translated(text, 0, 2), White);
  // The mirror image: moved up by 2, what remains is the strip along the lower edges.
  banner.Fill(text - Translated(text, 0, -2), DarkYellow);

  // A pair found among face-down tiles.
  const int tileTop = 44, gap = 6, count = 5;
  // Whole-number division: tiles 40 wide would make a row of 224 and start at 29 / 2 = 14.
  const int rowLeft = (banner.Width() - (count * back.Width() + (count - 1) * gap)) / 2;
  // Pointers let the same picture appear several times without copying it.
  const Canvas* row[count] = {&back, &faces[21].picture, &back, &faces[21].picture, &back};
  for (int i = 0; i < count; ++i) banner.Paste(*row[i], rowLeft + i * (back.Width() + gap), tileTop);
  return banner;
}

}  // namespace artgen
