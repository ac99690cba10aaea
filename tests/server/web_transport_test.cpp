// The transport on the loopback: the page's files and the rooms on one port, the Origin of a
// browser's connection checked, a malformed frame closing its connection.
#include <utility>  // before Asio: Boost 1.74 needs it under C++20

#include "server/web_transport.h"

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

class WebTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("bemaze-rooms-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(root / "sub");
    std::ofstream(root / "index.html") << "<p>page</p>";
    std::ofstream(root / "sub" / "app.js") << "1;";
    std::ofstream(root / ".hidden") << "no";
    std::ofstream(root.parent_path() / "outside.txt") << "no";
    rooms::WebOptions options;
    options.port = 0;
    options.root = root;
    transport = std::make_unique<rooms::WebTransport>(options, server);
    port = transport->Port();
    thread = std::thread([this] { transport->Run(); });
  }
  void TearDown() override {
    transport->Stop();
    thread.join();
    std::filesystem::remove_all(root);
  }

  http::response<http::string_body> Get(const std::string& target, http::verb verb = http::verb::get,
                                        const std::string& range = "") {
    net::io_context io;
    beast::tcp_stream stream(io);
    stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    stream.expires_after(std::chrono::seconds(10));
    http::request<http::empty_body> request(verb, target, 11);
    request.set(http::field::host, "127.0.0.1");
    if (!range.empty()) request.set(http::field::range, range);
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.skip(verb == http::verb::head);  // a HEAD's answer has a length and no body
    http::read(stream, buffer, parser);
    return parser.release();
  }

  // A WebSocket to /room, from a page at the origin (none: not a browser).
  std::unique_ptr<websocket::stream<beast::tcp_stream>> Connect(net::io_context& io, const std::string& origin,
                                                                beast::error_code& error) {
    auto ws = std::make_unique<websocket::stream<beast::tcp_stream>>(io);
    beast::get_lowest_layer(*ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    beast::get_lowest_layer(*ws).expires_after(std::chrono::seconds(10));
    ws->set_option(websocket::stream_base::decorator([origin](websocket::request_type& request) {
      if (!origin.empty()) request.set(http::field::origin, origin);
    }));
    ws->handshake("127.0.0.1", "/room", error);
    ws->binary(true);
    return ws;
  }

  std::filesystem::path root;
  rooms::RoomServer server;
  std::unique_ptr<rooms::WebTransport> transport;
  unsigned short port = 0;
  std::thread thread;
};

TEST_F(WebTransportTest, ServesThePagesFilesAndNothingElse) {
  const auto page = Get("/");
  EXPECT_EQ(page.result(), http::status::ok);
  EXPECT_EQ(page.body(), "<p>page</p>");
  const auto script = Get("/sub/app.js?v=2");
  EXPECT_EQ(script.result(), http::status::ok);
  EXPECT_EQ(script[http::field::content_type], "text/javascript");
  for (const char* target : {"/.hidden", "/../outside.txt", "/sub/../../outside.txt", "/sub/%2e%2e/index.html",
                             "/missing.html", "//etc/passwd", "/sub/..\\index.html"})
    EXPECT_EQ(Get(target).result(), http::status::not_found) << target;
}

// The service worker keeps each of the page's files as served: a browser refuses a script, a
// program or a manifest of the wrong type.
TEST_F(WebTransportTest, EachKindOfThePagesFilesHasItsType) {
  const std::pair<const char*, const char*> kinds[] = {
      {"bemaze-1.js", "text/javascript"},          {"bemaze-1.wasm", "application/wasm"},
      {"bemaze-1.data", "application/octet-stream"}, {"manifest.webmanifest", "application/manifest+json"},
      {"icon.png", "image/png"},                   {"bemaze.ico", "image/x-icon"},
      {"help.html", "text/html; charset=utf-8"},   {"style.css", "text/css"},
      {"keywords.ini", "text/plain"}};
  for (const auto& [name, type] : kinds) {
    std::ofstream(root / name) << "x";
    const auto response = Get(std::string("/") + name);
    EXPECT_EQ(response.result(), http::status::ok) << name;
    EXPECT_EQ(response[http::field::content_type], type) << name;
  }
}

// What a browser may ask besides a plain GET: HEAD gets the length alone, a range the whole
// file (a server may ignore Range), anything else is refused.
TEST_F(WebTransportTest, HeadAndRangeAreAnsweredAndOtherMethodsRefused) {
  const auto head = Get("/index.html", http::verb::head);
  EXPECT_EQ(head.result(), http::status::ok);
  EXPECT_EQ(head[http::field::content_length], "11");
  EXPECT_EQ(head[http::field::content_type], "text/html; charset=utf-8");
  EXPECT_EQ(head.body(), "");
  const auto ranged = Get("/index.html", http::verb::get, "bytes=3-5");
  EXPECT_EQ(ranged.result(), http::status::ok);
  EXPECT_EQ(ranged.body(), "<p>page</p>");
  EXPECT_EQ(Get("/index.html", http::verb::post).result(), http::status::method_not_allowed);
}

TEST_F(WebTransportTest, ABrowserFromAnotherPageIsRefused) {
  net::io_context io;
  beast::error_code error;
  Connect(io, "http://elsewhere.example", error);
  EXPECT_TRUE(error) << "the handshake is refused";
  const std::string own = "http://127.0.0.1:" + std::to_string(port);
  Connect(io, own, error);
  EXPECT_FALSE(error) << error.message();
}

TEST_F(WebTransportTest, RoomsOverTheSocketAndAMalformedFrameCloses) {
  net::io_context io;
  beast::error_code error;
  auto host = Connect(io, "http://localhost:" + std::to_string(port), error);
  ASSERT_FALSE(error) << error.message();
  const std::uint8_t hostFrame[] = {0x01, 4, 2, 1, 2, 1, 3, 'A', 'n', 'n', 0, 0};
  host->write(net::buffer(hostFrame));
  beast::flat_buffer buffer;
  host->read(buffer);
  ASSERT_EQ(buffer.size(), 45u);
  EXPECT_EQ(static_cast<const std::uint8_t*>(buffer.cdata().data())[0], 0x81) << "Hosted";
  const std::string code(static_cast<const char*>(buffer.cdata().data()) + 1, 6);
  buffer.consume(buffer.size());
  host->read(buffer);
  EXPECT_EQ(static_cast<const std::uint8_t*>(buffer.cdata().data())[0], 0x83) << "the room";
  buffer.consume(buffer.size());

  auto guest = Connect(io, "", error);
  ASSERT_FALSE(error) << error.message();
  std::vector<std::uint8_t> join{0x02};
  join.insert(join.end(), code.begin(), code.end());
  join.insert(join.end(), {3, 'B', 'o', 'b'});
  guest->write(net::buffer(join));
  guest->read(buffer);
  EXPECT_EQ(static_cast<const std::uint8_t*>(buffer.cdata().data())[0], 0x82) << "Joined";
  buffer.consume(buffer.size());

  const std::uint8_t malformed[] = {0x06, 0};
  guest->write(net::buffer(malformed));
  for (int i = 0; i < 10 && !error; ++i) guest->read(buffer, error);
  EXPECT_EQ(error, websocket::error::closed) << error.message();

  host->read(buffer);  // the host hears that seat 1's player is away
  const auto* seat = static_cast<const std::uint8_t*>(buffer.cdata().data());
  EXPECT_EQ(seat[0], 0x86);
  EXPECT_EQ(seat[1], 1);
}

// A connection that sends and never reads what it is answered: its answers wait at the server
// until they pass the connection's bound, then the server lets it go (it does not just stop
// reading it); a screen beside it is still answered at once.
TEST_F(WebTransportTest, AConnectionThatDoesNotReadIsLetGoAndOthersAreStillAnswered) {
  net::io_context io;
  beast::error_code error;
  auto other = Connect(io, "", error);
  ASSERT_FALSE(error) << error.message();

  websocket::stream<beast::tcp_stream> reader(io);
  auto& socket = beast::get_lowest_layer(reader).socket();
  socket.open(tcp::v4());
  socket.set_option(net::socket_base::receive_buffer_size(4096));  // the kernel holds little for it
  socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
  reader.handshake("127.0.0.1", "/room");
  reader.binary(true);
  beast::get_lowest_layer(reader).expires_after(std::chrono::seconds(15));  // a write the server stopped taking

  const std::uint8_t pick[] = {0x06, 0, 0, 0};  // refused: the connection is in no room
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  long long sent = 0;
  while (!error && std::chrono::steady_clock::now() < until) {
    reader.write(net::buffer(pick), error);
    sent += !error;
  }
  EXPECT_TRUE(error) << "still taking frames after " << sent << " unanswered ones";
  EXPECT_NE(error, beast::error::timeout) << "the server stopped reading instead of letting go";

  const auto asked = std::chrono::steady_clock::now();
  other->write(net::buffer(pick));
  beast::flat_buffer buffer;
  other->read(buffer);
  const auto* refused = static_cast<const std::uint8_t*>(buffer.cdata().data());
  EXPECT_EQ(refused[0], 0x88);
  EXPECT_EQ(refused[2], static_cast<int>(rooms::RefusalReason::NotInRoom));
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500));
}

}  // namespace
