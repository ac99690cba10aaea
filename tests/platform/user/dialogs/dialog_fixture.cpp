/*
 * Drives windows and dialogs through a headless backend: setup resets it and registers the owner
 * classes, and tests then inject keys, text and clicks for Pump or a modal loop to dispatch. The
 * window and dialog procedures are static, so they reach the running test through current_, log
 * the message there and then let the test's handler for it answer. While a modal loop waits, the
 * idle callback feeds it one queued step at a time.
 */
#include "dialog_fixture.h"

#include "win/faults.h"

namespace dialogtest {

DialogTest* DialogTest::current_ = nullptr;

void DialogTest::SetUp() {
  headless::Reset();
  GdiResetForTests();
  faults::Reset();
  current_ = this;
  WNDCLASS wc;
  wc.lpfnWndProc = OwnerProc;
  wc.hInstance = kInstance;
  wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "Owner";
  ASSERT_NE(RegisterClass(&wc), 0);
  wc.lpszMenuName = "MainMenu";
  wc.lpszClassName = "OwnerWithMenu";
  ASSERT_NE(RegisterClass(&wc), 0);
}

void DialogTest::TearDown() {
  // The callback captures this, so it is dropped first and cannot run against a finished test.
  headless::SetIdleCallback({});
  headless::Reset();
  GdiResetForTests();
  current_ = nullptr;
}

HWND DialogTest::MakeOwner(LPCSTR menuName, int width, int height) {
  HWND owner = CreateWindow(menuName ? "OwnerWithMenu" : "Owner", "Owner", WS_OVERLAPPEDWINDOW,
                            100, 80, width, height, HWND(), HMENU(), kInstance, nullptr);
  ShowWindow(owner, SW_SHOWNORMAL);
  UpdateWindow(owner);
  Pump();
  return owner;
}

LRESULT DialogTest::OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (current_ == nullptr) return DefWindowProc(window, message, wParam, lParam);
  current_->ownerLog.push_back({window, message, wParam, lParam});
  // The log entry is made before this lookup, so a message that a handler consumes is still
  // recorded.
  if (auto it = current_->ownerHandlers.find(message); it != current_->ownerHandlers.end())
    return it->second(window, wParam, lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

BOOL DialogTest::TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (current_ == nullptr) return FALSE;
  current_->dialogLog.push_back({dialog, message, wParam, lParam});
  // The handler's result is narrowed to BOOL; FALSE leaves the message to the dialog manager.
  if (auto it = current_->dialogHandlers.find(message); it != current_->dialogHandlers.end())
    return static_cast<BOOL>(it->second(dialog, wParam, lParam));
  return FALSE;
}

void DialogTest::WhileModal(std::vector<std::function<void()>> steps) {
  steps_ = std::move(steps);
  headless::SetIdleCallback([this] {
    if (steps_.empty()) {
      ADD_FAILURE() << "a modal loop waits for input and no step is left";
      PostQuitMessage(0);
      return;
    }
    // The step is copied out and removed before it runs, so if it opens a nested modal loop, that
    // loop gets the next step and not this one again.
    std::function<void()> step = steps_.front();
    steps_.erase(steps_.begin());
    step();
    PostMessage(HWND(), WM_NULL, 0, 0);  // the loop looks again (a step may have ended it)
  });
}

void DialogTest::Pump(HACCEL accelerators, HWND window) {
  MSG msg;
  // The cap keeps a message that posts itself again from hanging the test.
  for (int n = 0; n < 10000 && PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE); ++n) {
    if (accelerators && TranslateAccelerator(window, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void DialogTest::Press(UINT virtualKey, unsigned mods) {
  headless::Key(backend::EventType::KeyDown, virtualKey, mods);
  headless::Key(backend::EventType::KeyUp, virtualKey, mods);
}

void DialogTest::Type(const std::string& cp1252) {
  // char may be signed: the cast sends 0xE9 as 233, not as -23.
  for (char c : cp1252) headless::Text(static_cast<unsigned char>(c));
}

void DialogTest::ClickScreen(int x, int y) {
  headless::MouseAt(backend::EventType::MouseDown, x, y);
  headless::MouseAt(backend::EventType::MouseUp, x, y);
}

std::vector<Logged> DialogTest::Commands(const std::vector<Logged>& log) const {
  std::vector<Logged> out;
  for (const Logged& l : log)
    if (l.message == WM_COMMAND) out.push_back(l);
  return out;
}

int DialogTest::Count(const std::vector<Logged>& log, UINT message, HWND window) const {
  int n = 0;
  for (const Logged& l : log)
    if (l.message == message && (!window || l.window == window)) ++n;
  return n;
}

}  // namespace dialogtest
