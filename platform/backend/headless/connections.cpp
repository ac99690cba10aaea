// The headless desktop's connections are real ones (backend/websocket), so the program's room
// client is tested against the real server. The virtual clock follows the real one while the
// program waits for the network: a wait that a frame ends after 30 ms has taken 30 ms.
#include "backend/headless/headless_network.h"

#include <chrono>

#include "backend/headless/headless_desktop.h"
#include "backend/websocket/connections.h"

namespace backend {
namespace {

websocket::Connections& TheConnections() {
  static websocket::Connections connections;
  return connections;
}

}  // namespace

std::string& NamedServer() {
  static std::string named;
  return named;
}

void SetConnectionServer(const std::string& hostAndPort) {
  NamedServer() = hostAndPort;
  TheConnections().SetServer(hostAndPort);
}

std::string ServerAddress() { return NamedServer().empty() ? "" : "http://" + NamedServer() + "/"; }

std::string PageQuery() { return ""; }

ConnectionId OpenConnection(const std::string& path) { return TheConnections().Open(path); }

bool SendFrame(ConnectionId connection, const std::uint8_t* bytes, std::size_t count) {
  return TheConnections().Send(connection, bytes, count);
}

void CloseConnection(ConnectionId connection) { TheConnections().Close(connection); }

namespace headless {

void TakeNetworkEvents() {
  Event event;
  while (TheConnections().Take(event)) TheDesktop().events.push_back(std::move(event));
}

bool NetworkLive() { return TheConnections().AnyLive(); }

int AwaitNetwork(int ms) {
  const auto start = std::chrono::steady_clock::now();
  const bool came = TheConnections().Await(ms);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  TheDesktop().now += static_cast<std::uint32_t>(waited.count());
  TakeNetworkEvents();
  return came ? static_cast<int>(waited.count()) : -1;
}

void ResetNetwork() {
  NamedServer().clear();
  TheConnections().Reset();
}

void BreakNetwork() { TheConnections().Break(); }

}  // namespace headless
}  // namespace backend
