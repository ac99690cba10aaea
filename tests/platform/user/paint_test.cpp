// Painting: erasing, clipping, the order of parents and children, private contexts, what
// reaches the desktop.
#include "user_fixture.h"

namespace usertest {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Pixels read back from the headless side are 0xRRGGBB, while a COLORREF keeps red in its lowest
// byte, so the two kinds of constant must not be mixed.
constexpr std::uint32_t kRedPixel = 0xFF0000, kBluePixel = 0x0000FF;

class PaintTest : public UserTest {
 protected:
  // A visible popup (no decorations: client == surface), painted red once.
  HWND RedPopup(int width, int height, LPCSTR className = "Logged") {
    // The handler stays set after the return. Windows made later in the same test are painted red
    // too, unless the test erases or replaces it.
    handlers[WM_PAINT] = PaintWith(kRed);
    HWND w = MakeTopLevel(WS_POPUP | WS_VISIBLE, 10, 10, width, height, HWND(), className);
    PumpUntilIdle();
    ClearLog();
    return w;
  }
};

TEST_F(PaintTest, BeginPaintErasesWithTheClassBrushWhenAskedAndValidates) {
  HWND w = RedPopup(40, 30);
  handlers.erase(WM_PAINT);
  // The strip covers rows 0 to 4. The checks below use row 3 inside it and row 6 outside it.
  RECT strip{0, 0, 40, 5};
  InvalidateRect(w, &strip, TRUE);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  ASSERT_TRUE(dc);
  EXPECT_EQ(Messages(WM_ERASEBKGND).size(), 1u);
  EXPECT_FALSE(ps.fErase);  // DefWindowProc erased it
  EXPECT_EQ(ps.rcPaint, strip);
  // The class brush is the stock white one. Row 6 keeps its red because the erase, too, stays
  // inside the update region.
  EXPECT_EQ(headless::ClientPixel(w, 3, 3), kWhite);
  EXPECT_EQ(headless::ClientPixel(w, 3, 6), kRedPixel);
  // Drawing is clipped to the update region.
  HBRUSH blue = CreateSolidBrush(kBlue);
  // The fill asks for the whole client area, but only the strip may turn blue.
  RECT all{0, 0, 40, 30};
  FillRect(dc, &all, blue);
  DeleteObject(blue);
  EndPaint(w, &ps);
  EXPECT_EQ(headless::ClientPixel(w, 3, 3), kBluePixel);
  EXPECT_EQ(headless::ClientPixel(w, 3, 6), kRedPixel);
  RECT update;
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
  // EndPaint presented it: the desktop shows it.
  std::uint32_t shown = 0;
  // The popup stands at (10, 10) and has no frame, so client (3, 3) is desktop (13, 13).
  ASSERT_TRUE(headless::DesktopPixel(13, 13, shown));
  EXPECT_EQ(shown, kBluePixel);
}

TEST_F(PaintTest, AProcedureThatDoesNotEraseGetsFEraseSet) {
  HWND w = RedPopup(20, 20);
  handlers.erase(WM_PAINT);
  // Zero means that the background was not erased. BeginPaint passes that on in fErase, and the
  // old red stays.
  handlers[WM_ERASEBKGND] = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
  InvalidateRect(w, nullptr, TRUE);
  PAINTSTRUCT ps;
  BeginPaint(w, &ps);
  EXPECT_TRUE(ps.fErase);
  EndPaint(w, &ps);
  EXPECT_EQ(headless::ClientPixel(w, 5, 5), kRedPixel);
}

TEST_F(PaintTest, DrawingOutsidePaintReachesTheDesktopAtGdiFlushAndAtReleaseDC) {
  HWND w = RedPopup(20, 20);
  HDC dc = GetDC(w);
  // With the popup at (10, 10), client (2, 2) is desktop (12, 12) and client (4, 4) is desktop
  // (14, 14).
  auto shownAt = [](int x, int y) {
    std::uint32_t shown = 0;
    EXPECT_TRUE(headless::DesktopPixel(x, y, shown));
    return shown;
  };
  SetPixel(dc, 2, 2, kBlue);
  // The pixel is set in the window's surface, but the desktop shows the old one until the surface
  // is presented.
  EXPECT_EQ(shownAt(12, 12), kRedPixel);  // not yet
  EXPECT_TRUE(GdiFlush());
  EXPECT_EQ(shownAt(12, 12), kBluePixel);
  SetPixel(dc, 4, 4, kBlue);
  EXPECT_EQ(shownAt(14, 14), kRedPixel);
  EXPECT_EQ(ReleaseDC(w, dc), 1);
  EXPECT_EQ(shownAt(14, 14), kBluePixel);
  EXPECT_EQ(GdiLiveObjectCount(), 0);  // the context went with ReleaseDC
}

TEST_F(PaintTest, ParentWithoutClipChildrenRepaintsTheChildItOverlapsAfterItself) {
  for (DWORD clip : {DWORD{0}, WS_CLIPCHILDREN}) {
    SCOPED_TRACE(clip ? "WS_CLIPCHILDREN" : "no WS_CLIPCHILDREN");
    HWND parent = MakeTopLevel(WS_POPUP | WS_VISIBLE | clip, 0, 0, 200, 100);
    HWND child = MakeChild(parent, 50, 20, 60, 40);
    PumpUntilIdle();
    ClearLog();
    std::vector<std::pair<HWND, RECT>> painted;
    handlers[WM_PAINT] = [&](HWND w, WPARAM, LPARAM) -> LRESULT {
      PAINTSTRUCT ps;
      BeginPaint(w, &ps);
      painted.push_back({w, ps.rcPaint});
      EndPaint(w, &ps);
      return 0;
    };
    // The child covers x 50 to 110 and y 20 to 60 of its parent. The overlap with this area is x
    // 50 to 70 and y 20 to 30, which is (0, 0, 20, 10) in the child's own coordinates.
    RECT area{0, 0, 70, 30};
    InvalidateRect(parent, &area, TRUE);
    PumpUntilIdle();
    // The handler refers to this round's painted list, so it must be gone before the list is, and
    // before the next round pumps its first paints.
    handlers.erase(WM_PAINT);
    std::vector<std::pair<HWND, RECT>> expected{{parent, area}};
    if (!clip) expected.push_back({child, RECT{0, 0, 20, 10}});
    EXPECT_EQ(painted, expected);
    EXPECT_EQ(Messages(WM_ERASEBKGND).size(), expected.size());  // the erase flag went along
    DestroyWindow(parent);
  }
}

TEST_F(PaintTest, UpdateWindowPaintsTheWindowThenItsChildrenAtOnce) {
  HWND parent = MakeTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
  HWND child = MakeChild(parent, 10, 10, 50, 50);
  PumpUntilIdle();
  ClearLog();
  // The parent has no WS_CLIPCHILDREN, so invalidating all of it takes the child along.
  InvalidateRect(parent, nullptr, FALSE);
  UpdateWindow(parent);
  EXPECT_EQ(Messages(WM_PAINT).size(), 2u);
  EXPECT_EQ(Messages(WM_PAINT)[0].window, parent);
  EXPECT_EQ(Messages(WM_PAINT)[1].window, child);
  MSG msg;
  // Both paints were delivered inside UpdateWindow, so no WM_PAINT is left for the queue to
  // report.
  EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE));
}

TEST_F(PaintTest, AnOwnDCIsOneContextForTheWindowsLifeAndKeepsItsSelections) {
  RegisterLoggingClass("OwnDC", CS_OWNDC);
  HWND w = RedPopup(20, 20, "OwnDC");
  HDC first = GetDC(w);
  HPEN pen = CreatePen(PS_SOLID, 1, kBlue);
  HPEN original = SelectObject(first, pen);
  SetTextColor(first, kRed);
  EXPECT_EQ(ReleaseDC(w, first), 1);
  // An ordinary context would end with ReleaseDC; this one comes back as the same handle, here and
  // from BeginPaint below.
  EXPECT_EQ(GetDC(w), first);
  InvalidateRect(w, nullptr, FALSE);
  PAINTSTRUCT ps;
  EXPECT_EQ(BeginPaint(w, &ps), first);
  EXPECT_EQ(GetTextColor(ps.hdc), kRed);
  EndPaint(w, &ps);
  HPEN other = CreatePen(PS_SOLID, 1, kRed);
  // SelectObject returns the object it replaces, which makes it a way to ask what was selected.
  EXPECT_EQ(SelectObject(first, other), pen);  // the pen stayed selected throughout
  // A pen must not be deleted while a context has it selected, so the original goes back in first.
  SelectObject(first, original);
  DeleteObject(pen);
  DeleteObject(other);
  DestroyWindow(w);
  EXPECT_EQ(GdiLiveObjectCount(), 0);  // the private context went with the window
}

// The popup grows from 40 by 30 to 60 by 50, which uncovers columns 40 to 59 and rows 30 to 49.
// The paint handler changes from red to blue in between, so the colour of a pixel tells whether it
// was drawn before or after the growth.
TEST_F(PaintTest, GrowingKeepsWhatWasDrawnAndPaintsOnlyTheUncoveredStrips) {
  for (UINT style : {UINT{0}, UINT{CS_HREDRAW | CS_VREDRAW}}) {
    SCOPED_TRACE(style ? "CS_HREDRAW | CS_VREDRAW" : "plain class");
    LPCSTR name = style ? "Redraw" : "Logged";
    if (style) RegisterLoggingClass(name, style);
    HWND w = RedPopup(40, 30, name);
    handlers[WM_PAINT] = PaintWith(kBlue);
    MoveWindow(w, 10, 10, 60, 50, TRUE);
    PumpUntilIdle();
    // Pixel (39, 29) is the last one of the old area. A plain class keeps it red; the redraw
    // styles invalidate the whole client area on a size change, so it turns blue.
    std::uint32_t old = style ? kBluePixel : kRedPixel;
    EXPECT_EQ(headless::ClientPixel(w, 39, 29), old);
    EXPECT_EQ(headless::ClientPixel(w, 45, 5), kBluePixel);   // right strip
    EXPECT_EQ(headless::ClientPixel(w, 5, 45), kBluePixel);   // bottom strip
    EXPECT_EQ(headless::ClientPixel(w, 59, 49), kBluePixel);  // corner
    DestroyWindow(w);
  }
}

TEST_F(PaintTest, MovingAChildCarriesItsPixelsAndRepaintOnlyDecidesAboutTheParent) {
  for (BOOL repaint : {FALSE, TRUE}) {
    SCOPED_TRACE(repaint ? "repaint" : "no repaint");
    HWND parent = MakeTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
    handlers[WM_PAINT] = PaintWith(kRed);
    HWND child = MakeChild(parent, 10, 10, 30, 30);
    PumpUntilIdle();
    HDC dc = GetDC(child);
    // The blue pixel is a marker: a repaint of the child would cover it with red, so finding it
    // later proves that the pixels were moved and not drawn again.
    SetPixel(dc, 0, 0, kBlue);
    ReleaseDC(child, dc);
    ClearLog();
    MoveWindow(child, 100, 10, 30, 30, repaint);
    EXPECT_EQ(headless::ClientPixel(child, 0, 0), kBluePixel);  // carried along
    PumpUntilIdle();
    std::vector<HWND> painted;
    for (const Logged& l : Messages(WM_PAINT)) painted.push_back(l.window);
    // The child is in neither list. With repaint set, only the parent paints, for the place the
    // child has left.
    EXPECT_EQ(painted, repaint ? std::vector<HWND>{parent} : std::vector<HWND>{});
    EXPECT_EQ(headless::ClientPixel(child, 0, 0), kBluePixel);
    handlers.erase(WM_PAINT);
    DestroyWindow(parent);
  }
}

TEST_F(PaintTest, TheMenuBarBandIsReservedAboveTheClientArea) {
  RegisterLoggingClass("WithMenu", 0, "MainMenu");
  handlers[WM_PAINT] = PaintWith(kRed);
  HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 208, 147, HWND(), "WithMenu");
  PumpUntilIdle();
  // The surface holds neither frame nor caption: its row 0 is the top of the menu band, and the
  // client area starts at row 19.
  backend::SurfaceId surface = headless::SurfaceOf(w);
  EXPECT_EQ(headless::SurfacePixel(surface, 5, 5), 0xFFFFFFu);   // the band
  EXPECT_EQ(headless::SurfacePixel(surface, 5, 18), 0x000000u);  // its line
  EXPECT_EQ(headless::SurfacePixel(surface, 5, 19), kRedPixel);  // the client area
  EXPECT_EQ(headless::ClientPixel(w, 0, 0), kRedPixel);
  // A window context counts from the outer corner: frame 4, caption 20, then the band.
  HDC dc = GetWindowDC(w);
  // Row 23 is the last of the caption, just above the surface, so nothing can be drawn there. One
  // row further down, (4, 24) is the surface's own (0, 0), as the last check confirms.
  EXPECT_EQ(SetPixel(dc, 4, 23, kBlue), CLR_INVALID);  // the caption is the desktop's
  SetPixel(dc, 4, 24, kBlue);
  ReleaseDC(w, dc);
  EXPECT_EQ(headless::SurfacePixel(surface, 0, 0), kBluePixel);
}

TEST_F(PaintTest, AWindowWithoutCaptionGetsItsFrameFromTheWindowSystem) {
  HWND w = RedPopup(20, 20);  // no frame: nothing but client
  EXPECT_EQ(headless::SurfacePixel(headless::SurfaceOf(w), 0, 0), kRedPixel);
  // Without a full caption the frame is drawn into the surface itself, so surface and client
  // coordinates differ here by the width of the frame. The red handler set by RedPopup is still in
  // place and fills the client area.
  HWND framed = MakeTopLevel(WS_POPUP | WS_DLGFRAME | WS_VISIBLE, 50, 50, 30, 30);
  PumpUntilIdle();
  backend::SurfaceId surface = headless::SurfaceOf(framed);
  EXPECT_EQ(headless::Surface(surface).kind, backend::SurfaceKind::Borderless);
  EXPECT_EQ(headless::SurfacePixel(surface, 0, 0), 0x000000u);   // the outer black line
  EXPECT_EQ(headless::SurfacePixel(surface, 2, 10), 0x000080u);  // the frame colour
  EXPECT_EQ(headless::SurfacePixel(surface, 4, 10), kRedPixel);  // the client area
  EXPECT_EQ(headless::ClientPixel(framed, 0, 0), kRedPixel);
}

}  // namespace
}  // namespace usertest
