// The message queue: its order, timers, sending and quitting.
#include "user_fixture.h"

namespace usertest {
namespace {

using backend::EventType;

class QueueTest : public UserTest {};

TEST_F(QueueTest, PostedAndInputComeBeforePaintBeforeTimer) {
  HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
  PumpUntilIdle();  // the first painting
  // The four sources are set up nearly in the reverse of the expected order, timer and paint
  // first, so the result cannot come from order of arrival alone.
  SetTimer(w, 7, 100, nullptr);
  headless::AdvanceClock(150);  // the timer is due
  InvalidateRect(w, nullptr, FALSE);
  PostMessage(w, WM_USER, 1, 0);
  headless::MouseAtClient(w, EventType::MouseMove, 10, 10);

  std::vector<UINT> order;
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    order.push_back(msg.message);
    // Dispatching matters here: a WM_PAINT that is only taken validates nothing and would be
    // reported again without end.
    DispatchMessage(&msg);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}));
}

// A handler that kept the program from the loop asks: the input reported meanwhile enters the
// queue then, so a message it posts afterwards comes out behind that input.
TEST_F(QueueTest, GetInputStateTakesInTheInputReportedSoFar) {
  HWND w = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
  PumpUntilIdle();
  EXPECT_FALSE(GetInputState());
  headless::MouseAtClient(w, EventType::MouseMove, 10, 10);
  EXPECT_FALSE(GetInputState()) << "a move is neither a press nor a release";
  headless::Key(EventType::KeyDown, VK_SPACE);
  EXPECT_TRUE(GetInputState());
  headless::MouseAtClient(w, EventType::MouseDown, 10, 10);
  EXPECT_TRUE(GetInputState());
  PostMessage(w, WM_USER, 0, 0);

  std::vector<UINT> order;
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    if (msg.message != WM_PAINT) order.push_back(msg.message);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_MOUSEMOVE, WM_KEYDOWN, WM_LBUTTONDOWN, WM_USER}));
  EXPECT_FALSE(GetInputState()) << "all taken";
}

// The first tick comes at 1000 and its handler moves the clock on to 6000. The periods ending at
// 2000, 3000, 4000, 5000 and 6000 become one message at 6000, and the next one comes at 7000.
TEST_F(QueueTest, PeriodsThatPassWhileAHandlerRunsFoldIntoOneTimerMessage) {
  HWND w = MakeTopLevel(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  PumpUntilIdle();
  const DWORD start = GetCurrentTime();
  ASSERT_EQ(SetTimer(w, 100, 1000, nullptr), 100u);
  std::vector<DWORD> ticks;
  handlers[WM_TIMER] = [&](HWND, WPARAM id, LPARAM) -> LRESULT {
    EXPECT_EQ(id, 100);
    // Unsigned subtraction gives the right elapsed time even when the clock wraps past zero
    // between the two readings.
    ticks.push_back(GetCurrentTime() - start);
    if (ticks.size() == 1) headless::AdvanceClock(5000);  // a long busy handler
    if (ticks.size() == 3) PostQuitMessage(0);
    return 0;
  };
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0)) DispatchMessage(&msg);
  // One message for the five periods missed, then the schedule goes on.
  EXPECT_EQ(ticks, (std::vector<DWORD>{1000, 6000, 7000}));
  EXPECT_LT(GetCurrentTime(), start);  // the schedule held across the clock's wrap
  // The message at 6000 was already due when the handler returned, so it needed no wait.
  EXPECT_EQ(headless::WakeUps(), 2);  // waited for 1000 and for 7000, not in between
}

TEST_F(QueueTest, SendMessageRunsTheProcedureBeforeItReturns) {
  HWND w = MakeTopLevel(WS_POPUP, 0, 0, 10, 10);
  bool ran = false;
  handlers[WM_USER + 5] = [&](HWND, WPARAM wParam, LPARAM lParam) -> LRESULT {
    ran = true;
    return static_cast<LRESULT>(wParam + lParam);
  };
  EXPECT_EQ(SendMessage(w, WM_USER + 5, 40, 2), 42);
  EXPECT_TRUE(ran);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE));  // nothing was queued
}

TEST_F(QueueTest, QuitEndsGetMessageWithTheExitCode) {
  PostQuitMessage(3);
  MSG msg;
  // GetMessage returns zero for WM_QUIT, which is what ends an ordinary message loop.
  EXPECT_FALSE(GetMessage(&msg, HWND(), 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3);
}

TEST_F(QueueTest, PeekWithoutRemovingLeavesTheMessage) {
  HWND w = MakeTopLevel(WS_POPUP, 0, 0, 10, 10);
  PostMessage(w, WM_USER, 9, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
  // The second peek finds the same message, since the first left it in place; the third finds the
  // queue empty.
  EXPECT_EQ(msg.wParam, 9);
  EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, TimersFailAsTheyShould) {
  HWND w = MakeTopLevel(WS_POPUP, 0, 0, 10, 10);
  EXPECT_FALSE(KillTimer(w, 5));  // never set
  faults::FailNth(faults::Site::SetTimer, 1);
  EXPECT_EQ(SetTimer(w, 5, 100, nullptr), 0u);
  ASSERT_EQ(SetTimer(w, 5, 100, nullptr), 5u);
  // A KillTimer that fails leaves the timer running, so the next call still finds it and the one
  // after that does not.
  faults::FailNth(faults::Site::KillTimer, 1);
  EXPECT_FALSE(KillTimer(w, 5));
  EXPECT_TRUE(KillTimer(w, 5));
  EXPECT_FALSE(KillTimer(w, 5));
  EXPECT_EQ(SetTimer(HWND(std::uint16_t{999}), 1, 100, nullptr), 0u);  // no such window
}

TEST_F(QueueTest, ATimerProcedureIsCalledByDispatchMessage) {
  // A lambda used as a plain function pointer cannot capture locals, so the counter is static; it
  // is set to zero again in case the test runs more than once in a process.
  static int calls = 0;
  calls = 0;
  // Without a window the id passed in is ignored and a new one is chosen, so KillTimer below must
  // use the returned id.
  UINT id = SetTimer(HWND(), 0, 50, [](HWND, UINT message, UINT, DWORD) {
    EXPECT_EQ(message, WM_TIMER);
    ++calls;
  });
  ASSERT_NE(id, 0u);
  headless::AdvanceClock(50);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
  DispatchMessage(&msg);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(KillTimer(HWND(), id));
}

}  // namespace
}  // namespace usertest
