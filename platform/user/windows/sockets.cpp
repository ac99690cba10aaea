// The sockets of win/winsock.h over the desktop's connections: each connection's events become
// the message its window asked for, posted as the desktop's other news is, and what came waits
// with the socket until recv takes it.
#include <deque>
#include <map>
#include <vector>

#include "user/windows/window_system.h"
#include "win/winsock.h"

namespace win {
namespace core {
namespace {

struct Socket {
  backend::ConnectionId connection = 0;
  HWND window{};
  UINT message = 0;
  bool open = false;
  std::deque<std::vector<std::uint8_t>> received;
};

struct Sockets {
  std::map<SOCKET, Socket> byHandle;
  SOCKET last = 0;
  int lastError = 0;
};

Sockets& TheSockets() {
  static Sockets sockets;
  return sockets;
}

Socket* Find(SOCKET handle) {
  auto it = TheSockets().byHandle.find(handle);
  return it == TheSockets().byHandle.end() ? nullptr : &it->second;
}

SOCKET HandleOf(backend::ConnectionId connection) {
  for (auto& [handle, socket] : TheSockets().byHandle)
    if (socket.connection == connection) return handle;
  return INVALID_SOCKET;
}

int Fail(int error) {
  TheSockets().lastError = error;
  return SOCKET_ERROR;
}

// Handles are small and never 0; one still in use is skipped.
SOCKET NextHandle() {
  Sockets& s = TheSockets();
  do s.last = static_cast<SOCKET>(s.last + 1); while (s.last == INVALID_SOCKET || s.byHandle.count(s.last));
  return s.last;
}

void Notify(SOCKET handle, const Socket& socket, WORD event, WORD error) {
  PostMessage(socket.window, socket.message, handle, MAKELPARAM(event, error));
}

}  // namespace

void ConnectionEvent(const backend::Event& e) {
  const SOCKET handle = HandleOf(e.connection);
  Socket* socket = Find(handle);
  if (socket == nullptr) return;
  switch (e.type) {
    case backend::EventType::ConnectionOpened:
      socket->open = true;
      Notify(handle, *socket, FD_CONNECT, 0);
      return;
    case backend::EventType::ConnectionFrame:
      socket->received.push_back(e.frame);
      Notify(handle, *socket, FD_READ, 0);
      return;
    case backend::EventType::ConnectionClosed:
      if (socket->open) {
        Notify(handle, *socket, FD_CLOSE, e.failed ? WSAECONNRESET : 0);
      } else {
        Notify(handle, *socket, FD_CONNECT, WSAECONNREFUSED);
      }
      socket->open = false;
      socket->connection = 0;  // the desktop forgot it; the handle stays until closesocket
      return;
    default: return;
  }
}

void ResetSockets() {
  for (auto& [handle, socket] : TheSockets().byHandle)
    if (socket.connection) backend::CloseConnection(socket.connection);
  TheSockets() = Sockets{};
}

}  // namespace core

SOCKET WSAOpenWebSocket(HWND window, UINT message, LPCSTR path) {
  const backend::ConnectionId connection = backend::OpenConnection(path ? path : "/");
  if (connection == 0) {
    core::Fail(WSAECONNREFUSED);
    return INVALID_SOCKET;
  }
  const SOCKET handle = core::NextHandle();
  core::TheSockets().byHandle[handle] = core::Socket{connection, window, message, false, {}};
  return handle;
}

int send(SOCKET handle, const char* buffer, int length, int) {
  core::Socket* socket = core::Find(handle);
  if (socket == nullptr || length < 0) return core::Fail(WSAENOTSOCK);
  if (!socket->open) return core::Fail(WSAENOTCONN);
  if (!backend::SendFrame(socket->connection, reinterpret_cast<const std::uint8_t*>(buffer),
                          static_cast<std::size_t>(length)))
    return core::Fail(WSAENOTCONN);
  return length;
}

int recv(SOCKET handle, char* buffer, int length, int) {
  core::Socket* socket = core::Find(handle);
  if (socket == nullptr) return core::Fail(WSAENOTSOCK);
  if (socket->received.empty()) return core::Fail(WSAEWOULDBLOCK);
  std::vector<std::uint8_t> message = std::move(socket->received.front());
  socket->received.pop_front();
  if (length < 0 || message.size() > static_cast<std::size_t>(length)) return core::Fail(WSAEMSGSIZE);
  std::copy(message.begin(), message.end(), buffer);
  return static_cast<int>(message.size());
}

int closesocket(SOCKET handle) {
  core::Socket* socket = core::Find(handle);
  if (socket == nullptr) return core::Fail(WSAENOTSOCK);
  if (socket->connection) backend::CloseConnection(socket->connection);
  core::TheSockets().byHandle.erase(handle);
  return 0;
}

int WSAGetServerAddress(LPSTR buffer, int size) {
  const std::string address = backend::ServerAddress();
  if (address.empty() || size <= static_cast<int>(address.size())) return 0;
  address.copy(buffer, address.size());
  buffer[address.size()] = '\0';
  return static_cast<int>(address.size());
}

int WSAGetLastError() { return core::TheSockets().lastError; }

}  // namespace win
