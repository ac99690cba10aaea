// The page's connections are the browser's WebSockets to the page's own origin (ws:, or wss:
// for a page served over https:), so a page reaches the server it came from and no other.
// What they report joins the page's events (bemaze.post), which wakes the program's wait.
#include <emscripten.h>

#include "backend/backend.h"
#include "backend/web/connections.h"

namespace backend {
namespace {

// bemaze.sockets: the open ones by id (0 is none); bemaze.socketsMade counts them.
EM_JS(int, WebOpenConnection, (const char* path), {
  var all = bemaze.sockets = bemaze.sockets || {}, id = bemaze.socketsMade = (bemaze.socketsMade || 0) + 1, ws;
  try {
    ws = new WebSocket(location.origin.replace(/^http/, 'ws') + UTF8ToString(path));
  } catch (e) {
    return 0;
  }
  ws.binaryType = 'arraybuffer';
  all[id] = ws;
  var post = function(type, more) {
    if (all[id] !== ws) return;  // the program closed it
    if (type === bemaze.kinds.closed) delete all[id];
    bemaze.post(Object.assign({type: type, surface: id}, more));
  };
  ws.onopen = function() { post(bemaze.kinds.opened); };
  ws.onmessage = function(m) { post(bemaze.kinds.frame, {bytes: new Uint8Array(m.data)}); };
  ws.onclose = function(c) { post(bemaze.kinds.closed, {x: c.wasClean ? 0 : 1}); };
  return id;
});

EM_JS(int, WebSendFrame, (int id, const std::uint8_t* bytes, int count), {
  var ws = bemaze.sockets && bemaze.sockets[id];
  if (!ws || ws.readyState !== 1) return 0;
  ws.send(HEAPU8.slice(bytes, bytes + count));
  return 1;
});

// What it reported and the program has not taken finds no socket there.
EM_JS(void, WebCloseConnection, (int id), {
  var ws = bemaze.sockets && bemaze.sockets[id];
  if (ws) delete bemaze.sockets[id], ws.close();
});

EM_JS(int, WebLocation, (int query, char* buffer, int size), {
  var text = query ? location.search.substring(1) : location.origin + location.pathname;
  if (lengthBytesUTF8(text) >= size) return 0;
  stringToUTF8(text, buffer, size);
  return 1;
});

// An address longer than this is no address of ours.
std::string Location(bool query) {
  char text[1024];
  return WebLocation(query ? 1 : 0, text, sizeof text) ? std::string(text) : std::string();
}

EM_JS(int, WebTakenFrameLength, (), {
  return bemaze.taken && bemaze.taken.bytes ? bemaze.taken.bytes.length : 0;
});

EM_JS(void, WebCopyTakenFrame, (std::uint8_t* into), { HEAPU8.set(bemaze.taken.bytes, into); });

}  // namespace

// The page's own address is the server: nothing to name.
void SetConnectionServer(const std::string&) {}

ConnectionId OpenConnection(const std::string& path) {
  return static_cast<ConnectionId>(WebOpenConnection(path.c_str()));
}

bool SendFrame(ConnectionId connection, const std::uint8_t* bytes, std::size_t count) {
  return WebSendFrame(static_cast<int>(connection), bytes, static_cast<int>(count)) != 0;
}

void CloseConnection(ConnectionId connection) { WebCloseConnection(static_cast<int>(connection)); }

std::string ServerAddress() { return Location(false); }

std::string PageQuery() { return Location(true); }

std::vector<std::uint8_t> TakenFrame() {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(WebTakenFrameLength()));
  if (!frame.empty()) WebCopyTakenFrame(frame.data());
  return frame;
}

}  // namespace backend
