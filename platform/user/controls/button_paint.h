// Drawing a button in the Windows 3.1 look: push buttons with a black outline (its corners left
// out), a two-pixel bevel and, for the default one, a thicker outline; 12-pixel radio circles
// and check boxes with their text to the right; group boxes with their text on the top line.
#pragma once

#include <string>

#include "win/gdi.h"

namespace win::core {

struct ButtonLook {
  UINT type = 0;  // BS_*
  std::string text;
  UINT check = 0;
  bool pressed = false;
  bool focused = false;
  bool enabled = true;
};

// `brush`: the background from WM_CTLCOLOR (0: the default); the context holds the text colour
// the parent chose.
void PaintButton(HDC dc, const RECT& client, const ButtonLook& look, HBRUSH brush);

}  // namespace win::core
