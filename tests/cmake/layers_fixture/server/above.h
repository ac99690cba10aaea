// The server never sees the platform.
#include "win/types.h"
