# The floors of the house, bottom up, read by check_layers.cmake. A file may include the headers
# of its own folder, of the other folders on its floor and of the floors below, in its own tower;
# nothing above. A folder's headers are included by its path ("base/drawing.h"), platform
# folders by their path inside platform/ ("user/windows/window_system.h", "win/user.h").

# The platform: the backend is the floor and the one door to the system; include/win is the only
# part the program sees.
set(platform_floors
  "platform/text"                                             # Windows-1252 <-> UTF-8
  "platform/backend platform/backend/posix platform/backend/sdl platform/backend/headless platform/backend/web platform/backend/pictures platform/backend/websocket"
  "platform/include/win"                                      # the public API
  "platform/core"                                             # regions, surfaces, resources
  "platform/gdi"                                              # drawing
  "platform/user"                                             # windows, painting, dialogs...
  "platform/kernel platform/sound platform/help"
  "platform/testing platform/entry")                          # headless test controls, main()

# The program: the rules, the platform's API, then the windows from what they share to the shell.
set(program_floors
  "engine protocol"                                           # the rules, the rooms' messages
  "platform/include/win"
  "resources"
  "base"                                                      # shell state, drawing set
  "halloffame ui"                                             # the dialogs and boxes
  "board score"                                               # the game's two child windows
  "app online")                                               # the shell, the room client

# The room server: a program of its own on the rules, beside the game, that never sees the
# platform. It reaches the system itself (its random device, its sockets).
set(server_floors
  "engine protocol"
  "server")
set(server_folder server)

# Folders whose headers only they themselves see (the backends' insides), and who else may.
set(private_folders platform/backend/posix platform/backend/sdl platform/backend/headless platform/backend/web
    platform/backend/pictures platform/backend/websocket)
set(private_readers "platform/testing>platform/backend/headless"
    "platform/backend/headless>platform/backend/websocket")

# The standard headers the engine and the program may include: none that reaches the system
# (files, streams, clocks, threads, random devices) or the C library's process functions.
set(program_standard_headers
  algorithm array bit bitset cctype climits cmath compare concepts cstddef cstdint cstring
  functional initializer_list iterator limits map memory numeric optional set span string
  string_view tuple type_traits utility variant vector)
# Test-only hooks (compiled only into test builds) read the environment themselves.
set(program_standard_header_exemptions "app/test_hooks[^/]*$")

# SDL, Xlib and XCB are the SDL backend's alone.
set(backend_only_headers "^(SDL|X11/|xcb/)")
set(backend_only_folder platform/backend/sdl)

# The picture decoders' headers are backend/pictures' alone, behind backend/pictures.h.
set(decoder_headers "^(png|pngconf|jpeglib|jerror|jconfig|jmorecfg|webp/.*)\\.h$")
set(decoder_folder platform/backend/pictures)

# The operating system's own headers (POSIX, Linux) are the system seam's alone: everything
# above it asks backend/system.h, so every call to the system goes through one place.
set(system_headers
  "^(unistd|fcntl|dirent|pwd|grp|signal|spawn|poll|termios|dlfcn|pthread|semaphore|sched|syslog|netdb|glob|fnmatch|wordexp|libgen|utime|sys/.*|arpa/.*|netinet/.*|linux/.*)\\.h$")
set(system_folder platform/backend/posix)
