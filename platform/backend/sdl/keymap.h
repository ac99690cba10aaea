// SDL key codes as the program's virtual keys.
#pragma once

#include <SDL.h>

namespace backend::sdl {

// 0 for a key the program has no virtual key for.
unsigned VirtualKeyOf(SDL_Keycode key);
unsigned ModsOf(Uint16 sdlMods);

}  // namespace backend::sdl
