// A figure of the SDL backend for the idle benchmark: how often a blocking wait returned.
#pragma once

namespace backend::sdl {

int WakeUps();

}  // namespace backend::sdl
