// The game's start beside an empty SDL window's, in X round trips up to the first frame. They
// are counted on the wire, the same under any load, so a start that grows round trips fails
// here while the start-up benchmark's times would only drift.
#include <gtest/gtest.h>

#include "e2e/bench/x_round_trips.h"

namespace e2e::bench {
namespace {

// What the game's first frame needs beyond an empty window's: the connection that reads the
// root window's resources (2), the work area (2), the look for a window manager (1), the resize
// from the default size to the board's (4), reading back the size and WM hints SDL wrote before
// adding to them (2), the activation's raise and focus (2): 13, one more on a server that has
// just started. The margin stays below what a real regression costs (a second Xlib connection
// 5, one more move that SDL waits for 8).
constexpr long MoreRoundTripsThanAnEmptyWindow = 16;

std::optional<XTraffic> TrafficOf(const XvfbSession& xvfb, const char* executable, const char* title) {
  ProgramOptions options;
  options.executable = executable;
  options.windowTitle = title;
  options.audio = AudioMode::Discard;
  std::string error;
  std::optional<XTraffic> traffic = CountStartTraffic(xvfb, options, &error);
  EXPECT_TRUE(traffic) << error;
  return traffic;
}

TEST(StartTrafficTest, TheGameDrawsItsFirstFrameWithinAFewRoundTripsOfAnEmptyWindow) {
  XvfbStart start = XvfbSession::Start();
  if (start.notInstalled) GTEST_SKIP() << start.error;
  ASSERT_TRUE(start.session) << start.error;
  const std::optional<XTraffic> empty = TrafficOf(*start.session, EMPTY_WINDOW_EXE, "Empty SDL window");
  const std::optional<XTraffic> game = TrafficOf(*start.session, BEMAZE_EXE, "Bemazement");
  ASSERT_TRUE(empty && game);
  EXPECT_LE(game->roundTrips - empty->roundTrips, MoreRoundTripsThanAnEmptyWindow)
      << "the empty window " << empty->roundTrips << ", the game " << game->roundTrips;
  // SDL's two and the resources' own.
  EXPECT_EQ(game->connections, empty->connections + 1);
}

}  // namespace
}  // namespace e2e::bench
