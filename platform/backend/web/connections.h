// The page's connections (connections.cpp): what events.cpp needs of them.
#pragma once

#include <cstdint>
#include <vector>

namespace backend {

// The bytes of the connection's message the page handed over last (bemaze.take).
std::vector<std::uint8_t> TakenFrame();

}  // namespace backend
