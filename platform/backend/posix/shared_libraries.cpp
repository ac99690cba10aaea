// Libraries opened at their first use rather than by the loader at start, and the memory their
// work leaves freed.
#include <dlfcn.h>
#include <malloc.h>

#include "backend/system.h"

namespace backend::os {

void* OpenSharedLibrary(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

void* SharedLibrarySymbol(void* library, const char* name) {
  return library ? dlsym(library, name) : nullptr;
}

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace backend::os
