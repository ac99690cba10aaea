#include <cstdio>
#include "backend/system.h"
#include "kernel/file_io.h"
#include "win/kernel.h"
