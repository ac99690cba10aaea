#include <SDL.h>
#include "backend/sdl/keymap.h"
#include "user/windows/window_system.h"
