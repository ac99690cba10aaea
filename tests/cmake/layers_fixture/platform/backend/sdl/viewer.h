#include <spawn.h>
#include <sys/wait.h>
#include "backend/sdl/viewers.h"
