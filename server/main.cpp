// bemaze-rooms: the room server and the page's files on one address and port. The rooms are
// kept in an SQLite file (--store, by default bemaze-rooms.sqlite in the working folder), so a
// server started again resumes them; SIGTERM or SIGINT ends it gracefully, status 0.
// With --redis HOST:PORT the rooms are kept in Redis instead, shared by every server named on
// it (--name, by default this machine's name and the listening port: the same at each start).
//   bemaze-rooms [--listen ADDRESS:PORT] [--root FOLDER] [--store FILE] [--redis HOST:PORT]
//                [--name NAME] [--origin ORIGIN]...
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/game_state.h"
#include "server/open_files.h"
#include <unistd.h>

#include <memory>

#include "server/sqlite_room_store.h"
#ifdef BEMAZE_WITH_REDIS
#include "server/redis_room_store.h"
#endif
#include "server/web_transport.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: bemaze-rooms [--listen ADDRESS:PORT] [--root FOLDER] [--store FILE] [--redis HOST:PORT]\n"
               "                    [--name NAME] [--origin ORIGIN]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  rooms::WebOptions options;
  options.root = ".";
  options.finishOnSignals = true;
  std::filesystem::path storeFile = "bemaze-rooms.sqlite";
  std::string redis, name;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (option == "--listen") {
      const std::size_t colon = value.rfind(':');
      if (colon == std::string::npos) return Usage();
      options.address = value.substr(0, colon);
      char* end = nullptr;
      const unsigned long port = std::strtoul(value.c_str() + colon + 1, &end, 10);
      if (*end != '\0' || port > 65535) return Usage();
      options.port = static_cast<unsigned short>(port);
    } else if (option == "--root") {
      options.root = value;
    } else if (option == "--store") {
      if (value.empty()) return Usage();
      storeFile = value;
    } else if (option == "--redis") {
      if (value.rfind(':') == std::string::npos) return Usage();
      redis = value;
    } else if (option == "--name") {
      if (value.empty()) return Usage();
      name = value;
    } else if (option == "--origin") {
      options.origins.push_back(value);
    } else {
      return Usage();
    }
  }
  // Enough for every room full of players at their own screens.
  if (const auto short_ = rooms::RaiseOpenFilesLimit(rooms::MaxRooms * MaxPlayers + rooms::FilesOfItsOwn))
    std::fprintf(stderr, "bemaze-rooms: %s\n", short_->c_str());
  try {
    std::unique_ptr<rooms::RoomStore> store;
    std::string kept = storeFile.string();
    if (redis.empty()) {
      store = std::make_unique<rooms::SqliteRoomStore>(storeFile);
    } else {
#ifdef BEMAZE_WITH_REDIS
      if (name.empty()) {
        char host[256] = {};
        gethostname(host, sizeof host - 1);
        name = std::string(host) + ":" + std::to_string(options.port);
      }
      const std::size_t colon = redis.rfind(':');
      store = std::make_unique<rooms::RedisRoomStore>(redis.substr(0, colon), std::atoi(redis.c_str() + colon + 1), name);
      kept = "redis " + redis + " as " + name;
#else
      std::fprintf(stderr, "bemaze-rooms: built without hiredis (libhiredis-dev): no --redis\n");
      return 2;
#endif
    }
    rooms::RoomServer server;
    // The transport's clock: steady, so the rooms' times are counted from the server's start.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now().time_since_epoch()).count();
    for (const std::string& refused : server.Resume(*store, now)) std::fprintf(stderr, "bemaze-rooms: %s\n", refused.c_str());
    std::fprintf(stderr, "bemaze-rooms: %zu rooms resumed from %s\n", server.RoomCount(), kept.c_str());
    rooms::WebTransport transport(options, server);
    std::fprintf(stderr, "bemaze-rooms: serving %s on http://%s:%u/ (rooms at /room)\n", options.root.c_str(),
                 options.address.c_str(), transport.Port());
    transport.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bemaze-rooms: %s\n", e.what());
    return 1;
  }
  return 0;
}
