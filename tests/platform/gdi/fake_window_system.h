// What the fake window system of the GDI tests reports.
#pragma once

namespace gditest {

inline constexpr int kFakeScreenWidth = 1024;
inline constexpr int kFakeScreenHeight = 768;

}  // namespace gditest
