// The string table: the remarks shown at the end of a one-player game (ids 1000 to 1162).
#pragma once

#include <span>

#include "win/resource.h"

std::span<const win::res::StringResource> StringTable();
