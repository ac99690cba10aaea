// SDL key codes as the program's virtual keys.
#pragma once

#include <SDL.h>

namespace backend::sdl {

// 0 for a key the program has no virtual key for.
unsigned VirtualKeyOf(SDL_Keycode key);
unsigned ModsOf(Uint16 sdlMods);
// Whether SDL's text for a key pressed with these modifiers is a mnemonic's by-product, to be
// dropped: left Alt held (without Ctrl), or right Alt that left the key's own character
// unchanged (it is Alt on this layout). Right Alt that changed it is AltGr, which types, and so
// does Mode_switch.
bool TextIsAltShortcut(Uint16 sdlMods, SDL_Keycode key, const char* utf8);

}  // namespace backend::sdl
