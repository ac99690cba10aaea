// The flip as the screen shows it: five frames at 100 ms steps, then the new picture.
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/flip.h"
#include "win/faults.h"
#include "win/gdi.h"
#include "testing/headless.h"
#include "win/user.h"

using namespace win;

namespace boardtest {
namespace {

constexpr std::uint32_t Black = 0x000000, White = 0xFFFFFF;
constexpr std::uint32_t OldColour = 0x0000FF, NewColour = 0x00FF00;
constexpr int Side = 35;  // the inner picture of a 42-pixel tile

struct Frame {
  DWORD time;
  std::string row;
};

class FlipTest : public BoardTest {
 protected:
  void SetUp() override {
    Boot(4, 2);
    dc = GetDC(Board());
    HBRUSH old = CreateSolidBrush(RGB(0, 0, 255));
    RECT area{x, y, x + Side, y + Side};
    FillRect(dc, &area, old);
    DeleteObject(old);
    GdiFlush();
    newPicture = SolidPicture(RGB(0, 255, 0));
  }
  void TearDown() override {
    DeleteObject(newPicture);
    ReleaseDC(Board(), dc);
    BoardTest::TearDown();
  }

  HBITMAP SolidPicture(COLORREF colour) {
    HBITMAP picture = CreateCompatibleBitmap(dc, Side, Side);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP previous = SelectObject(memory, picture);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, Side, Side};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    SelectObject(memory, previous);
    DeleteDC(memory);
    return picture;
  }

  // One row of the flip area as shown: k black, w white, o old, n new.
  std::string ShownRow(int row) const {
    std::string out;
    for (int i = 0; i < Side; ++i) {
      const std::uint32_t p = Pixel(Board(), x + i, row);
      out += p == Black ? 'k' : p == White ? 'w' : p == OldColour ? 'o' : p == NewColour ? 'n' : '?';
    }
    return out;
  }

  // Every row of a frame is the same; a differing one is reported as such.
  std::string ShownFrame() const {
    const std::string first = ShownRow(y);
    for (int row = y + 1; row < y + Side; ++row)
      if (ShownRow(row) != first) return "rows differ at " + std::to_string(row - y);
    return first;
  }

  // The frames the screen showed at the program's sleeps, each when it first appeared.
  std::vector<Frame> RecordFrames() {
    std::vector<Frame> frames;
    SetSleepObserver([&] {
      const std::string frame = ShownFrame();
      if (frames.empty() || frames.back().row != frame) frames.push_back({headless::Now(), frame});
    });
    FlipTile(dc, x, y, newPicture, 100);
    SetSleepObserver(nullptr);
    return frames;
  }

  const int x = 42 + 4, y = 4;  // the inner picture of cell (1, 0)
  HDC dc{};
  HBITMAP newPicture{};
};

std::string Span(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

TEST_F(FlipTest, FiveFramesAHundredMillisecondsApartThenTheNewPicture) {
  const std::uint32_t leftOfArea = Pixel(Board(), x - 1, y + 10);
  const std::uint32_t belowArea = Pixel(Board(), x + 10, y + Side);
  const DWORD start = headless::Now();

  const std::vector<Frame> frames = RecordFrames();

  // Picture spans x+3..x+32 and x+10..x+26; bars on the left edge, edge-on, on the right edge.
  const std::vector<std::string> expected = {
      Span('k', 2) + Span('w', 2) + Span('o', 29) + Span('k', 2),
      Span('k', 8) + Span('w', 4) + Span('o', 15) + Span('k', 8),
      Span('k', 15) + Span('w', 5) + Span('k', 15),
      Span('k', 10) + Span('n', 15) + Span('w', 4) + Span('k', 6),
      Span('k', 3) + Span('n', 29) + Span('w', 2) + Span('k', 1),
  };
  ASSERT_EQ(frames.size(), expected.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].row, expected[i]) << "frame " << i;
    EXPECT_EQ(frames[i].time - start, 100 * i) << "frame " << i;
  }
  EXPECT_EQ(ShownFrame(), Span('n', Side)) << "the full new picture, on the screen at once";
  EXPECT_EQ(headless::Now() - start, 500u);
  EXPECT_EQ(Pixel(Board(), x - 1, y + 10), leftOfArea);
  EXPECT_EQ(Pixel(Board(), x + 10, y + Side), belowArea);
}

TEST_F(FlipTest, WithoutAPictureOfTheScreenTheNewPictureIsDrawnAtOnce) {
  faults::FailNth(faults::Site::CreateBitmap, 1);  // the capture of the old picture
  const DWORD start = headless::Now();
  const int liveBefore = GdiLiveObjectCount();

  const std::vector<Frame> frames = RecordFrames();

  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(headless::Now(), start);
  EXPECT_EQ(ShownFrame(), Span('n', Side));
  EXPECT_EQ(GdiLiveObjectCount(), liveBefore);
}

}  // namespace
}  // namespace boardtest
