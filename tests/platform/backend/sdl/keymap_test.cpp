// Which text SDL sends along with a key is typing, and which is the by-product of an Alt
// shortcut.
#include <gtest/gtest.h>

#include "backend/sdl/keymap.h"

namespace sdltest {
namespace {

using backend::sdl::TextIsAltShortcut;

TEST(SdlKeymapTest, TextUnderAltIsDroppedUnlessAltGrMadeIt) {
  struct Case {
    Uint16 mods;
    SDL_Keycode key;
    const char* text;
    bool dropped;
  };
  const Case cases[] = {
      {KMOD_NONE, SDLK_x, "x", false},
      {KMOD_LSHIFT, SDLK_x, "X", false},
      {KMOD_LALT, SDLK_x, "x", true},              // the mnemonic Alt+X
      {KMOD_LALT | KMOD_LSHIFT, SDLK_x, "X", true},
      {KMOD_LALT, SDLK_4, "4", true},
      {KMOD_LCTRL | KMOD_LALT, SDLK_q, "@", false},  // Ctrl+Alt stands for AltGr
      {KMOD_RALT, SDLK_x, "x", true},              // right Alt is plain Alt on this layout
      {KMOD_RALT | KMOD_RSHIFT, SDLK_x, "X", true},
      {KMOD_RALT, SDLK_q, "@", false},             // right Alt as AltGr (ISO_Level3_Shift)
      {KMOD_RALT, SDLK_e, "\xE2\x82\xAC", false},  // AltGr+E: the euro sign
      {KMOD_MODE, SDLK_q, "@", false},             // Mode_switch
      {KMOD_MODE | KMOD_LALT, SDLK_q, "q", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextIsAltShortcut(c.mods, c.key, c.text), c.dropped)
        << "mods " << std::hex << c.mods << " key " << c.key << " text " << c.text;
}

}  // namespace
}  // namespace sdltest
