// The score panel's window procedure and the game clock. The clock draws its digits into the
// panel's own context, kept from creation to destruction, outside any painting.
#include "score/score_panel.h"

#include "base/shell_state.h"
#include "board/board_window.h"
#include "score/score_geometry.h"
#include "score/score_paint.h"
#include "win/dialog.h"
#include "win/user.h"

using namespace win;

namespace {

constexpr UINT ClockPeriodMs = 1000;
constexpr int LastSecond = 999;

HDC panelDC{};

void ReportTimerFailure(HWND panel) { MessageBox(panel, "err", "er", MB_OKCANCEL); }

void Create(HWND panel) {
  panelDC = GetDC(panel);
  if (!SetTimer(panel, ClockTimerId, ClockPeriodMs, nullptr)) ReportTimerFailure(panel);
}

void Destroy(HWND panel) {
  if (!KillTimer(panel, ClockTimerId)) ReportTimerFailure(panel);
  ReleaseDC(panel, panelDC);
  panelDC = {};
}

// Each tick counts one second, however long it waited; ticks folded together are not made up.
void TickClock(HWND panel) {
  if (gameState.phase != GamePhase::Running) return;
  const int old = gameState.elapsedSeconds;
  if (old >= LastSecond) {
    gameState.phase = GamePhase::Over;
    EnableWindow(shellState.passButton, FALSE);
    MessageBox(panel, "Time out?", "Bemazement", MB_OK | MB_ICONEXCLAMATION);
  } else {
    ++gameState.elapsedSeconds;
  }
  const int now = gameState.elapsedSeconds;
  for (int p = 2; p >= 0; --p) {
    if (ClockDigitOf(old, p) == ClockDigitOf(now, p)) continue;
    const RECT digit = ElapsedDigitRect(p);
    DrawElapsedTimeBox(panelDC, digit, digit, 1);
  }
}

}  // namespace

LRESULT NEWSCOREPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      Create(window);
      return 1;
    case WM_DESTROY:
      Destroy(window);
      return 1;
    case WM_COMMAND:
      if (wParam != PassButtonId) break;
      PassTurn();
      return 1;
    case WM_PAINT:
      PaintScorePanel(window);
      return 1;
    case WM_ERASEBKGND:
      return 0;  // the paint covers the whole client area
    case WM_TIMER:
      TickClock(window);
      return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}
