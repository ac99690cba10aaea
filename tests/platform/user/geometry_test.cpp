// Outer rectangles, client areas and moving, by the program and by the desktop.
#include "user_fixture.h"
#include "win/dwmapi.h"

namespace usertest {
namespace {

using backend::EventType;

// Checks the arithmetic between a window's outer rectangle, its client area and the surface the
// desktop shows. The surface starts below the caption and inside the frame but includes the menu
// bar, so it is taller than the client area when there is a menu. The program moves windows with
// MoveWindow and ShowWindow, while the desktop does it with injected events that take effect in
// PumpUntilIdle. Some tests switch on a window manager, which then decides about states and
// default places.
class GeometryTest : public UserTest {};

// The frame is 4 pixels, the caption 20 and the menu bar 19. With a menu the client starts 4 + 20
// + 19 = 43 down, and the bottom frame makes the height 47 in all. A plain border counts 1 on each
// side, so a captioned popup loses 1 + 20 + 1 = 22.
struct Decoration {
  const char* what;
  DWORD style;
  bool menu;
  int extraWidth, extraHeight;  // outer minus client
  int clientX, clientY;         // client origin inside the outer rectangle
};

TEST_F(GeometryTest, OuterSizeIsTheClientAreaPlusFixedDecorations) {
  RegisterLoggingClass("WithMenu", 0, "MainMenu");
  const Decoration cases[] = {
      {"overlapped with a menu", WS_OVERLAPPEDWINDOW, true, 8, 47, 4, 43},
      {"overlapped", WS_OVERLAPPEDWINDOW, false, 8, 28, 4, 24},
      {"captioned popup", WS_POPUP | WS_CAPTION, false, 2, 22, 1, 21},
      {"modal frame dialog", WS_POPUP | WS_CAPTION | DS_MODALFRAME, false, 8, 28, 4, 24},
      {"dialog frame, no caption", WS_POPUP | WS_DLGFRAME, false, 8, 8, 4, 4},
      {"border only", WS_POPUP | WS_BORDER, false, 2, 2, 1, 1},
      {"bare popup", WS_POPUP, false, 0, 0, 0, 0},
  };
  for (const Decoration& c : cases) {
    SCOPED_TRACE(c.what);
    HWND w = MakeTopLevel(c.style, 100, 50, 300, 200, HWND(), c.menu ? "WithMenu" : "Logged");
    RECT client, outer;
    ASSERT_TRUE(GetClientRect(w, &client));
    ASSERT_TRUE(GetWindowRect(w, &outer));
    EXPECT_EQ(outer, (RECT{100, 50, 400, 250}));
    // For the first case this gives 292 x 153, with the client origin at (104, 93) on the screen.
    EXPECT_EQ(client, (RECT{0, 0, 300 - c.extraWidth, 200 - c.extraHeight}));
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin, (POINT{100 + c.clientX, 50 + c.clientY}));
    // Converting back has to undo ClientToScreen exactly, whatever the decorations are.
    ScreenToClient(w, &origin);
    EXPECT_EQ(origin, (POINT{0, 0}));
    DestroyWindow(w);
  }
}

TEST_F(GeometryTest, MoveWindowWorksOnTheOuterRectangleAndReportsWhatChanged) {
  RegisterLoggingClass("WithMenu", 0, "MainMenu");
  HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 300, 200, HWND(), "WithMenu");
  PumpUntilIdle();
  ClearLog();
  RECT proposed{};
  // The rectangle is copied before DefWindowProc, which shrinks it in place to the client area.
  // The cast holds for either value of wParam, since NCCALCSIZE_PARAMS also begins with this
  // rectangle.
  handlers[WM_NCCALCSIZE] = [&](HWND window, WPARAM wParam, LPARAM lParam) -> LRESULT {
    proposed = *reinterpret_cast<RECT*>(lParam);
    return DefWindowProc(window, WM_NCCALCSIZE, wParam, lParam);
  };
  // The fitted size of a 4 x 4 board with one player: 468 x 300.
  RECT outer;
  GetWindowRect(w, &outer);
  ASSERT_TRUE(MoveWindow(w, outer.left, outer.top, 468, 300, FALSE));
  EXPECT_EQ(proposed, (RECT{100, 50, 568, 350}));
  GetWindowRect(w, &outer);
  EXPECT_EQ(outer, (RECT{100, 50, 568, 350}));
  RECT client;
  GetClientRect(w, &client);
  // 468 - 8 and 300 - 47.
  EXPECT_EQ(client, (RECT{0, 0, 460, 253}));
  // The position passed in is the one the window already had, so a change of size alone is
  // reported.
  EXPECT_TRUE(Messages(WM_MOVE).empty());
  ASSERT_EQ(Messages(WM_SIZE).size(), 1u);
  EXPECT_EQ(Messages(WM_SIZE)[0].lParam, MAKELPARAM(460, 253));
  backend::SurfaceId surface = headless::SurfaceOf(w);
  EXPECT_EQ(headless::Surface(surface).width, 460);
  // The menu bar's 19 rows belong to the surface though not to the client area.
  EXPECT_EQ(headless::Surface(surface).height, 253 + 19);

  MoveWindow(w, 10, 20, 468, 300, TRUE);
  ASSERT_EQ(Messages(WM_MOVE).size(), 1u);
  // WM_MOVE carries the client origin, not the outer corner: 10 + 4 across, and 20 plus frame,
  // caption and menu bar down, which is 63.
  EXPECT_EQ(Messages(WM_MOVE)[0].lParam, MAKELPARAM(14, 20 + 4 + 20 + 19));
  EXPECT_EQ(Messages(WM_SIZE).size(), 1u);  // the size stayed
  EXPECT_EQ(headless::Surface(surface).x, 14);
  EXPECT_EQ(headless::Surface(surface).y, 44);  // the desktop draws caption and frame above
}

TEST_F(GeometryTest, AChildIsPlacedInItsParentsClientArea) {
  HWND parent = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 400, 300);
  HWND child = MakeChild(parent, 20, 30, 219, 189);
  HWND bordered = MakeChild(parent, 250, 30, 50, 40, 0, WS_BORDER);
  RECT r;
  GetWindowRect(child, &r);
  // The parent has no menu, so its client area starts at (104, 74). Adding (20, 30) gives the
  // child's corner, and 219 x 189 the opposite one.
  EXPECT_EQ(r, (RECT{124, 104, 343, 293}));
  GetClientRect(bordered, &r);
  EXPECT_EQ(r, (RECT{0, 0, 48, 38}));
  ClearLog();
  MoveWindow(child, 25, 30, 219, 224, FALSE);
  ASSERT_EQ(Messages(WM_MOVE).size(), 1u);
  EXPECT_EQ(Messages(WM_MOVE)[0].lParam, MAKELPARAM(25, 30));  // parent client coordinates
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_EQ(GetDlgCtrlID(child), 0);
}

TEST_F(GeometryTest, TheDesktopMovingOrResizingTheSurfaceMovesTheWindow) {
  handlers[WM_PAINT] = PaintWith(RGB(255, 0, 0));
  HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 208, 128);
  PumpUntilIdle();
  backend::SurfaceId surface = headless::SurfaceOf(w);
  ClearLog();
  backend::Event moved;
  moved.type = EventType::Moved;
  moved.surface = surface;
  // The desktop reports the surface's corner. Without a menu that is the client origin, so the
  // outer corner lies 4 to the left and 24 above, at (300, 100).
  moved.x = 304;
  moved.y = 124;
  headless::Inject(moved);
  // The first pump has already painted the window red. Painting blue from here on tells kept
  // pixels from newly painted ones.
  handlers[WM_PAINT] = PaintWith(RGB(0, 0, 255));
  // The copy keeps the new x and y, so the resize causes no second WM_MOVE.
  backend::Event resized = moved;
  resized.type = EventType::Resized;
  resized.width = 250;
  resized.height = 100;
  headless::Inject(resized);
  PumpUntilIdle();
  RECT outer;
  GetWindowRect(w, &outer);
  // The 250 x 100 client area plus 8 and 28 makes 258 x 128.
  EXPECT_EQ(outer, (RECT{300, 100, 558, 228}));
  ASSERT_EQ(Messages(WM_MOVE).size(), 1u);
  EXPECT_EQ(Messages(WM_MOVE)[0].lParam, MAKELPARAM(304, 124));
  ASSERT_EQ(Messages(WM_SIZE).size(), 1u);
  EXPECT_EQ(Messages(WM_SIZE)[0].lParam, MAKELPARAM(250, 100));
  // The client area was 200 x 100, so this is its last old pixel and (200, 0) lies in the first
  // new column.
  EXPECT_EQ(headless::ClientPixel(w, 199, 99), 0xFF0000u);  // kept
  EXPECT_EQ(headless::ClientPixel(w, 200, 0), 0x0000FFu);   // uncovered, painted
  std::uint32_t shown = 0;
  ASSERT_TRUE(headless::DesktopPixel(304 + 249, 124 + 50, shown));
  EXPECT_EQ(shown, 0x0000FFu);
}

TEST_F(GeometryTest, MaximiseFillsTheScreenAndRestoreGoesBack) {
  HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 300, 200);
  ShowWindow(w, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(w));
  RECT r;
  GetClientRect(w, &r);
  // The caption's 20 rows are all that the client area loses.
  EXPECT_EQ(r, (RECT{0, 0, 1280, 1024 - 20}));  // the frame lies off the screen
  ShowWindow(w, SW_RESTORE);
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{100, 50, 400, 250}));
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(w));
  // Without a window manager a minimised window has nothing to show it, so its surface is hidden.
  EXPECT_FALSE(headless::Surface(headless::SurfaceOf(w)).visible);
  ShowWindow(w, SW_RESTORE);
  EXPECT_FALSE(IsIconic(w));
  EXPECT_TRUE(headless::Surface(headless::SurfaceOf(w)).visible);
  EXPECT_EQ(GetActiveWindow(), w);
}

// Under a window manager, minimising and maximising are its to do: the platform asks, then
// takes what the desktop reports, also when the desktop did it on its own (its buttons).
TEST_F(GeometryTest, UnderAWindowManagerTheDesktopsStatesAreAskedForAndFollowed) {
  headless::SetWindowManager(true);
  HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 300, 200);
  PumpUntilIdle();
  backend::SurfaceId surface = headless::SurfaceOf(w);
  // Plays the desktop's side: the window takes on the state when the pump handles the event.
  auto report = [&](backend::ShowState state) {
    backend::Event e;
    e.type = EventType::StateChanged;
    e.surface = surface;
    e.state = state;
    headless::Inject(e);
    PumpUntilIdle();
  };
  report(backend::ShowState::Maximized);
  EXPECT_TRUE(IsZoomed(w));
  EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_MAXIMIZE);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{100, 50, 400, 250})) << "the size comes from the desktop, not from us";

  ShowWindow(w, SW_RESTORE);
  // requestedState is what the platform asked of the desktop. The window's own state changes with
  // ShowWindow at once, before any report comes back.
  EXPECT_EQ(headless::Surface(surface).requestedState, backend::ShowState::Normal);
  EXPECT_FALSE(IsZoomed(w));
  ShowWindow(w, SW_SHOWMAXIMIZED);
  EXPECT_EQ(headless::Surface(surface).requestedState, backend::ShowState::Maximized);
  EXPECT_TRUE(IsZoomed(w));

  report(backend::ShowState::Minimized);
  EXPECT_TRUE(IsIconic(w));
  // Minimising replaces the maximised state, so the two are not true together.
  EXPECT_FALSE(IsZoomed(w));
  EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_MINIMIZE);
  EXPECT_TRUE(headless::Surface(surface).visible) << "iconic, still the window manager's";
  report(backend::ShowState::Normal);
  EXPECT_FALSE(IsIconic(w) || IsZoomed(w));
  EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & (WS_MINIMIZE | WS_MAXIMIZE));
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_EQ(headless::Surface(surface).requestedState, backend::ShowState::Minimized);
  EXPECT_TRUE(headless::Surface(surface).visible);
}

// The system's default place: a window manager chooses it where there is one; without one it
// stays whole on the screen when the window grows, until the program or the desktop moves it.
TEST_F(GeometryTest, ADefaultPlaceStaysOnTheScreenAndIsLeftToTheWindowManager) {
  headless::SetScreenSize(640, 480);
  HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT);
  backend::SurfaceId surface = headless::SurfaceOf(w);
  EXPECT_TRUE(headless::Surface(surface).layout.placedByDesktop);
  RECT r;
  GetWindowRect(w, &r);
  MoveWindow(w, r.left, r.top, 600, 470, FALSE);
  GetWindowRect(w, &r);
  // At 600 x 470 the window just fits when its corner moves to 640 - 600 = 40 and 480 - 470 = 10.
  EXPECT_EQ(r, (RECT{40, 10, 640, 480}));
  MoveWindow(w, r.left, r.top, 700, 500, FALSE);  // too big: the top-left corner stays on
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{0, 0, 700, 500}));
  // The first call gives the window a place unlike its present one, which makes it the program's
  // own. The second grows it there: its right edge reaches 740 on a screen 640 wide, and it is not
  // pulled back.
  MoveWindow(w, 30, 20, 700, 500, FALSE);  // the program's own place is kept
  MoveWindow(w, 30, 20, 710, 500, FALSE);
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{30, 20, 740, 520}));
  HWND placed = MakeTopLevel(WS_OVERLAPPEDWINDOW, 500, 400, 100, 50);
  EXPECT_FALSE(headless::Surface(headless::SurfaceOf(placed)).layout.placedByDesktop);
  // An explicit place at creation counts as the program's own too, so this window may run off the
  // screen.
  MoveWindow(placed, 500, 400, 300, 200, FALSE);
  GetWindowRect(placed, &r);
  EXPECT_EQ(r, (RECT{500, 400, 800, 600}));
}

TEST_F(GeometryTest, TheDesktopsFrameIsReadWhereAWindowManagerDrawsOne) {
  HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 300, 200);
  RECT frame{};
  EXPECT_EQ(DwmGetWindowAttribute(w, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame), E_FAIL)
      << "a bare desktop draws no frame";
  headless::SetWindowManager(true);
  EXPECT_EQ(DwmGetWindowAttribute(w, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame), E_FAIL)
      << "not told yet";
  headless::SetDesktopFrame(headless::SurfaceOf(w), {5, 29, 5, 5});
  ASSERT_EQ(DwmGetWindowAttribute(w, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame), S_OK);
  const headless::SurfaceState s = headless::Surface(headless::SurfaceOf(w));
  // The bounds are the surface grown by the widths the desktop reported, with 29 at the top, and
  // not by the platform's own 4 and 24.
  EXPECT_EQ(frame, (RECT{s.x - 5, s.y - 29, s.x + s.width + 5, s.y + s.height + 5}));
  // A size that is not a RECT's, another attribute and a null window each have to fail, even
  // though the frame is known by now.
  EXPECT_EQ(DwmGetWindowAttribute(w, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, 8), E_FAIL);
  EXPECT_EQ(DwmGetWindowAttribute(w, 1, &frame, sizeof frame), E_FAIL);
  EXPECT_EQ(DwmGetWindowAttribute(HWND(), DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame), E_FAIL);
}

TEST_F(GeometryTest, DefaultPlaceAndSystemMetrics) {
  HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_GT(r.left, 0);
  EXPECT_LE(r.right, 1280);
  EXPECT_LE(r.bottom, 1024);
  // The screen metrics follow this change, while those below are fixed and are the parts the outer
  // sizes are built from. SM_CYMENU is one less than the 19 rows a menu bar takes.
  headless::SetScreenSize(800, 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 18);
  EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
}

}  // namespace
}  // namespace usertest
