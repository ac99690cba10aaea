// Whether the page may be left without losing anything: its beforeunload asks (page.js), and
// cannot wait, so the platform's windows answer at once (WM_QUERYENDSESSION), between two of the
// program's waits (ASYNCIFY lets a call in while the program is suspended in one, as long as the
// call itself waits for nothing).
#include <emscripten.h>

#include "backend/backend.h"

namespace backend {
namespace {

EndQuery endQuery = nullptr;

}  // namespace

void OnEndQuery(EndQuery query) { endQuery = query; }

}  // namespace backend

extern "C" EMSCRIPTEN_KEEPALIVE int bemaze_may_leave() {
  return backend::endQuery == nullptr || backend::endQuery() ? 1 : 0;
}
