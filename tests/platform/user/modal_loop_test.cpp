// The nested loop of modal boxes: every window keeps its timers and repaints, the disabled
// owner takes no input, and WM_QUIT gets through to the outer loop.
#include "user/windows/modal_loop.h"
#include "user_fixture.h"

namespace usertest {
namespace {

using backend::EventType;

class ModalLoopTest : public UserTest {};

TEST_F(ModalLoopTest, OtherWindowsKeepTheirTimersAndPaintingWhileTheOwnerTakesNoInput) {
  HWND owner = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  HWND panel = MakeChild(owner, 10, 10, 100, 100);
  HWND box = MakeTopLevel(WS_POPUP | WS_CAPTION | WS_VISIBLE, 400, 300, 200, 100, owner);
  // The first paints and activations are taken here, so that the log compared below holds only
  // what the modal loop brings.
  PumpUntilIdle();
  ClearLog();

  SetTimer(panel, 100, 1000, nullptr);
  EnableWindow(owner, FALSE);
  bool done = false;
  handlers[WM_TIMER] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    // The loop's condition reads this flag, so the first timer message ends the loop.
    done = true;
    return 0;
  };
  handlers[WM_PAINT] = PaintWith(RGB(0, 0, 255));
  // The click goes to panel, which is itself enabled; it must be dropped because its parent is
  // disabled.
  headless::Click(panel, 5, 5);  // on the disabled owner's child
  headless::Click(box, 5, 5);
  InvalidateRect(panel, nullptr, FALSE);

  EXPECT_TRUE(win::core::RunModalLoop([&] { return done; }));
  EXPECT_EQ(MessagesOf(owner), std::vector<UINT>{WM_ENABLE});  // no input
  // The repaint is due at once and the timer only after 1000 ms, so the paint comes first.
  EXPECT_EQ(MessagesOf(panel), (std::vector<UINT>{WM_PAINT, WM_TIMER}));
  std::vector<UINT> boxInput;
  // Just the button messages are compared; whatever else the box logs is left out.
  for (UINT m : MessagesOf(box))
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP) boxInput.push_back(m);
  EXPECT_EQ(boxInput, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(ModalLoopTest, QuitEndsTheNestedLoopAndTheOuterOne) {
  MakeTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  PumpUntilIdle();
  PostQuitMessage(4);
  EXPECT_FALSE(win::core::RunModalLoop([] { return false; }));
  MSG msg;
  // The nested loop has already met the quit message, yet the outer GetMessage still has to return
  // zero with exit code 4.
  EXPECT_FALSE(GetMessage(&msg, HWND(), 0, 0));
  EXPECT_EQ(msg.wParam, 4);
}

TEST_F(ModalLoopTest, TheFilterSeesEachMessageFirst) {
  HWND w = MakeTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  PumpUntilIdle();
  ClearLog();
  PostMessage(w, WM_USER, 0, 0);
  PostMessage(w, WM_USER + 1, 0, 0);
  int seen = 0;
  // The filter counts both messages, which ends the loop at two. It returns true for WM_USER, so
  // that one is never dispatched, and only WM_USER + 1 reaches the window's procedure.
  win::core::RunModalLoop([&] { return seen == 2; },
                          [&](MSG& msg) {
                            ++seen;
                            return msg.message == WM_USER;  // taken by the filter
                          });
  EXPECT_EQ(MessagesOf(w), std::vector<UINT>{WM_USER + 1});
}

}  // namespace
}  // namespace usertest
