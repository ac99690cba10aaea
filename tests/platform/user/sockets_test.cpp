// The sockets of win/winsock.h on the headless desktop, whose connections are real: against the
// real room server on the loopback, the window hears of the opening, of each message and of the
// end through the message it named, and recv and send carry whole messages.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/user_fixture.h"
#include "support/rooms_server.h"
#include "win/winsock.h"

namespace usertest {
namespace {

constexpr UINT WM_NET = WM_USER + 7;
constexpr int PatienceMs = 5000;

// A host's request for a 4 x 4 room with one seat at the host's screen, named "A".
const std::vector<char> HostOneSeat = {0x01, 4, 1, 1, 1, 1, 1, 'A'};
constexpr int HostedLength = 1 + 6 + 6 + 32;

class SocketsTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    window = MakeTopLevel(WS_OVERLAPPED, 0, 0, 100, 100);
  }
  // The socket events the window got, as event and error, in order.
  std::vector<std::pair<WORD, WORD>> Events(SOCKET socket) const {
    std::vector<std::pair<WORD, WORD>> events;
    for (const Logged& m : Messages(WM_NET))
      if (m.wParam == socket) events.emplace_back(WSAGETSELECTEVENT(m.lParam), WSAGETSELECTERROR(m.lParam));
    return events;
  }
  // Pumps, waiting for the network in real time, until the window got `count` socket events.
  void AwaitEvents(SOCKET socket, std::size_t count) {
    for (int waited = 0; Events(socket).size() < count && waited < PatienceMs; waited += 50) {
      PumpUntilIdle();
      if (Events(socket).size() >= count) break;
      headless::AwaitNetwork(50);
    }
    PumpUntilIdle();
  }

  roomstest::RoomsServer server{BEMAZE_ROOMS_SERVER};
  HWND window{};
};

TEST_F(SocketsTest, ARoomServersAnswersComeAsOneMessageEachAndItsCloseAsTheEnd) {
  ASSERT_TRUE(server.Running()) << server.Said();
  backend::SetConnectionServer(server.Address());
  const SOCKET socket = WSAOpenWebSocket(window, WM_NET, "/room");
  ASSERT_NE(socket, INVALID_SOCKET);
  EXPECT_EQ(send(socket, HostOneSeat.data(), static_cast<int>(HostOneSeat.size()), 0), SOCKET_ERROR)
      << "sent before it opened";
  EXPECT_EQ(WSAGetLastError(), WSAENOTCONN);

  AwaitEvents(socket, 1);
  ASSERT_EQ(Events(socket), (std::vector<std::pair<WORD, WORD>>{{FD_CONNECT, 0}}));
  char buffer[512];
  EXPECT_EQ(recv(socket, buffer, sizeof buffer, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);

  ASSERT_EQ(send(socket, HostOneSeat.data(), static_cast<int>(HostOneSeat.size()), 0),
            static_cast<int>(HostOneSeat.size()));
  AwaitEvents(socket, 3);  // Hosted, then the room as it stands
  ASSERT_EQ(Events(socket).size(), 3u);
  EXPECT_EQ(Events(socket)[1], (std::pair<WORD, WORD>{FD_READ, 0}));
  EXPECT_EQ(Events(socket)[2], (std::pair<WORD, WORD>{FD_READ, 0}));
  ASSERT_EQ(recv(socket, buffer, sizeof buffer, 0), HostedLength);
  EXPECT_EQ(static_cast<std::uint8_t>(buffer[0]), 0x81);
  EXPECT_EQ(recv(socket, buffer, 4, 0), SOCKET_ERROR) << "the room does not fit 4 bytes";
  EXPECT_EQ(WSAGetLastError(), WSAEMSGSIZE);
  EXPECT_EQ(recv(socket, buffer, sizeof buffer, 0), SOCKET_ERROR) << "the long message was dropped";

  // A frame the server cannot read closes the connection.
  const char malformed[] = {static_cast<char>(0x7F)};
  ASSERT_EQ(send(socket, malformed, 1, 0), 1);
  AwaitEvents(socket, 4);
  ASSERT_EQ(Events(socket).size(), 4u);
  EXPECT_EQ(Events(socket)[3].first, FD_CLOSE);
  EXPECT_EQ(send(socket, HostOneSeat.data(), 1, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTCONN);
  EXPECT_EQ(closesocket(socket), 0);
  EXPECT_EQ(closesocket(socket), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(SocketsTest, NothingToConnectToAndAServerGoneAreTold) {
  EXPECT_EQ(WSAOpenWebSocket(window, WM_NET, "/room"), INVALID_SOCKET) << "no server named";
  ASSERT_TRUE(server.Running()) << server.Said();
  const std::string address = server.Address();
  server.Kill();
  backend::SetConnectionServer(address);
  const SOCKET socket = WSAOpenWebSocket(window, WM_NET, "/room");
  ASSERT_NE(socket, INVALID_SOCKET);
  AwaitEvents(socket, 1);
  EXPECT_EQ(Events(socket), (std::vector<std::pair<WORD, WORD>>{{FD_CONNECT, WSAECONNREFUSED}}));
}

TEST_F(SocketsTest, AClosedSocketHearsNothingMoreAndAKilledServerEndsTheConnection) {
  ASSERT_TRUE(server.Running()) << server.Said();
  backend::SetConnectionServer(server.Address());
  const SOCKET quiet = WSAOpenWebSocket(window, WM_NET, "/room");
  const SOCKET other = WSAOpenWebSocket(window, WM_NET, "/room");
  ASSERT_NE(quiet, other);
  AwaitEvents(quiet, 1);
  AwaitEvents(other, 1);
  ASSERT_EQ(send(quiet, HostOneSeat.data(), static_cast<int>(HostOneSeat.size()), 0),
            static_cast<int>(HostOneSeat.size()));
  EXPECT_EQ(closesocket(quiet), 0);  // before its answers come
  server.Kill();
  AwaitEvents(other, 2);
  EXPECT_EQ(Events(other), (std::vector<std::pair<WORD, WORD>>{{FD_CONNECT, 0}, {FD_CLOSE, WSAECONNRESET}}));
  EXPECT_EQ(Events(quiet), (std::vector<std::pair<WORD, WORD>>{{FD_CONNECT, 0}}));
}

}  // namespace
}  // namespace usertest
