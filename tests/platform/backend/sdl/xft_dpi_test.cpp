// The desktop's density as the X resources give it (Xft.dpi), read from the resource string.
#include "backend/sdl/xft_dpi.h"

#include <gtest/gtest.h>

namespace backend::sdl {
namespace {

TEST(XftDpi, ReadFromTheResourceString) {
  EXPECT_EQ(XftDpiOf("Xcursor.size:\t48\nXft.dpi:\t192\nXft.hinting:\t1\n"), 192);
  EXPECT_EQ(XftDpiOf("Xft.antialias:\t1\nXft.dpi:\t288.0\n"), 288);
  EXPECT_EQ(XftDpiOf("Xft.dpi: 120\n"), 120);
  EXPECT_EQ(XftDpiOf(""), 0);
  EXPECT_EQ(XftDpiOf("Xft.dpi:\tlarge\n"), 0);
  EXPECT_EQ(XftDpiOf("*Xft.dpi.extra:\t192\n"), 0);
  EXPECT_EQ(XftDpiOf("Xcursor.size:\t48\nXft.dpi:\t96"), 96) << "the last line has no line end";
  EXPECT_EQ(XftDpiOf("Xft.dpi:\n192\n"), 0) << "the value ends with its line";
}

}  // namespace
}  // namespace backend::sdl
