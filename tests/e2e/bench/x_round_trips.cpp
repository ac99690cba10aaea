/*
 * Stands between a program and the X server as a display of its own, passes the bytes on unchanged
 * and counts round trips until the first image is drawn. A forwarding thread owns the connections
 * and cuts both directions into messages with Frame, whose callbacks update the tallies. Other
 * threads see only a copy of those, taken under the mutex by Traffic. CountStartTraffic ties it
 * together: start the counter, start the program on the counter's display, wait for the drawing.
 */
#include "e2e/bench/x_round_trips.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "e2e/driver/wait.h"

namespace e2e::bench {
namespace {

constexpr int FirstNumber = 900;  // above the numbers the sessions' Xvfb servers take
constexpr int Attempts = 50;
constexpr unsigned char ReplyType = 1, GenericEventType = 35;
constexpr unsigned char CorePutImage = 72, ShmPutImage = 3;

std::string SocketPath(int number) { return std::string("/tmp/.X11-unix/X").append(std::to_string(number)); }
std::string LockPath(int number) { return std::string("/tmp/.X").append(std::to_string(number)).append("-lock"); }

// Xlib and XCB try the abstract name first on Linux, so the counter needs no socket file.
socklen_t AbstractAddress(const std::string& path, sockaddr_un* address) {
  *address = {};
  address->sun_family = AF_UNIX;
  // An abstract name begins with a zero byte, and its length decides where it ends, so the
  // returned length must be exact: "/tmp/.X11-unix/X900" has 19 characters and gives 2 + 1 + 19 =
  // 22.
  std::memcpy(address->sun_path + 1, path.data(), path.size());
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
}

int ConnectTo(const std::string& path) {
  for (bool abstract : {true, false}) {
    // Each attempt, abstract name first and then the socket file, gets a fresh socket.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un address{};
    socklen_t length = sizeof address;
    if (abstract) {
      length = AbstractAddress(path, &address);
    } else {
      address.sun_family = AF_UNIX;
      std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    }
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
    close(fd);
  }
  return -1;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Rounds up to a multiple of four, as X pads its data: 5 becomes 8, and 8 stays 8.
std::size_t Pad4(std::size_t n) { return (n + 3) / 4 * 4; }

// One direction of a connection cut into its messages: the header of the message under way is
// gathered until its size is known, the rest of it only passed over.
struct Framing {
  std::vector<unsigned char> head;
  std::size_t rest = 0;
  bool started = false;  // past the connection set-up
};

}  // namespace

struct XTrafficCounter::Connection {
  int client = -1, server = -1;
  bool lsb = true;  // the byte order the program chose at set-up
  Framing requests, answers;
  bool replyCame = false;  // since the program last sent

  unsigned Read16(const std::vector<unsigned char>& b, std::size_t at) const {
    return lsb ? b[at] | b[at + 1] << 8 : b[at] << 8 | b[at + 1];
  }
  std::size_t Read32(const std::vector<unsigned char>& b, std::size_t at) const {
    return lsb ? Read16(b, at) | std::size_t{Read16(b, at + 2)} << 16 : std::size_t{Read16(b, at)} << 16 | Read16(b, at + 2);
  }
  ~Connection() {
    close(client);
    close(server);
  }
};

namespace {

// Calls `message` with each complete header; `needed` says how many header bytes tell the
// size, `size` the size they tell.
template <typename Needed, typename Size, typename Message>
void Frame(Framing& f, const unsigned char* data, std::size_t n, Needed needed, Size size, Message message) {
  for (std::size_t i = 0; i < n;) {
    if (f.rest > 0) {
      const std::size_t take = std::min(f.rest, n - i);
      f.rest -= take;
      i += take;
      continue;
    }
    f.head.push_back(data[i++]);
    // Asked again after every byte, because the answer can grow: a request's first four bytes may
    // tell that eight are needed. A header split over two reads simply goes on in f.head.
    if (f.head.size() < needed(f.head)) continue;
    const std::size_t total = size(f.head);
    // The order matters: `size` runs first because it sets the byte order at set-up, and `started`
    // changes only afterwards, so all three callbacks still see the set-up message as such.
    message(f.head);
    f.rest = total > f.head.size() ? total - f.head.size() : 0;
    f.head.clear();
    f.started = true;
  }
}

}  // namespace

std::unique_ptr<XTrafficCounter> XTrafficCounter::Start(const XvfbSession& xvfb, std::string* error) {
  int shmOpcode = 0, firstEvent = 0, firstError = 0;
  // The opcode belongs to the server, so asking on the session's own connection serves for the
  // program's too. 0 means that there is no such extension.
  if (!XQueryExtension(xvfb.X().Display(), "MIT-SHM", &shmOpcode, &firstEvent, &firstError)) shmOpcode = 0;
  // The process id spreads parallel runs: 4321 begins at 921 and tries up to 970.
  const int first = FirstNumber + static_cast<int>(getpid() % 100);
  for (int number = first; number < first + Attempts; ++number) {
    // O_EXCL makes taking the number atomic: if the lock file exists, the number is someone else's
    // and the next one is tried.
    const int lock = open(LockPath(number).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    if (lock < 0) continue;
    char pid[16];
    const int length = std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(getpid()));
    const bool locked = WriteAll(lock, reinterpret_cast<unsigned char*>(pid), static_cast<std::size_t>(length));
    close(lock);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    const socklen_t size = AbstractAddress(SocketPath(number), &address);
    if (locked && listener >= 0 && bind(listener, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        listen(listener, 8) == 0)
      return std::unique_ptr<XTrafficCounter>(
          new XTrafficCounter(number, listener, shmOpcode, SocketPath(xvfb.DisplayNumber())));
    if (listener >= 0) close(listener);
    // Gives the number back when its socket could not be set up.
    unlink(LockPath(number).c_str());
  }
  *error = "no free display number for counting the X traffic";
  return nullptr;
}

XTrafficCounter::XTrafficCounter(int number, int listener, int shmOpcode, std::string serverSocket)
    : number_(number),
      displayName_(std::string(":").append(std::to_string(number))),
      listener_(listener),
      shmOpcode_(shmOpcode),
      serverSocket_(std::move(serverSocket)) {
  if (pipe2(stopPipe_, O_CLOEXEC) != 0) stopPipe_[0] = stopPipe_[1] = -1;
  // Started last, when the listener, the opcode and the pipe that Forward uses are set.
  forwarder_ = std::thread([this] { Forward(); });
}

XTrafficCounter::~XTrafficCounter() {
  const char stop = 1;
  if (stopPipe_[1] < 0 || write(stopPipe_[1], &stop, 1) != 1) shutdown(listener_, SHUT_RDWR);
  // The thread uses connections_ and the listener without a lock, so it must have ended before
  // they are cleared and closed.
  forwarder_.join();
  connections_.clear();
  close(listener_);
  close(stopPipe_[0]);
  close(stopPipe_[1]);
  unlink(LockPath(number_).c_str());
}

XTraffic XTrafficCounter::Traffic() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return traffic_;
}

void XTrafficCounter::Forward() {
  std::vector<unsigned char> buffer(1 << 16);
  for (;;) {
    // Slot 0 is the stop pipe and slot 1 the listener; connection k has its client at 2 + 2k and
    // its server at 3 + 2k. The list is rebuilt each turn as connections come and go.
    std::vector<pollfd> waits{{stopPipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    for (const auto& c : connections_) {
      waits.push_back({c->client, POLLIN, 0});
      waits.push_back({c->server, POLLIN, 0});
    }
    if (poll(waits.data(), waits.size(), -1) < 0) continue;
    if (waits[0].revents != 0) return;
    if (waits[1].revents & POLLIN) {
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      const int server = client >= 0 ? ConnectTo(serverSocket_) : -1;
      if (server >= 0) {
        auto c = std::make_unique<Connection>();
        c->client = client;
        c->server = server;
        connections_.push_back(std::move(c));
        std::lock_guard<std::mutex> hold(mutex_);
        if (!traffic_.drew) ++traffic_.connections;
      } else if (client >= 0) {
        close(client);
      }
    }
    // Removal waits until after the loop, since erasing at once would shift connections_ against
    // the slots in `waits`.
    std::vector<Connection*> ended;
    // The connections polled: one accepted just now waits for the next turn.
    const std::size_t polled = (waits.size() - 2) / 2;
    for (std::size_t k = 0; k < polled; ++k) {
      Connection& c = *connections_[k];
      for (bool fromClient : {true, false}) {
        const pollfd& w = waits[2 + 2 * k + (fromClient ? 0 : 1)];
        if (w.revents == 0) continue;
        const ssize_t got = read(w.fd, buffer.data(), buffer.size());
        if (got <= 0 || !WriteAll(fromClient ? c.server : c.client, buffer.data(), static_cast<std::size_t>(got))) {
          ended.push_back(&c);
          // Leaves the other direction alone, so a connection is put on the list only once.
          break;
        }
        std::lock_guard<std::mutex> hold(mutex_);
        if (fromClient) {
          // A round trip is counted when the program sends again after a reply. Three requests
          // sent together, their three replies and then another send make one, not three. The
          // server's set-up answer counts as a reply too. This stands before Frame, so the send
          // that carries the first drawing still closes its round trip.
          if (c.replyCame && !traffic_.drew) ++traffic_.roundTrips;
          c.replyCame = false;
          Frame(
              c.requests, buffer.data(), static_cast<std::size_t>(got),
              [&](const std::vector<unsigned char>& h) -> std::size_t {
                if (!c.requests.started) return 12;
                return h.size() >= 4 && c.Read16(h, 2) == 0 ? 8 : 4;  // BIG-REQUESTS: a 32-bit length
              },
              [&](const std::vector<unsigned char>& h) -> std::size_t {
                if (!c.requests.started) {
                  c.lsb = h[0] == 'l';
                  // The set-up carries a name and data for authorization, each padded: 18 and 16
                  // bytes give 12 + 20 + 16 = 48.
                  return 12 + Pad4(c.Read16(h, 6)) + Pad4(c.Read16(h, 8));
                }
                const std::size_t units = c.Read16(h, 2);
                // Lengths are in units of four bytes and include the header, so 5 units are 20
                // bytes.
                return 4 * (units != 0 ? units : c.Read32(h, 4));
              },
              [&](const std::vector<unsigned char>& h) {
                if (!c.requests.started || traffic_.drew) return;
                ++traffic_.requests;
                // Either way of putting an image ends the count: from here on none of the tallies
                // changes.
                traffic_.drew = h[0] == CorePutImage || (shmOpcode_ != 0 && h[0] == shmOpcode_ && h[1] == ShmPutImage);
              });
        } else {
          Frame(
              c.answers, buffer.data(), static_cast<std::size_t>(got),
              [&](const std::vector<unsigned char>&) -> std::size_t { return c.answers.started ? 32 : 8; },
              [&](const std::vector<unsigned char>& h) -> std::size_t {
                if (!c.answers.started) return 8 + 4 * std::size_t{c.Read16(h, 6)};
                // Events and errors are exactly 32 bytes; only replies and generic events may be
                // longer. The mask drops the top bit, which marks an event sent by another client.
                // A length of 2 makes 40 bytes.
                const bool long_ = h[0] == ReplyType || (h[0] & 0x7f) == GenericEventType;
                return 32 + (long_ ? 4 * c.Read32(h, 4) : 0);
              },
              [&](const std::vector<unsigned char>& h) {
                // Events and errors are no answer to wait for, so they do not make a round trip.
                if (c.answers.started && h[0] != ReplyType) return;
                c.replyCame = true;
                if (!traffic_.drew) ++traffic_.replies;
              });
        }
      }
    }
    // Erasing destroys the Connection, which closes both of its sockets.
    for (Connection* gone : ended)
      std::erase_if(connections_, [gone](const std::unique_ptr<Connection>& c) { return c.get() == gone; });
  }
}

std::optional<XTraffic> CountStartTraffic(const XvfbSession& xvfb, const ProgramOptions& options, std::string* error) {
  constexpr Milliseconds DrawingTimeout{10000}, DrawingPoll{1};
  std::unique_ptr<XTrafficCounter> counter = XTrafficCounter::Start(xvfb, error);
  if (!counter) return std::nullopt;
  std::unique_ptr<ProgramUnderTest> started = ProgramUnderTest::Start(counter->DisplayName(), options, error);
  if (!started) return std::nullopt;
  // The tallies stand still once `drew` is set, so this second reading matches the one that ended
  // the wait.
  if (WaitUntil([&] { return counter->Traffic().drew; }, DrawingTimeout, DrawingPoll)) return counter->Traffic();
  *error = "no drawing came through the X traffic counter; " + started->Describe();
  return std::nullopt;
}

}  // namespace e2e::bench
