// The window system's tests bring no resources of their own.
#include "win/resource.h"

namespace win::res {

const ResourceTable& ProgramResources() {
  static const ResourceTable table{};
  return table;
}

}  // namespace win::res
