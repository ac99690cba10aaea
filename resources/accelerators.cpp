// F2 deals a new game.
#include "resources/resources.h"
#include "win/styles.h"

namespace {

// FVIRTKEY makes the key a virtual-key code, not a character; 1024 is also the menu's New.
constexpr win::res::AccelEntry kGameAcc[] = {{win::FVIRTKEY, win::VK_F2, 1024}};
constexpr win::res::AccelResource kAccelerators[] = {{"GAMEACC", kGameAcc}};

}  // namespace

std::span<const win::res::AccelResource> AcceleratorResources() { return kAccelerators; }
