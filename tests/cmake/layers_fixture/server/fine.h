// The server sees the rules and reaches the system itself.
#include <sys/random.h>

#include "engine/rules.h"
