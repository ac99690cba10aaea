// A room connection's frames: a client's read in place (masked, in pieces,
// fragmented, with controls between), and on the loopback the server answering
// pings, a close, and frames that come several to a packet or one split over
// several.
#include <utility> // before Asio: Boost 1.74 needs it under C++20

#include "server/websocket_frames.h"

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <filesystem>
#include <thread>
#include <vector>

#include "server/web_transport.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using rooms::Bytes;
using rooms::ClientFrame;
using rooms::Opcode;

constexpr std::uint8_t Key[4] = {0x11, 0x22, 0x33, 0x44};

// A client's frame: first byte (FIN and opcode), the payload masked with Key.
Bytes Frame(std::uint8_t first, const Bytes &payload, bool masked = true) {
  Bytes frame{first};
  const std::uint8_t mask = masked ? 0x80 : 0;
  if (payload.size() < 126) {
    frame.push_back(static_cast<std::uint8_t>(mask | payload.size()));
  } else {
    frame.push_back(mask | 126);
    frame.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
    frame.push_back(static_cast<std::uint8_t>(payload.size()));
  }
  if (masked)
    frame.insert(frame.end(), Key, Key + 4);
  for (std::size_t i = 0; i < payload.size(); ++i)
    frame.push_back(payload[i] ^ (masked ? Key[i % 4] : 0));
  return frame;
}

TEST(WebSocketFramesTest, AClientsFrameIsReadWholeOrNotAtAll) {
  const Bytes binary = Frame(0x82, {0x06, 0, 1, 2});
  const ClientFrame whole = rooms::ReadClientFrame(binary);
  ASSERT_EQ(whole.status, ClientFrame::Status::Whole);
  EXPECT_EQ(whole.length, binary.size());
  EXPECT_EQ(whole.opcode, Opcode::Binary);
  // Every prefix is only the start of it, and bytes after it are the next
  // frame's.
  for (std::size_t n = 0; n < binary.size(); ++n)
    EXPECT_EQ(rooms::ReadClientFrame(std::span(binary.data(), n)).status,
              ClientFrame::Status::Incomplete)
        << n;
  Bytes two = binary;
  two.push_back(0x82);
  EXPECT_EQ(rooms::ReadClientFrame(two).length, binary.size());
  // The 16-bit length, for a message of 126 to 128 bytes.
  const Bytes longest = Frame(0x82, Bytes(rooms::MaxClientMessageBytes, 7));
  EXPECT_EQ(rooms::ReadClientFrame(longest).length, longest.size());
}

TEST(WebSocketFramesTest, WhatNoClientMaySendIsMalformed) {
  const std::pair<const char *, Bytes> cases[] = {
      {"not masked", Frame(0x82, {1}, false)},
      {"a reserved bit", Frame(0xC2, {1})},
      {"a reserved data opcode", Frame(0x83, {1})},
      {"a reserved control opcode", Frame(0x8B, {})},
      {"a fragmented ping", Frame(0x09, {})},
      {"a ping over 125 bytes", Frame(0x89, Bytes(126, 0))},
      {"a message frame over the longest message",
       Frame(0x82, Bytes(rooms::MaxClientMessageBytes + 1, 0))},
  };
  for (const auto &[what, frame] : cases)
    EXPECT_EQ(rooms::ReadClientFrame(frame).status,
              ClientFrame::Status::Malformed)
        << what;
  // Too long is known from the head alone, before the payload comes.
  const Bytes tooLong = Frame(0x82, Bytes(200, 0));
  EXPECT_EQ(rooms::ReadClientFrame(std::span(tooLong.data(), 4)).status,
            ClientFrame::Status::Malformed);
}

TEST(WebSocketFramesTest, AMessageIsPutTogetherFromItsFramesInOrder) {
  rooms::ClientMessageAssembly message;
  using Result = rooms::ClientMessageAssembly::Result;
  const auto add = [&](const Bytes &frame) {
    return message.Add(rooms::ReadClientFrame(frame));
  };
  EXPECT_EQ(add(Frame(0x02, {1, 2, 3})), Result::Pending);
  EXPECT_EQ(add(Frame(0x00, {4, 5})), Result::Pending);
  ASSERT_EQ(add(Frame(0x80, {6})), Result::Message);
  EXPECT_EQ(Bytes(message.Message().begin(), message.Message().end()),
            (Bytes{1, 2, 3, 4, 5, 6}));
  message.Clear();
  EXPECT_EQ(add(Frame(0x80, {1})), Result::Malformed)
      << "a continuation with no message begun";
  message.Clear();
  EXPECT_EQ(add(Frame(0x02, {1})), Result::Pending);
  EXPECT_EQ(add(Frame(0x82, {2})), Result::Malformed)
      << "a new message inside another";
  message.Clear();
  EXPECT_EQ(add(Frame(0x02, Bytes(100, 1))), Result::Pending);
  EXPECT_EQ(add(Frame(0x80, Bytes(100, 1))), Result::Malformed)
      << "frames together longer than a message";
}

TEST(WebSocketFramesTest, TheServersFrameHeadsHaveEachLengthsForm) {
  rooms::FrameHead head;
  ASSERT_EQ(rooms::ServerFrameHead(Opcode::Binary, 125, head), 2u);
  EXPECT_EQ(head[0], 0x82);
  EXPECT_EQ(head[1], 125);
  ASSERT_EQ(rooms::ServerFrameHead(Opcode::Binary, 300, head), 4u);
  EXPECT_EQ(head[1], 126);
  EXPECT_EQ(head[2] << 8 | head[3], 300);
  ASSERT_EQ(rooms::ServerFrameHead(Opcode::Close, 70'000, head), 10u);
  EXPECT_EQ(head[0], 0x88);
  EXPECT_EQ(head[1], 127);
  EXPECT_EQ(head[7] << 16 | head[8] << 8 | head[9], 70'000);
}

// The server on the loopback and a client that writes its frames byte by byte
// as it likes, after Beast's handshake.
class WebSocketOnTheLoopbackTest : public ::testing::Test {
protected:
  void SetUp() override {
    options.port = 0;
    options.root = std::filesystem::temp_directory_path();
    transport = std::make_unique<rooms::WebTransport>(options, server);
    thread = std::thread([this] { transport->Run(); });
    websocket::stream<tcp::socket> ws(io);
    ws.next_layer().connect(
        tcp::endpoint(net::ip::make_address("127.0.0.1"), transport->Port()));
    ws.handshake("127.0.0.1", "/room");
    socket = std::move(ws.next_layer());
  }
  void TearDown() override {
    transport->Stop();
    thread.join();
  }
  void Write(const Bytes &bytes) { net::write(socket, net::buffer(bytes)); }
  // Fills the buffer from the socket within 5 s: the error, timed_out when
  // nothing came.
  beast::error_code ReadExactly(net::mutable_buffer buffer) {
    beast::error_code error = net::error::timed_out;
    bool done = false;
    net::async_read(socket, buffer, [&](beast::error_code e, std::size_t) {
      error = e, done = true;
    });
    io.restart();
    io.run_for(std::chrono::seconds(5));
    if (!done) {
      socket.cancel();
      io.restart();
      io.run();
      error = net::error::timed_out;
    }
    return error;
  }
  // The next server frame: its first byte and payload (0 and nothing when none
  // came whole).
  std::pair<std::uint8_t, Bytes> ReadFrame() {
    std::uint8_t head[2];
    if (const auto error = ReadExactly(net::buffer(head))) {
      ADD_FAILURE() << "no frame: " << error.message();
      return {};
    }
    std::size_t length = head[1] & 0x7F;
    if (length == 126) {
      std::uint8_t extended[2];
      if (ReadExactly(net::buffer(extended)))
        return {};
      length = extended[0] << 8 | extended[1];
    }
    Bytes payload(length);
    if (ReadExactly(net::buffer(payload)))
      return {};
    return {head[0], payload};
  }
  // What ends the connection from the server's side: its error once nothing
  // more comes.
  beast::error_code End() {
    std::uint8_t more;
    return ReadExactly(net::buffer(&more, 1));
  }

  rooms::RoomServer server;
  rooms::WebOptions options;
  std::unique_ptr<rooms::WebTransport> transport;
  std::thread thread;
  net::io_context io;
  tcp::socket socket{io};
};

// The kind of message a frame carries, -1 for none.
int KindOf(const std::pair<std::uint8_t, Bytes> &frame) {
  return frame.second.empty() ? -1 : frame.second[0];
}

const Bytes HostMessage = {0x01, 4, 1, 0, 1, 1, 4, 'H', 'o', 's', 't'};

TEST_F(WebSocketOnTheLoopbackTest,
       FramesSplitOrTogetherArePlayedAndPingsAnswered) {
  // The host's message fragmented, a ping between its frames, its last frame
  // split in two writes and a second message in the same write as its end.
  const Bytes first =
      Frame(0x02, Bytes(HostMessage.begin(), HostMessage.begin() + 5));
  const Bytes last =
      Frame(0x80, Bytes(HostMessage.begin() + 5, HostMessage.end()));
  Bytes ping = Frame(0x89, {'h', 'i'});
  Bytes pickOutside = Frame(0x82, {0x06, 0, 9, 9});
  Write(first);
  Write(ping);
  Write(Bytes(last.begin(), last.begin() + 3));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Bytes rest(last.begin() + 3, last.end());
  rest.insert(rest.end(), pickOutside.begin(), pickOutside.end());
  Write(rest);
  const auto pong = ReadFrame();
  EXPECT_EQ(pong.first, 0x8A);
  EXPECT_EQ(pong.second, (Bytes{'h', 'i'}));
  EXPECT_EQ(KindOf(ReadFrame()), 0x81) << "Hosted";
  EXPECT_EQ(KindOf(ReadFrame()), 0x83) << "the room";
  const auto refused = ReadFrame();
  EXPECT_EQ(refused.first, 0x82);
  EXPECT_EQ(refused.second, (Bytes{0x88, 0x06, 9}))
      << "the pick refused: no game yet";
}

TEST_F(WebSocketOnTheLoopbackTest, AClientsCloseIsAnsweredWithItsCode) {
  Write(Frame(0x82, HostMessage));
  ReadFrame();
  ReadFrame();
  Write(Frame(0x88, {0x0F, 0xA0})); // 4000
  const auto close = ReadFrame();
  EXPECT_EQ(close.first, 0x88);
  EXPECT_EQ(close.second, (Bytes{0x0F, 0xA0}));
  // The server sends nothing more and ends its side.
  EXPECT_EQ(End(), net::error::eof);
}

TEST_F(WebSocketOnTheLoopbackTest, WhatIsNoFrameClosesTheConnection) {
  Write(Frame(0x82, {1}, false));
  std::uint8_t more;
  beast::error_code error;
  socket.read_some(net::buffer(&more, 1), error);
  EXPECT_TRUE(error == net::error::eof || error == net::error::connection_reset)
      << error.message();
}

} // namespace
