// The about box paints every pixel itself: bevel, banner, etched frame and separator, icon,
// title and five centred credit lines. Esc closes it as OK does.
#include "halloffame/endings_fixture.h"
#include "resources/resource_ids.h"
#include "support/pixel_expect.h"
#include "win/gdi.h"

namespace endingstest {
namespace {

using namespace win;

constexpr std::uint32_t Teal = 0x008080;
constexpr std::uint32_t Cyan = 0x00FFFF;
constexpr std::uint32_t Black = 0x000000;
constexpr COLORREF TealColour = RGB(0, 128, 128);

// A reference drawn on teal, in a memory context the size of the box's client area.
class Reference {
 public:
  Reference(int width, int height) {
    screen_ = GetDC(HWND{});
    dc_ = CreateCompatibleDC(screen_);
    bitmap_ = CreateCompatibleBitmap(screen_, width, height);
    former_ = SelectObject(dc_, bitmap_);
    const HBRUSH teal = CreateSolidBrush(TealColour);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, teal);
    DeleteObject(teal);
    SetBkMode(dc_, TRANSPARENT);
  }
  ~Reference() {
    SelectObject(dc_, former_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    ReleaseDC(HWND{}, screen_);
  }
  HDC dc() const { return dc_; }
  std::uint32_t At(int x, int y) const {
    const COLORREF c = GetPixel(dc_, x, y);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }

 private:
  HDC screen_, dc_;
  HBITMAP bitmap_, former_;
};

class AboutBoxTest : public EndingsTest {
 protected:
  // The area of the box shows what the reference shows there.
  ::testing::AssertionResult MatchesReference(HWND box, const Reference& reference,
                                              const RECT& area) const {
    return testsupport::ImagesMatch([&](int x, int y) { return Pixel(box, x, y); },
                                    [&](int x, int y) { return reference.At(x, y); }, area.left,
                                    area.top, area.right - area.left, area.bottom - area.top);
  }
};

TEST_F(AboutBoxTest, PaintsTheBevelFrameIconAndTextsWhereTheyBelong) {
  Start();
  WhileModal({[this] {
    const HWND box = ActiveWindow();
    RECT client;
    GetClientRect(box, &client);
    const int R = client.right - 1, B = client.bottom - 1;

    // The raised bevel: the dark edges take the corners they share with the light ones.
    EXPECT_EQ(Pixel(box, 0, 0), Cyan);
    EXPECT_EQ(Pixel(box, 1, 1), Cyan);
    EXPECT_EQ(Pixel(box, R, 0), Black);
    EXPECT_EQ(Pixel(box, R, 1), Black);
    EXPECT_EQ(Pixel(box, 0, B), Black);
    EXPECT_EQ(Pixel(box, 1, B), Black);
    EXPECT_EQ(Pixel(box, R - 1, 1), Black);
    EXPECT_EQ(Pixel(box, 1, B - 1), Black);
    EXPECT_EQ(Pixel(box, R, B), Black);
    EXPECT_EQ(Pixel(box, 3, 3), Teal);

    // The etched frame and the separator under the 88-pixel banner.
    EXPECT_EQ(Pixel(box, 7, 5), Black);
    EXPECT_EQ(Pixel(box, 8, 6), Cyan);
    for (int x : {20, client.right / 2, R - 10}) {
      EXPECT_EQ(Pixel(box, x, 99), Teal) << x;
      EXPECT_EQ(Pixel(box, x, 100), Black) << x;
      EXPECT_EQ(Pixel(box, x, 101), Cyan) << x;
      EXPECT_EQ(Pixel(box, x, 102), Teal) << x;
    }
    EXPECT_EQ(aboutBoxState.textTop, 111);

    Reference reference(client.right, client.bottom);
    const HICON icon = LoadIcon(shellState.instance, "BEMAZE");
    DrawIcon(reference.dc(), 45, 116, icon);
    FreeResource(icon);
    EXPECT_TRUE(MatchesReference(box, reference, {40, 112, 82, 152})) << "the icon";

    const char* title = "Bemazement! Version 1.0";
    TextOut(reference.dc(), 100, 121, title, lstrlen(title));
    EXPECT_TRUE(MatchesReference(box, reference, {90, 119, R - 9, 139})) << "the title";

    SetTextAlign(reference.dc(), TA_CENTER | TA_TOP);
    for (int i = 0; i < AboutCreditLineCount; ++i) {
      const int top = 156 + 20 * i;
      TextOut(reference.dc(), R / 2, top, AboutCreditLines[i], lstrlen(AboutCreditLines[i]));
      EXPECT_TRUE(MatchesReference(box, reference, {10, top - 2, R - 9, top + 18}))
          << AboutCreditLines[i];
    }
    PressKey(VK_RETURN);
  }});

  Command(AboutCommand);

  EXPECT_EQ(ModalStepsLeft(), 0u);
}

TEST_F(AboutBoxTest, EscClosesItAsOkDoes) {
  Start();
  for (UINT key : {VK_ESCAPE, VK_RETURN}) {
    HWND box{};
    WhileModal({[&, this] {
      box = ActiveWindow();
      PressKey(key);
    }});
    Command(AboutCommand);
    EXPECT_EQ(ModalStepsLeft(), 0u);
    EXPECT_FALSE(IsWindow(box)) << key;
    EXPECT_EQ(ActiveWindow(), MainWindow());
  }
}

}  // namespace
}  // namespace endingstest
