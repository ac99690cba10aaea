// F2 deals a new game; F1, the desktop's help key, opens the help's index.
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "win/styles.h"

namespace {

constexpr win::res::AccelEntry kGameAcc[] = {{win::FVIRTKEY, win::VK_F2, NewGameCommand},
                                             {win::FVIRTKEY, win::VK_F1, HelpIndexCommand}};
constexpr win::res::AccelResource kAccelerators[] = {{"GAMEACC", kGameAcc}};

}  // namespace

std::span<const win::res::AccelResource> AcceleratorResources() { return kAccelerators; }
