// LoadString: the program's string table, from the resources compiled in.
#include "core/resources.h"
#include "win/kernel.h"
#include "win/user.h"

namespace win {

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const res::StringResource* found = core::FindString(id);
  lstrcpyn(buffer, found != nullptr ? found->text : "", size);
  return lstrlen(buffer);
}

}  // namespace win
