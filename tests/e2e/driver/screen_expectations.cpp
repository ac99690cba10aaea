/*
 * Builds GoogleTest results from pictures of the screen. AreaBecomes and PixelBecomes capture
 * again on each poll until the expected content shows; ImagesMatch compares two given pictures
 * once. Failures with two pictures to compare end in Mismatch, which saves both and puts the first
 * difference and the file paths into the message. Without a usable picture the checks fail with
 * text alone.
 */
#include "e2e/driver/screen_expectations.h"

#include <optional>

#include "e2e/driver/artifacts.h"
#include "e2e/driver/screen_capture.h"
#include "e2e/driver/x_windows.h"

namespace e2e {
namespace {

std::string DescribeDifference(const Image& actual, const Image& expected) {
  const std::optional<PixelDifference> d = FirstDifference(actual, expected);
  if (!d) return "no difference";
  // A negative x marks pictures of unequal size, for which there is no single pixel to name.
  if (d->x < 0) {
    return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + ", expected " +
           std::to_string(expected.width) + "x" + std::to_string(expected.height);
  }
  return "first difference at (" + std::to_string(d->x) + ", " + std::to_string(d->y) + "): seen " +
         ColourName(d->actual) + ", expected " + ColourName(d->expected);
}

::testing::AssertionResult Mismatch(const std::string& what, const Image& actual, const Image& expected,
                                    const std::string& label) {
  // An empty path from SaveArtifact turns into "(not saved)", so a failed save still leaves the
  // message with its difference.
  const std::filesystem::path seen = SaveArtifact(actual, label + "-actual");
  const std::filesystem::path wanted = SaveArtifact(expected, label + "-expected");
  return ::testing::AssertionFailure() << what << ": " << DescribeDifference(actual, expected)
                                       << "\n  seen:     " << (seen.empty() ? "(not saved)" : seen.string())
                                       << "\n  expected: " << (wanted.empty() ? "(not saved)" : wanted.string());
}

std::string Within(Milliseconds timeout) { return " within " + std::to_string(timeout.count()) + " ms"; }

std::string WindowName(const XConnection& x, XWindow window) {
  return "window \"" + WindowTitle(x, window) + "\"";
}

}  // namespace

::testing::AssertionResult ImagesMatch(const Image& actual, const Image& expected, const std::string& label) {
  if (!FirstDifference(actual, expected)) return ::testing::AssertionSuccess();
  return Mismatch(label + " differs", actual, expected, label);
}

::testing::AssertionResult AreaBecomes(const XConnection& x, XWindow window, Rect area, const Image& expected,
                                       Milliseconds timeout) {
  // Lives outside the lambda so that the failure message can describe the last poll. A failed
  // capture overwrites an earlier picture, so empty here means that the final attempt could not
  // read the area.
  std::optional<Image> last;
  const bool matched = WaitUntil([&] {
    last = CaptureScreenArea(x, window, area);
    // An unreadable area counts as "not yet" and polling goes on, which lets the window appear or
    // move onto the screen during the wait.
    return last && !FirstDifference(*last, expected);
  }, timeout);
  if (matched) return ::testing::AssertionSuccess();
  const std::string what = WindowName(x, window) + " area (" + std::to_string(area.x) + ", " +
                           std::to_string(area.y) + ", " + std::to_string(area.width) + " x " +
                           std::to_string(area.height) + ") did not show the expected picture" + Within(timeout);
  if (!last) return ::testing::AssertionFailure() << what << ": the area could not be read from the screen";
  return Mismatch(what, *last, expected, "area");
}

::testing::AssertionResult PixelBecomes(const XConnection& x, XWindow window, int px, int py, std::uint32_t colour,
                                        Milliseconds timeout) {
  std::optional<Image> last;
  const bool matched = WaitUntil([&] {
    // Only one pixel is fetched per poll, so it sits at (0, 0) of the captured picture, whatever
    // px and py are.
    last = CaptureScreenArea(x, window, {px, py, 1, 1});
    return last && last->At(0, 0) == colour;
  }, timeout);
  if (matched) return ::testing::AssertionSuccess();
  const std::string what = WindowName(x, window) + " pixel (" + std::to_string(px) + ", " + std::to_string(py) +
                           ") did not become " + ColourName(colour) + Within(timeout);
  // The whole window as context, and the same with the one pixel as it should have been.
  const std::optional<WindowGeometry> g = GetWindowGeometry(x, window);
  std::optional<Image> screen = g ? CaptureScreenArea(x, window, {0, 0, g->width, g->height}) : std::nullopt;
  // Without a window picture that includes the pixel there is nothing to mark, so the message
  // falls back on the colour from the last poll.
  if (!screen || !screen->Contains(px, py)) {
    return ::testing::AssertionFailure() << what << (last ? ": seen " + ColourName(last->At(0, 0)) : ": unreadable");
  }
  // A copy of the seen picture with one pixel changed, so the only difference Mismatch can report
  // is the one at (px, py).
  Image expected = *screen;
  expected.Set(px, py, colour);
  return Mismatch(what, *screen, expected, "pixel");
}

}  // namespace e2e
