// The program's resource tables, gathered by ProgramResources() (resource_table.cpp).
#pragma once

#include <span>

#include "win/resource.h"

std::span<const win::res::MenuResource> MenuResources();
std::span<const win::res::AccelResource> AcceleratorResources();
std::span<const win::res::DialogResource> DialogResources();
