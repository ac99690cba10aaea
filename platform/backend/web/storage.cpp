// The configuration folder lives in the browser's storage (Emscripten's IDBFS, loaded before
// the program starts): a save is put there once its file is in place.
#include <emscripten.h>

#include <string>

#include "backend/posix/internals.h"

namespace backend::os::detail {
namespace {

EM_ASYNC_JS(int, WebPersist, (), { return await bemaze.persist(); });

}  // namespace

int PersistFolder(const std::string&) { return WebPersist(); }

}  // namespace backend::os::detail
