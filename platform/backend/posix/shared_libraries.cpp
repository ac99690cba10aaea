// Libraries opened at their first use rather than by the loader at start, and the memory their
// work leaves freed.
#include <dlfcn.h>
#if !defined(__EMSCRIPTEN__)
#include <malloc.h>
#endif

#include "backend/system.h"

namespace backend::os {

void* OpenSharedLibrary(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

void* SharedLibrarySymbol(void* library, const char* name) {
  return library ? dlsym(library, name) : nullptr;
}

#if defined(__EMSCRIPTEN__)
// A page's memory only grows: there is nothing to give back.
void ReturnFreedMemory() {}
#else
void ReturnFreedMemory() { malloc_trim(0); }
#endif

}  // namespace backend::os
