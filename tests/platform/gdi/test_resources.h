// The resources the GDI tests load by name, and the pictures they were made from.
#pragma once

#include "test_images.h"

namespace gditest {

const Picture& Tiny4();   // "TINY4": 4-bit, 3 x 2, bottom-up
const Picture& Mono9();   // "MONO9": 1-bit, 9 x 2 (rows padded), black and white
const Picture& Top24();   // "TOP24": 24-bit, 2 x 2, top-down
const Picture& Icon32();  // "ICON32": 4-bit icon with a clear corner
const Bytes& Tiny4File();
const Bytes& Icon32File();
const Bytes& CursorFile();  // 1-bit, hot spot (10, 1)

}  // namespace gditest
