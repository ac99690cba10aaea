#include "win/types.h"
#include <chrono>
