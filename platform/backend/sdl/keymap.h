// SDL key codes as the program's virtual keys.
#pragma once

#include <SDL.h>

namespace backend::sdl {

// 0 for a key the program has no virtual key for.
unsigned VirtualKeyOf(SDL_Keycode key);
unsigned ModsOf(Uint16 sdlMods);
// The modifiers that typed SDL's text for a key, as the platform reads a key's: AltGr as
// Ctrl+Alt. Right Alt is AltGr where it changed the key's own character (ISO_Level3_Shift on
// this layout) and plain Alt where it left it as it was.
unsigned TypingModsOf(Uint16 sdlMods, SDL_Keycode key, const char* utf8);

}  // namespace backend::sdl
