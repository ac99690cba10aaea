// Placeholder: no control classes yet.
#include "user/system_classes.h"

namespace win::core {

bool RegisterSystemClass(LPCSTR) { return false; }

}  // namespace win::core
