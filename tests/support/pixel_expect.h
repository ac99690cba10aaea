// Pixel tests: compare a block of pixels with an expectation drawn as rows of characters.
//
//   EXPECT_TRUE(PixelsMatch(ReadDC(dc), 0, 0, {"AAAA",
//                                              "A..B"}, {{'A', 0xFF0000}, {'.', 0xFFFFFF}}));
//
// Each character stands for the colour the legend gives it (0x00RRGGBB); '?' matches anything.
// On a mismatch the message names the first differing pixel and shows the block as read, and
// the actual and expected images are written as PPM files into $BEMAZE_TEST_ARTIFACTS (or the
// current folder, where ctest keeps the test's log), named after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Reads the pixel at (x, y) as 0x00RRGGBB.
using PixelReader = std::function<std::uint32_t(int x, int y)>;
using Legend = std::map<char, std::uint32_t>;

::testing::AssertionResult PixelsMatch(const PixelReader& read, int left, int top,
                                       const std::vector<std::string>& rows,
                                       const Legend& legend);

// The same for a block compared with a picture of what it should be (a reference drawing, or a
// function of the position): true where every pixel is equal, leaving out those `ignored`
// names (shown as '?' is in the expected image).
//
//   EXPECT_TRUE(ImagesMatch(ReadDC(dc), ReadDC(reference), 0, 0, 120, 50));
::testing::AssertionResult ImagesMatch(const PixelReader& read, const PixelReader& expected,
                                       int left, int top, int width, int height,
                                       const std::function<bool(int x, int y)>& ignored = {});

// Writes width x height pixels read from (left, top) as a binary PPM; false if it cannot.
bool WritePpm(const std::string& path, const PixelReader& read, int left, int top, int width,
              int height);

}  // namespace testsupport
