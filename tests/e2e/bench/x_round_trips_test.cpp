// The X traffic counter against a client whose traffic is known: this test's own Xlib
// connections through the counter's display to a private Xvfb.
#include "e2e/bench/x_round_trips.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/driver/wait.h"

namespace e2e::bench {
namespace {

const std::vector<std::string> AtomNames = {"BENCH_ONE", "BENCH_TWO", "BENCH_THREE", "BENCH_FOUR", "BENCH_FIVE"};

// Opens a connection through a new counter, runs `work` on it, then draws (the end of the
// count) and returns what the counter saw.
XTraffic TrafficOf(const XvfbSession& xvfb, const std::function<void(Display*, ::Window)>& work) {
  std::string error;
  std::unique_ptr<XTrafficCounter> counter = XTrafficCounter::Start(xvfb, &error);
  EXPECT_TRUE(counter) << error;
  if (!counter) return {};
  Display* display = XOpenDisplay(counter->DisplayName().c_str());
  EXPECT_NE(display, nullptr) << "through " << counter->DisplayName();
  if (display == nullptr) return {};
  const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
  work(display, window);
  EXPECT_FALSE(counter->Traffic().drew);
  std::vector<char> pixels(8 * 8 * 4, '\x7f');
  XImage* image = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 24, ZPixmap, 0,
                               pixels.data(), 8, 8, 32, 0);
  XPutImage(display, window, DefaultGC(display, DefaultScreen(display)), image, 0, 0, 0, 0, 8, 8);
  XSync(display, False);
  image->data = nullptr;  // the vector's
  XDestroyImage(image);
  EXPECT_TRUE(WaitUntil([&] { return counter->Traffic().drew; }));
  // Nothing after the drawing counts.
  XInternAtom(display, "BENCH_AFTER", False);
  XCloseDisplay(display);
  return counter->Traffic();
}

void OneByOne(Display* display, ::Window) {
  for (const std::string& name : AtomNames) XInternAtom(display, name.c_str(), False);
}

void AllAtOnce(Display* display, ::Window) {
  std::vector<char*> names;
  for (const std::string& name : AtomNames) names.push_back(const_cast<char*>(name.c_str()));
  std::vector<Atom> atoms(names.size());
  XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
}

// A property of 300 KiB goes as a request of BIG-REQUESTS' longer form, which the counter must
// step over whole to find the requests after it.
void BigPropertyFirst(Display* display, ::Window window, void (*then)(Display*, ::Window)) {
  std::vector<unsigned char> data(300 * 1024, 'x');
  XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, data.data(),
                  static_cast<int>(data.size()));
  then(display, window);
}

class XTrafficCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XvfbStart start = XvfbSession::Start();
    if (start.notInstalled) GTEST_SKIP() << start.error;
    ASSERT_TRUE(start.session) << start.error;
    xvfb_ = std::move(start.session);
  }
  std::unique_ptr<XvfbSession> xvfb_;
};

TEST_F(XTrafficCounterTest, AtomsAskedOneByOneCostARoundTripEachAndAllAtOnceOne) {
  const XTraffic oneByOne = TrafficOf(*xvfb_, OneByOne);
  const XTraffic allAtOnce = TrafficOf(*xvfb_, AllAtOnce);
  EXPECT_EQ(oneByOne.connections, 1);
  EXPECT_TRUE(oneByOne.drew);
  EXPECT_EQ(oneByOne.roundTrips - allAtOnce.roundTrips, static_cast<long>(AtomNames.size()) - 1);
  EXPECT_EQ(oneByOne.requests, allAtOnce.requests);
  EXPECT_EQ(oneByOne.replies, allAtOnce.replies);
  // The same whatever big request came before: the framing held.
  const XTraffic bigThenOneByOne = TrafficOf(*xvfb_, [](Display* d, ::Window w) { BigPropertyFirst(d, w, OneByOne); });
  const XTraffic bigThenAllAtOnce = TrafficOf(*xvfb_, [](Display* d, ::Window w) { BigPropertyFirst(d, w, AllAtOnce); });
  EXPECT_EQ(bigThenOneByOne.requests, oneByOne.requests + 1);
  EXPECT_EQ(bigThenOneByOne.roundTrips - bigThenAllAtOnce.roundTrips, static_cast<long>(AtomNames.size()) - 1);
  EXPECT_TRUE(bigThenAllAtOnce.drew);
}

TEST_F(XTrafficCounterTest, ASyncIsARoundTripAndAFlushIsNot) {
  const XTraffic none = TrafficOf(*xvfb_, [](Display*, ::Window) {});
  const XTraffic synced = TrafficOf(*xvfb_, [](Display* d, ::Window) { XSync(d, False); });
  const XTraffic flushed = TrafficOf(*xvfb_, [](Display* d, ::Window w) {
    XMapWindow(d, w);
    XFlush(d);
  });
  EXPECT_EQ(synced.roundTrips, none.roundTrips + 1);
  EXPECT_EQ(synced.replies, none.replies + 1);
  EXPECT_EQ(flushed.roundTrips, none.roundTrips);
  EXPECT_EQ(flushed.requests, none.requests + 1);
}

}  // namespace
}  // namespace e2e::bench
