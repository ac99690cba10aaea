/*
 * Resets the headless platform around each test and routes window messages into the running test.
 * Every window of a logging class shares one static procedure, which finds the test through
 * current_, records the message and then calls the test's handler for it or DefWindowProc. SetUp
 * has to run before any window is made, since it sets current_ and registers the default class.
 * Tests then create windows, pump the queue and read the log back by message or by window.
 */
#include "user_fixture.h"

namespace usertest {

UserTest* UserTest::current_ = nullptr;

void UserTest::SetUp() {
  headless::Reset();
  GdiResetForTests();
  faults::Reset();
  current_ = this;
  RegisterLoggingClass("Logged");
}

void UserTest::TearDown() {
  headless::Reset();
  GdiResetForTests();
  faults::Reset();
  current_ = nullptr;
}

LRESULT UserTest::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // With no current test there is neither a log nor a handler table to use, so the message gets
  // default treatment.
  if (current_ == nullptr) return DefWindowProc(window, message, wParam, lParam);
  // Logging comes before the handler, so messages that a handler sends in turn appear after the
  // one that caused them.
  current_->log_.push_back({window, message, wParam, lParam});
  auto handler = current_->handlers.find(message);
  // A handler replaces the default processing altogether, and its result goes back to the sender;
  // a test that wants both must call DefWindowProc itself.
  if (handler != current_->handlers.end()) return handler->second(window, wParam, lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

void UserTest::RegisterLoggingClass(LPCSTR name, UINT style, LPCSTR menuName, HBRUSH brush) {
  WNDCLASS wc;
  wc.style = style;
  wc.lpfnWndProc = Procedure;
  wc.hInstance = kInstance;
  wc.hbrBackground = brush ? brush : HBRUSH(GetStockObject(WHITE_BRUSH));
  wc.lpszMenuName = menuName;
  wc.lpszClassName = name;
  ASSERT_NE(RegisterClass(&wc), 0);
}

HWND UserTest::MakeTopLevel(DWORD style, int x, int y, int width, int height, HWND owner,
                            LPCSTR className) {
  return CreateWindow(className, "Top", style, x, y, width, height, owner, HMENU(), kInstance,
                      nullptr);
}

HWND UserTest::MakeChild(HWND parent, int x, int y, int width, int height, int id,
                         DWORD extraStyle, LPCSTR className) {
  // For a child window the menu argument carries the control id.
  return CreateWindow(className, "", WS_CHILD | WS_VISIBLE | extraStyle, x, y, width, height,
                      parent, HMENU(static_cast<std::uint16_t>(id)), kInstance, nullptr);
}

int UserTest::PumpUntilIdle() {
  MSG msg;
  int count = 0;
  // The limit ends a run in which messages keep coming, such as WM_PAINT for a window whose
  // handler never validates it.
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE) && count < 10000) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    ++count;
  }
  return count;
}

std::vector<Logged> UserTest::Messages(UINT message) const {
  std::vector<Logged> out;
  for (const Logged& l : log_)
    if (l.message == message) out.push_back(l);
  return out;
}

std::vector<UINT> UserTest::MessagesOf(HWND window) const {
  std::vector<UINT> out;
  for (const Logged& l : log_)
    if (l.window == window) out.push_back(l.message);
  return out;
}

std::function<LRESULT(HWND, WPARAM, LPARAM)> PaintWith(COLORREF colour) {
  return [colour](HWND window, WPARAM, LPARAM) -> LRESULT {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(window, &ps);
    return 0;
  };
}

}  // namespace usertest
