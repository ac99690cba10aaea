// WINSOCK, as far as the game needs it: one connection to the server the game was served from,
// in the manner of WSAAsyncSelect. The window that opens it names a message and hears through it
// of the connection's opening, each message that came and its end, so it never waits on the
// network. The connection carries whole messages (a WebSocket's binary frames), not a stream:
// one send is one message, one recv takes one.
#pragma once

#include "win/types.h"

namespace win {

using SOCKET = WORD;  // fits a message's wParam
inline constexpr SOCKET INVALID_SOCKET = 0;
inline constexpr int SOCKET_ERROR = -1;

// The events, in the low word of the message's lParam; an error in the high word.
inline constexpr WORD FD_READ = 0x01;
inline constexpr WORD FD_CONNECT = 0x10;
inline constexpr WORD FD_CLOSE = 0x20;
constexpr WORD WSAGETSELECTEVENT(LPARAM lParam) { return LOWORD(lParam); }
constexpr WORD WSAGETSELECTERROR(LPARAM lParam) { return HIWORD(lParam); }

inline constexpr int WSAEWOULDBLOCK = 10035;   // recv: no message waits
inline constexpr int WSAENOTSOCK = 10038;      // not an open socket
inline constexpr int WSAEMSGSIZE = 10040;      // recv: the message was longer than the buffer
inline constexpr int WSAECONNRESET = 10054;    // FD_CLOSE: the connection broke off
inline constexpr int WSAENOTCONN = 10057;      // send before FD_CONNECT, or after FD_CLOSE
inline constexpr int WSAECONNREFUSED = 10061;  // FD_CONNECT: it did not open

// Opens a WebSocket to `path` (say "/room") on the server the game came from: a page's own
// address. Returns at once: INVALID_SOCKET when no connection can even start (nothing to connect
// to); else the socket, and the window then gets `message` with wParam the socket and lParam:
//   FD_CONNECT, error 0      it is open;
//   FD_CONNECT, error WSAECONNREFUSED   it did not open (nothing follows);
//   FD_READ                  a message came (recv takes it);
//   FD_CLOSE, error 0 or WSAECONNRESET  it ended, cleanly or not.
// A window destroyed meanwhile hears nothing; the socket stays until closesocket.
SOCKET WSAOpenWebSocket(HWND window, UINT message, LPCSTR path);
// Sends `length` bytes as one message. Returns length, or SOCKET_ERROR (WSAENOTCONN,
// WSAENOTSOCK).
int send(SOCKET socket, const char* buffer, int length, int flags);
// Takes the oldest message that came: its length, or SOCKET_ERROR with WSAEWOULDBLOCK when none
// waits, WSAEMSGSIZE when it is longer than `length` (the message is then dropped).
int recv(SOCKET socket, char* buffer, int length, int flags);
// Ends the connection; no message comes for it afterwards. 0, or SOCKET_ERROR (WSAENOTSOCK).
int closesocket(SOCKET socket);
// Copies the address the game was served from, as a link to it names it ("http://HOST:PORT/",
// a page's address without its query), into buffer; its length, or 0 where there is none (or
// the buffer is too small).
int WSAGetServerAddress(LPSTR buffer, int size);
// The error of this program's last failed socket call.
int WSAGetLastError();

}  // namespace win
