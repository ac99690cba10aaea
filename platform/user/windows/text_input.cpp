// Where typing goes, told to the desktop: a phone's keyboard is drawn on the screen and comes
// up only while a field waits for typing, by that field.
#include "backend/backend.h"
#include "user/windows/input.h"
#include "user/windows/window_system.h"

namespace win::core {

void FieldTakesTyping(HWND field) {
  Window* w = FindWindow(field);
  if (w == nullptr) return;
  Window& top = TopLevelOf(*w);
  if (!top.surface) return;
  const POINT origin = WindowOriginOnSurface(*w);
  backend::StartTextInput(top.surface->id, origin.x, origin.y, OuterWidth(*w), OuterHeight(*w));
}

void FieldLeavesTyping() { backend::StopTextInput(); }

}  // namespace win::core
