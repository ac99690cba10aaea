/*
 * Draws short labels from a built-in table of letters three pixels wide and five high, enlarged by
 * a whole factor. Each character is looked up by a linear search, and its '1' cells are set on the
 * canvas as square blocks. Measuring and drawing share a step of four cells per character, so a
 * change of spacing must be made in both.
 */
#include "pixel_font.h"

namespace artgen {
namespace {

struct Glyph {
  char letter;
  const char* rows;  // five rows of three pixels
};

constexpr Glyph kGlyphs[] = {
    {'A', "010101111101101"}, {'B', "110101110101110"}, {'C', "011100100100011"},
    {'D', "110101101101110"}, {'E', "111100110100111"}, {'F', "111100110100100"},
    {'G', "011100101101011"}, {'H', "101101111101101"}, {'I', "111010010010111"},
    {'J', "001001001101010"}, {'K', "101101110101101"}, {'L', "100100100100111"},
    {'M', "101111111101101"}, {'N', "110101101101101"}, {'O', "010101101101010"},
    {'P', "110101110100100"}, {'Q', "010101101110011"}, {'R', "110101110101101"},
    {'S', "011100010001110"}, {'T', "111010010010010"}, {'U', "101101101101111"},
    {'V', "101101101101010"}, {'W', "101101111111101"}, {'X', "101101010101101"},
    {'Y', "101101010010010"}, {'Z', "111001010100111"}, {'0', "111101101101111"},
    {'1', "010110010010111"}, {'2', "110001010100111"}, {'3', "110001010001110"},
    {'4', "101101111001001"}, {'5', "111100110001110"}, {'6', "011100111101111"},
    {'7', "111001010010010"}, {'8', "111101111101111"}, {'9', "111101111001110"},
    {'_', "000000000000111"}, {'-', "000000111000000"}, {'.', "000000000000010"},
};

const char* RowsOf(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
  // Lower case is folded to capitals because the table holds no small letters.
  for (const Glyph& g : kGlyphs)
    if (g.letter == letter) return g.rows;
  return nullptr;
}

}  // namespace

int LabelWidth(std::string_view text, int scale) {
  // The gap after the last letter is not counted: three letters at scale 2 give (12 - 1) * 2 = 22,
  // while DrawLabel moves x on by 24.
  return text.empty() ? 0 : (4 * int(text.size()) - 1) * scale;
}

int DrawLabel(Canvas& canvas, int x, int y, std::string_view text, Colour c, int scale) {
  for (char letter : text) {
    // A character without a glyph, such as a space, draws nothing but still takes up its full
    // step.
    if (const char* rows = RowsOf(letter))
      for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 3; ++i)
          if (rows[j * 3 + i] == '1')
            for (int dy = 0; dy < scale; ++dy)
              for (int dx = 0; dx < scale; ++dx)
                canvas.Set(x + i * scale + dx, y + j * scale + dy, c);
    x += 4 * scale;
  }
  return x;
}

}  // namespace artgen
