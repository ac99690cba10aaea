// The desktop game plays at one screen: it opens no connection (the page and the tests do).
#include "backend/backend.h"

namespace backend {

void SetConnectionServer(const std::string&) {}

ConnectionId OpenConnection(const std::string&) { return 0; }

bool SendFrame(ConnectionId, const std::uint8_t*, std::size_t) { return false; }

void CloseConnection(ConnectionId) {}

std::string ServerAddress() { return ""; }

std::string PageQuery() { return ""; }

}  // namespace backend
