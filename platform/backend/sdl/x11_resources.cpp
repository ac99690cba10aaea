// The X resources the desktop set on the root window (RESOURCE_MANAGER, as xrdb loads them),
// where desktops say how dense the screen is (Xft.dpi). SDL offers no way to read them, and
// its connection is out of reach before the first window. A connection of XCB's own costs its
// set-up and one request; Xlib's would add the extension queries it makes while opening and
// the sync when closing, five more round trips before the first frame.
// sdl_windows.h declares the function; nothing of ours is needed here.
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace backend::sdl {

std::string RootWindowResources() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  std::string resources;
  if (xcb_connection_has_error(connection) == 0) {
    // The first screen's, as Xlib reads them (a string of bytes, at most 100 million words).
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_get_property_reply_t* reply =
        screen == nullptr ? nullptr
                          : xcb_get_property_reply(connection,
                                                   xcb_get_property(connection, 0, screen->root,
                                                                    XCB_ATOM_RESOURCE_MANAGER,
                                                                    XCB_ATOM_STRING, 0, 100000000),
                                                   nullptr);
    if (reply != nullptr && reply->type == XCB_ATOM_STRING && reply->format == 8)
      resources.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
  }
  xcb_disconnect(connection);
  return resources;
}

}  // namespace backend::sdl
