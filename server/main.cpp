// bemaze-rooms: the room server and the page's files on one address and port.
//   bemaze-rooms [--listen ADDRESS:PORT] [--root FOLDER] [--origin ORIGIN]...
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/game_state.h"
#include "server/open_files.h"
#include "server/web_transport.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: bemaze-rooms [--listen ADDRESS:PORT] [--root FOLDER] [--origin ORIGIN]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  rooms::WebOptions options;
  options.root = ".";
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
    rooms::RoomServer server;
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
