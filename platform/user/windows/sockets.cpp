// The sockets of win/winsock.h over the desktop's connections: each connection's events become
// the message its window asked for, posted as the desktop's other news is, and what came waits
// with the socket until recv takes it.
#include <array>
#include <vector>

#include "user/windows/window_system.h"
#include "win/winsock.h"

namespace win {
namespace core {
namespace {

// A program has a connection or two at a time: a few places in a table, no growing map.
constexpr int MaxSockets = 8;

// One place in the table. The handle marks it as taken from WSAOpenWebSocket until closesocket,
// while `connection` can drop to 0 earlier, when the connection ends; frames that came before then
// can still be read.
struct Socket {
  SOCKET handle = INVALID_SOCKET;  // INVALID_SOCKET: a free place
  backend::ConnectionId connection = 0;
  HWND window{};
  UINT message = 0;
  // True between the opened and the closed event. send requires it, and ConnectionEvent uses it to
  // tell a lost connection from one that never came about.
  bool open = false;
  std::vector<std::vector<std::uint8_t>> received;  // oldest first
};

// ResetSockets replaces this record whole, so the handle counter and the last error start afresh
// together with the table.
struct Sockets {
  std::array<Socket, MaxSockets> table;
  SOCKET last = 0;
  int lastError = 0;
};

Sockets& TheSockets() {
  static Sockets sockets;
  return sockets;
}

Socket* Find(SOCKET handle) {
  // Free places hold this very value, so without the check a free place would be found as if it
  // were a socket.
  if (handle == INVALID_SOCKET) return nullptr;
  for (Socket& socket : TheSockets().table)
    if (socket.handle == handle) return &socket;
  return nullptr;
}

// A socket whose connection ended keeps its handle with connection 0, so 0 must not be looked up
// here; ConnectionEvent rules it out first.
Socket* OfConnection(backend::ConnectionId connection) {
  for (Socket& socket : TheSockets().table)
    if (socket.handle != INVALID_SOCKET && socket.connection == connection) return &socket;
  return nullptr;
}

// Keeps the error for WSAGetLastError and hands back SOCKET_ERROR, so a caller fails in one
// statement. Successful calls do not clear an earlier error.
int Fail(int error) {
  TheSockets().lastError = error;
  return SOCKET_ERROR;
}

// Handles are small and never 0; one still in use is skipped.
SOCKET NextHandle() {
  Sockets& s = TheSockets();
  do s.last = static_cast<SOCKET>(s.last + 1); while (s.last == INVALID_SOCKET || Find(s.last));
  return s.last;
}

void Notify(const Socket& socket, WORD event, WORD error) {
  // wParam names the socket; lParam holds the event in its low word and the error, 0 for none, in
  // its high word.
  PostMessage(socket.window, socket.message, socket.handle, MAKELPARAM(event, error));
}

}  // namespace

void ConnectionEvent(const backend::Event& e) {
  Socket* socket = e.connection ? OfConnection(e.connection) : nullptr;
  if (socket == nullptr) return;
  switch (e.type) {
    case backend::EventType::ConnectionOpened:
      socket->open = true;
      Notify(*socket, FD_CONNECT, 0);
      return;
    case backend::EventType::ConnectionFrame:
      // The frame is stored before its notice is posted, so recv finds it when the window reacts.
      // Three frames make three FD_READ messages, and each successful recv takes one frame.
      socket->received.push_back(e.frame);
      Notify(*socket, FD_READ, 0);
      return;
    case backend::EventType::ConnectionClosed:
      // A close before any open means the attempt failed, so the window hears the outcome of its
      // connect; afterwards it is an FD_CLOSE, with an error only if the connection failed.
      if (socket->open) {
        Notify(*socket, FD_CLOSE, e.failed ? WSAECONNRESET : 0);
      } else {
        Notify(*socket, FD_CONNECT, WSAECONNREFUSED);
      }
      socket->open = false;
      socket->connection = 0;  // the desktop forgot it; the handle stays until closesocket
      return;
    default: return;
  }
}

// The connections are closed first, because clearing the table loses their ids.
void ResetSockets() {
  for (Socket& socket : TheSockets().table)
    if (socket.handle != INVALID_SOCKET && socket.connection) backend::CloseConnection(socket.connection);
  TheSockets() = Sockets{};
}

}  // namespace core

// Returns before the connection is up: the socket starts with `open` false, and the outcome comes
// later as FD_CONNECT.
SOCKET WSAOpenWebSocket(HWND window, UINT message, LPCSTR path) {
  const backend::ConnectionId connection = backend::OpenConnection(path ? path : "/");
  if (connection == 0) {
    core::Fail(WSAECONNREFUSED);
    return INVALID_SOCKET;
  }
  core::Socket* place = nullptr;
  for (core::Socket& socket : core::TheSockets().table)
    if (!place && socket.handle == INVALID_SOCKET) place = &socket;
  if (place == nullptr) {  // every place taken
    // The connection was opened before a place was sought, so it has to be given up here, or
    // nothing would hold its id.
    backend::CloseConnection(connection);
    core::Fail(WSAECONNREFUSED);
    return INVALID_SOCKET;
  }
  *place = core::Socket{core::NextHandle(), connection, window, message, false, {}};
  return place->handle;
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
  socket->received.erase(socket->received.begin());
  // The message has already left the queue, so one of 100 bytes read into a buffer of 50 gives
  // WSAEMSGSIZE and the next recv sees the frame after it.
  if (length < 0 || message.size() > static_cast<std::size_t>(length)) return core::Fail(WSAEMSGSIZE);
  std::copy(message.begin(), message.end(), buffer);
  return static_cast<int>(message.size());
}

int closesocket(SOCKET handle) {
  core::Socket* socket = core::Find(handle);
  if (socket == nullptr) return core::Fail(WSAENOTSOCK);
  // Zero when the desktop ended the connection already. Clearing the place then drops unread
  // frames and frees it for another socket.
  if (socket->connection) backend::CloseConnection(socket->connection);
  *socket = core::Socket{};
  return 0;
}

int WSAGetServerAddress(LPSTR buffer, int size) {
  const std::string address = backend::ServerAddress();
  // The terminator needs a byte too: an address of 9 characters takes a size of at least 10.
  // Otherwise the buffer is left untouched.
  if (address.empty() || size <= static_cast<int>(address.size())) return 0;
  address.copy(buffer, address.size());
  buffer[address.size()] = '\0';
  return static_cast<int>(address.size());
}

int WSAGetLastError() { return core::TheSockets().lastError; }

}  // namespace win
