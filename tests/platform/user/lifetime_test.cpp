// Classes, creation and destruction: the order of the messages, stale handles, failures.
#include "user_fixture.h"

namespace usertest {
namespace {

class LifetimeTest : public UserTest {};

// The create handler checks the fields itself, while the message is being handled; afterwards only
// the pointer's non-null value is used, as proof that the handler ran.
TEST_F(LifetimeTest, CreationSendsItsMessagesInOrderWithTheCreateStruct) {
  int tag = 0;
  const CREATESTRUCT* seen = nullptr;
  handlers[WM_CREATE] = [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
    seen = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // The address of tag went in as the last argument of CreateWindow, so equality shows that the
    // pointer comes through unchanged.
    EXPECT_EQ(seen->lpCreateParams, &tag);
    EXPECT_EQ(seen->cx, 200);
    EXPECT_STREQ(seen->lpszName, "Caption");
    return 0;
  };
  HWND w = CreateWindow("logged", "Caption", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 200, 100,
                        HWND(), HMENU(), kInstance, &tag);
  ASSERT_TRUE(w);
  ASSERT_NE(seen, nullptr);
  std::vector<UINT> messages = MessagesOf(w);
  // Whatever follows the first five is cut off. A log shorter than five would be padded with zeros
  // and fail the comparison.
  messages.resize(5);
  EXPECT_EQ(messages,
            (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  char text[32];
  EXPECT_EQ(GetWindowText(w, text, sizeof text), 7);
  EXPECT_STREQ(text, "Caption");
  EXPECT_EQ(headless::Surface(headless::SurfaceOf(w)).title, "Caption");
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(GetActiveWindow(), w);
  EXPECT_EQ(GetFocus(), w);
}

TEST_F(LifetimeTest, CreateReturningMinusOneDestroysTheWindow) {
  // MakeTopLevel returns a null handle here, so the handler has to pick up the handle while the
  // window still exists.
  HWND created;
  handlers[WM_CREATE] = [&](HWND w, WPARAM, LPARAM) -> LRESULT {
    created = w;
    return -1;
  };
  EXPECT_FALSE(MakeTopLevel(WS_POPUP, 0, 0, 10, 10));
  EXPECT_FALSE(IsWindow(created));
  EXPECT_EQ(MessagesOf(created).back(), WM_NCDESTROY);
  EXPECT_TRUE(headless::SurfacesTopFirst().empty());
}

// The main window has the children panel and board, panel has the child button, and box is a popup
// owned by the main window. The handler checks the state during the destruction, the log gives its
// order, and the rest checks what is left.
TEST_F(LifetimeTest, DestroyGoesToTheWindowThenItsChildrenThenItsOwnedPopups) {
  HWND main = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  HWND panel = MakeChild(main, 10, 10, 100, 100);
  HWND button = MakeChild(panel, 5, 5, 20, 10, 222);
  HWND board = MakeChild(main, 150, 10, 100, 100);
  HWND box = MakeTopLevel(WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 100, 50, panel);
  EXPECT_EQ(GetParent(box), main);  // a popup's owner is a top-level window
  // The timer and the posted message are pending when their windows go, so that the end of the
  // test can show that neither outlives its window.
  SetTimer(panel, 100, 1000, nullptr);
  PostMessage(board, WM_USER, 0, 0);
  ClearLog();

  std::vector<HWND> stillThere;  // what exists while the main window hears WM_DESTROY
  handlers[WM_DESTROY] = [&](HWND w, WPARAM, LPARAM) -> LRESULT {
    // The list is filled when the main window hears WM_DESTROY and is checked again at each
    // WM_DESTROY after that. None of the four handles may therefore die before the last window has
    // heard the message.
    if (w == main) stillThere = {panel, button, board, box};
    for (HWND h : stillThere) EXPECT_TRUE(IsWindow(h));
    return 0;
  };
  EXPECT_TRUE(DestroyWindow(main));

  std::vector<HWND> destroyed, ncDestroyed;
  for (const Logged& l : Messages(WM_DESTROY)) destroyed.push_back(l.window);
  for (const Logged& l : Messages(WM_NCDESTROY)) ncDestroyed.push_back(l.window);
  // WM_DESTROY goes from the top down: a parent before its children, panel's own child before the
  // next sibling, and the owned popup last.
  EXPECT_EQ(destroyed, (std::vector<HWND>{main, panel, button, board, box}));
  // WM_NCDESTROY goes from the bottom up: the popup first, button before panel, and the main
  // window last, when nothing depends on it any more.
  EXPECT_EQ(ncDestroyed, (std::vector<HWND>{box, button, panel, board, main}));
  for (HWND h : {main, panel, button, board, box}) {
    EXPECT_FALSE(IsWindow(h));
    RECT r;
    EXPECT_FALSE(GetClientRect(h, &r));
    EXPECT_FALSE(ShowWindow(h, SW_SHOW));
    EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE));
    EXPECT_FALSE(DestroyWindow(h));
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
    EXPECT_FALSE(GetDC(h));
  }
  EXPECT_FALSE(KillTimer(panel, 100));  // went with its window
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));  // so did the posted message
  EXPECT_TRUE(headless::SurfacesTopFirst().empty());
  EXPECT_FALSE(GetFocus());
  EXPECT_FALSE(GetActiveWindow());
}

TEST_F(LifetimeTest, DestroyingTheActivePopupActivatesItsOwner) {
  HWND main = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  HWND box = MakeTopLevel(WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 100, 50, main);
  ASSERT_EQ(GetActiveWindow(), box);
  // Creating the windows has already logged activations; clearing them leaves only those that the
  // destruction causes.
  ClearLog();
  DestroyWindow(box);
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);
  ASSERT_FALSE(Messages(WM_ACTIVATE).empty());
  EXPECT_EQ(Messages(WM_ACTIVATE).back().window, main);
  EXPECT_EQ(Messages(WM_ACTIVATE).back().wParam, WA_ACTIVE);
}

TEST_F(LifetimeTest, ClassesAreRegisteredOnceAndKeptWhileInUse) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "LOGGED";  // names do not care about case
  // The fixture has registered "Logged", so this spelling counts as a duplicate and gives 0.
  EXPECT_EQ(RegisterClass(&wc), 0);
  wc.lpszClassName = "Plain";
  // The name is free, so only the injected fault can make the next call fail. The same call then
  // succeeds, which shows that the failure left no half-registered class behind.
  faults::FailNth(faults::Site::RegisterClass, 1);
  EXPECT_EQ(RegisterClass(&wc), 0);
  EXPECT_NE(RegisterClass(&wc), 0);
  HWND w = CreateWindow("plain", "", WS_POPUP, 0, 0, 5, 5, HWND(), HMENU(), kInstance, nullptr);
  ASSERT_TRUE(w);
  // Window w still uses the class, so it stays registered; the same call succeeds once w is
  // destroyed.
  EXPECT_FALSE(UnregisterClass("Plain", kInstance));
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClass("Plain", kInstance));
  EXPECT_FALSE(CreateWindow("Plain", "", WS_POPUP, 0, 0, 5, 5, HWND(), HMENU(), kInstance,
                            nullptr));
}

TEST_F(LifetimeTest, CreationFailsCleanly) {
  // The fault hits the first creation only. The last line of the test repeats that call and must
  // succeed after all three failures.
  faults::FailNth(faults::Site::CreateWindow, 1);
  EXPECT_FALSE(MakeTopLevel(WS_POPUP, 0, 0, 10, 10));
  EXPECT_FALSE(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 5, 5, HWND(), HMENU(), kInstance,
                            nullptr));
  EXPECT_FALSE(MakeChild(HWND(std::uint16_t{500}), 0, 0, 5, 5));  // no such parent
  EXPECT_TRUE(MakeTopLevel(WS_POPUP, 0, 0, 10, 10));
}

}  // namespace
}  // namespace usertest
