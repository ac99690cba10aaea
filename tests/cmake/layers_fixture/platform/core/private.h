#include "backend/headless/headless_desktop.h"
