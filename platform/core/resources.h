// Looking up the program's resources by name (without regard to case) or by number.
#pragma once

#include "win/resource.h"

namespace win::core {

const res::BinaryResource* FindBinary(res::BinaryKind kind, LPCSTR name);
const res::StringResource* FindString(UINT id);
const res::MenuResource* FindMenu(LPCSTR name);
const res::AccelResource* FindAccelerators(LPCSTR name);
const res::DialogResource* FindDialog(LPCSTR name);

// Equal names: both numbers and equal, or both strings equal without regard to ASCII case.
bool ResourceNameEquals(LPCSTR wanted, LPCSTR stored);

}  // namespace win::core
