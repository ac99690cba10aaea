/*
 * Compares a block of pixels with an expectation given as rows of characters or as a second
 * reader, using one scan for both. PixelsMatch and ImagesMatch wrap their expectation in small
 * callables for the colour, the positions to skip and the wording, and FirstDifference walks the
 * block with them until the first mismatch. Only then are the two pictures written, under paths
 * from ArtifactPath, whose counter ties the pair together. The readers are called again for the
 * pictures and the printed block, so they have to give the same answer each time.
 */
#include "support/pixel_expect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace testsupport {
namespace {

constexpr std::uint32_t kAnyColour = 0xFF00FF;  // how '?' shows in the expected image
constexpr int kLargestShownBlock = 64;          // larger blocks are not printed as text

// The counter lasts for the whole process, so several failures in one test get separate files,
// such as Suite.Name-0-actual.ppm and then Suite.Name-1-actual.ppm. Outside a running test the
// name falls back to "pixels".
std::string ArtifactPath(const std::string& what) {
  static int failures = 0;
  const char* folder = std::getenv("BEMAZE_TEST_ARTIFACTS");
  std::string name = "pixels";
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
    name = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterised tests have slashes in their names, which would otherwise be taken as folders in
  // the path.
  for (char& c : name)
    if (c == '/') c = '_';
  std::ostringstream path;
  path << (folder && *folder ? folder : ".") << "/" << name << "-" << failures << "-" << what
       << ".ppm";
  // The number moves on only after "expected", so "actual" has to be asked for first if both files
  // are to share it.
  if (what == "expected") ++failures;
  return path.str();
}

// The block as read, in the legend's characters ('#' for a colour it does not have).
std::string Render(const PixelReader& read, int left, int top, int width, int height,
                   const Legend& legend) {
  std::string out;
  for (int y = 0; y < height; ++y) {
    out += "    \"";
    for (int x = 0; x < width; ++x) {
      // The loop over the legend does not stop at a hit: if two characters share a colour, the
      // later one in the map's order is shown.
      char shown = '#';
      for (const auto& [c, colour] : legend)
        if (c != '?' && colour == read(left + x, top + y)) shown = c;
      out += shown;
    }
    out += "\"\n";
  }
  return out;
}

}  // namespace

bool WritePpm(const std::string& path, const PixelReader& read, int left, int top, int width,
              int height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = read(left + x, top + y);
      // Each cast keeps the low eight bits, so 0xFF8040 is written as FF, 80, 40 and anything
      // above bit 23 is dropped.
      const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                    static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, file);
    }
  // Buffered bytes may reach the disk only on closing, so the result of fclose decides the answer.
  return std::fclose(file) == 0;
}

namespace {

// The first pixel of the block where `read` differs from `expected` (but where `anything`
// holds), reported with both images written out; `describe` names the expected colour.
::testing::AssertionResult FirstDifference(const PixelReader& read, const PixelReader& expected,
                                           const std::function<bool(int, int)>& anything,
                                           int left, int top, int width, int height,
                                           const std::function<std::string(int, int)>& describe,
                                           const std::string& shownBlock) {
  // The scan goes row by row in absolute coordinates, so the pixel reported is the leftmost one of
  // the topmost differing row.
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) {
      const std::uint32_t got = read(x, y);
      // The wildcard is asked first, so the placeholder colour is never compared with a real
      // pixel.
      if (anything(x, y) || got == expected(x, y)) continue;
      const std::string actualPath = ArtifactPath("actual");
      const std::string expectedPath = ArtifactPath("expected");
      WritePpm(actualPath, read, left, top, width, height);
      WritePpm(expectedPath, expected, left, top, width, height);
      char message[160];
      std::snprintf(message, sizeof message,
                    "first difference at (%d, %d): expected %s0x%06X, got 0x%06X", x, y,
                    describe(x, y).c_str(), expected(x, y), got);
      auto failure = ::testing::AssertionFailure() << message << "\n";
      if (!shownBlock.empty()) failure << "  read:\n" << shownBlock;
      return failure << "  images: " << actualPath << " and " << expectedPath;
    }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult PixelsMatch(const PixelReader& read, int left, int top,
                                       const std::vector<std::string>& rows,
                                       const Legend& legend) {
  // The longest row sets the width. An empty list of rows gives a block of no pixels, which
  // matches.
  const int height = static_cast<int>(rows.size());
  int width = 0;
  for (const std::string& row : rows) width = std::max(width, static_cast<int>(row.size()));
  // The expectation as characters, '?' where a row is short.
  auto charAt = [&](int x, int y) {
    const std::string& row = rows[static_cast<std::size_t>(y)];
    return x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(x)] : '?';
  };
  // Unknown characters are reported before any pixel is read, and legend.at below can then rely on
  // finding its key.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (charAt(x, y) != '?' && legend.count(charAt(x, y)) == 0)
        return ::testing::AssertionFailure()
               << "the legend has no colour for '" << charAt(x, y) << "'";
  // FirstDifference passes absolute positions while the rows count from zero: with left at 10, x =
  // 12 is column 2.
  auto expectedColour = [&](int x, int y) {
    return charAt(x - left, y - top) == '?' ? kAnyColour : legend.at(charAt(x - left, y - top));
  };
  auto anything = [&](int x, int y) { return charAt(x - left, y - top) == '?'; };
  auto describe = [&](int x, int y) { return std::string("'") + charAt(x - left, y - top) + "' "; };
  // The text is rendered before the comparison, even for a block that matches, and the size limit
  // bounds that work.
  const bool small = width <= kLargestShownBlock && height <= kLargestShownBlock;
  return FirstDifference(read, expectedColour, anything, left, top, width, height, describe,
                         small ? Render(read, left, top, width, height, legend) : "");
}

::testing::AssertionResult ImagesMatch(const PixelReader& read, const PixelReader& expected,
                                       int left, int top, int width, int height,
                                       const std::function<bool(int x, int y)>& ignored) {
  // An empty `ignored` is tested before the call, since calling an empty std::function throws.
  auto anything = [&](int x, int y) { return ignored && ignored(x, y); };
  auto shown = [&](int x, int y) { return anything(x, y) ? kAnyColour : expected(x, y); };
  return FirstDifference(read, shown, anything, left, top, width, height,
                         [](int, int) { return std::string(); }, "");
}

}  // namespace testsupport
