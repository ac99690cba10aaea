// The modifiers SDL's text is reported with: right Alt that changed the key's own character is
// AltGr (Ctrl+Alt, which types), right Alt that left it is plain Alt (a mnemonic's).
#include <gtest/gtest.h>

#include "backend/backend.h"
#include "backend/sdl/keymap.h"

namespace sdltest {
namespace {

using backend::ModAlt;
using backend::ModCtrl;
using backend::ModShift;
using backend::sdl::TypingModsOf;

TEST(SdlKeymapTest, TextIsReportedWithAltGrAsCtrlAltAndRightAltAsAltWhereItChangedNothing) {
  struct Case {
    Uint16 mods;
    SDL_Keycode key;
    const char* text;
    unsigned reported;
  };
  const Case cases[] = {
      {KMOD_NONE, SDLK_x, "x", 0},
      {KMOD_LSHIFT, SDLK_x, "X", ModShift},
      {KMOD_LALT, SDLK_x, "x", ModAlt},                       // the mnemonic Alt+X
      {KMOD_LALT | KMOD_LSHIFT, SDLK_x, "X", ModAlt | ModShift},
      {KMOD_LCTRL | KMOD_LALT, SDLK_q, "@", ModCtrl | ModAlt},  // Ctrl+Alt stands for AltGr
      {KMOD_RALT, SDLK_x, "x", ModAlt},                       // right Alt is plain Alt on this layout
      {KMOD_RALT | KMOD_RSHIFT, SDLK_x, "X", ModAlt | ModShift},
      {KMOD_RALT, SDLK_q, "@", ModCtrl | ModAlt},             // right Alt as AltGr (ISO_Level3_Shift)
      {KMOD_RALT, SDLK_e, "\xE2\x82\xAC", ModCtrl | ModAlt},  // AltGr+E: the euro sign
      {KMOD_MODE, SDLK_q, "@", ModCtrl | ModAlt},             // Mode_switch
      {KMOD_MODE | KMOD_LALT, SDLK_q, "q", ModCtrl | ModAlt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TypingModsOf(c.mods, c.key, c.text), c.reported)
        << "mods " << std::hex << c.mods << " key " << c.key << " text " << c.text;
}

}  // namespace
}  // namespace sdltest
