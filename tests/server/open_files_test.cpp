// The server's open files: its limit raised as far as the system lets it, and a
// server out of them waiting for one to free instead of trying to accept again
// and again. Each case runs in a process of its own (a death test's), since it
// changes the limits of the process.
#include <utility> // before Asio: Boost 1.74 needs it under C++20

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "server/open_files.h"
#include "server/web_transport.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

rlimit Limit() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  return files;
}

double ProcessorSeconds() {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  return used.ru_utime.tv_sec + used.ru_stime.tv_sec +
         (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
}

// What a case found wrong, on standard error, and the child's end: 0 when
// nothing.
[[noreturn]] void EndWith(const char *fault) {
  if (fault)
    std::fprintf(stderr, "%s\n", fault);
  std::fflush(stderr);
  _exit(fault ? 1 : 0);
}

void RaiseTheLimit() {
  const rlimit low{64, 256};
  if (setrlimit(RLIMIT_NOFILE, &low) != 0)
    EndWith("could not lower the limit");
  if (rooms::RaiseOpenFilesLimit(200))
    EndWith("200 of a hard 256 was said to fall short");
  if (Limit().rlim_cur != 200)
    EndWith("the soft limit is not 200");
  const auto said = rooms::RaiseOpenFilesLimit(100'000);
  if (!said)
    EndWith("100000 of a hard 256 was not said to fall short");
  std::fprintf(stderr, "%s\n", said->c_str());
  if (Limit().rlim_cur != 256)
    EndWith("the soft limit is not up to the hard one");
  EndWith(nullptr);
}

void ServeOutOfOpenFiles() {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("bemaze-open-files-" + std::to_string(getpid()));
  std::filesystem::create_directories(root);
  std::ofstream(root / "index.html") << "page";
  rooms::RoomServer server;
  rooms::WebOptions options;
  options.port = 0;
  options.root = root;
  options.threads = 1;
  rooms::WebTransport transport(options, server);
  const unsigned short port = transport.Port();
  std::thread serving([&] { transport.Run(); });

  // Every file this process may open taken, but one: the client's socket takes
  // it, so the server has none to accept the connection with.
  net::io_context io;
  tcp::socket client(io);
  client.open(tcp::v4());
  std::vector<int> taken;
  for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;)
    taken.push_back(fd);
  if (taken.size() < 8)
    EndWith("too few files taken to test with");
  beast::error_code error;
  client.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port),
                 error);
  if (error)
    EndWith("the connection was not made");
  const double before = ProcessorSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const double spent = ProcessorSeconds() - before;
  std::fprintf(stderr, "%.3f s of processor in 0.5 s out of files\n", spent);
  if (spent > 0.1)
    EndWith("the server spun while out of open files");

  for (int fd : taken)
    close(fd);
  beast::tcp_stream stream(std::move(client));
  stream.expires_after(std::chrono::seconds(5));
  http::request<http::empty_body> request(http::verb::get, "/", 11);
  request.set(http::field::host, "127.0.0.1");
  http::write(stream, request, error);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  if (!error)
    http::read(stream, buffer, response, error);
  if (error || response.body() != "page")
    EndWith("the waiting connection was not served once files were free");
  transport.Stop();
  serving.join();
  std::filesystem::remove_all(root);
  EndWith(nullptr);
}

TEST(OpenFilesTest, TheLimitIsRaisedUpToTheHardOneAndWhatFallsShortIsSaid) {
  EXPECT_EXIT(RaiseTheLimit(), ::testing::ExitedWithCode(0),
              "open files limited to 256 \\(hard limit 256\\) where 100000 "
              "were wanted");
}

TEST(OpenFilesTest, OutOfOpenFilesTheServerWaitsAndServesOnceOneIsFree) {
  EXPECT_EXIT(ServeOutOfOpenFiles(), ::testing::ExitedWithCode(0), "");
}

} // namespace
