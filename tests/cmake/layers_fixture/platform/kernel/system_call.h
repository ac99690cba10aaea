#include <fcntl.h>
#include "backend/posix/internals.h"
