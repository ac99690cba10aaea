#include "user/windows/window_system.h"
