/*
 * Turns SDL's key codes and modifier bits into the virtual keys and Mod flags that the backend's
 * events carry. Key events use VirtualKeyOf and ModsOf directly; typed text goes through
 * TypingModsOf, which also compares the text with the key that produced it.
 */
#include "backend/sdl/keymap.h"

#include "backend/backend.h"

namespace backend::sdl {

unsigned VirtualKeyOf(SDL_Keycode key) {
  // SDL's letter codes are the lower-case characters, in order: SDLK_c is 2 past SDLK_a and gives
  // 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<unsigned>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<unsigned>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70u + static_cast<unsigned>(key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 0x0D;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 0x11;
    case SDLK_LALT:
    case SDLK_RALT: return 0x12;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_SPACE: return 0x20;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    // Zero means no virtual key; KeyEvent drops such a key.
    default: return 0;
  }
}

unsigned ModsOf(Uint16 sdlMods) {
  unsigned mods = 0;
  if (sdlMods & KMOD_SHIFT) mods |= ModShift;
  if (sdlMods & KMOD_CTRL) mods |= ModCtrl;
  if (sdlMods & KMOD_ALT) mods |= ModAlt;
  if (sdlMods & KMOD_MODE) mods |= ModCtrl | ModAlt;  // AltGr, as the environment saw it
  return mods;
}

// With right Alt held, Q typing "@" differs from the key's name and gains Ctrl and Alt; Q typing
// "q" matches it and keeps Alt alone.
unsigned TypingModsOf(Uint16 sdlMods, SDL_Keycode key, const char* utf8) {
  unsigned mods = ModsOf(sdlMods);
  // SDL names a character key by its character (a letter in upper case).
  if ((sdlMods & KMOD_RALT) && SDL_strcasecmp(utf8, SDL_GetKeyName(key)) != 0)
    mods |= ModCtrl | ModAlt;
  return mods;
}

}  // namespace backend::sdl
