#include "backend/headless/headless_desktop.h"
#include "user/windows/window_system.h"
