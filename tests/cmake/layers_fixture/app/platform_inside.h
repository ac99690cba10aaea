#include <SDL.h>
#include "user/windows/window_system.h"
