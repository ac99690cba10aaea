// The end of a completed one-player game: the remark on the board's pattern, the main window
// back to normal, then the Hall of Fame.
#include "board/game_end.h"

#include "base/shell_state.h"
#include "engine/game_state.h"
#include "engine/verdict.h"
#include "halloffame/hof_dialogs.h"
#include "ui/report_box.h"
#include "win/user.h"

using namespace win;

namespace {

constexpr int RemarkRoom = 200;  // the longest remark has 101 characters

// From the end of the game until the result is offered (while the report box is up).
bool resultAwaitingOffer = false;

}  // namespace

void FinishOnePlayerGame(HWND boardWindow) {
  const std::int16_t board = BoardIndex();
  const PlayerStats& player = gameState.players[0];
  char remark[RemarkRoom] = "";
  LoadString(shellState.instance, ChooseVerdict(player.lapses, board), remark, RemarkRoom);
  resultAwaitingOffer = true;
  ShowReportBox(shellState.instance, boardWindow, "Bemazement Report", remark,
                drawingSet.patternBitmaps[board]);
  ShowWindow(shellState.mainWindow, SW_RESTORE);
  UpdateWindow(shellState.mainWindow);
  if (!resultAwaitingOffer) return;  // the session ended meanwhile and kept it
  resultAwaitingOffer = false;
  RecordHallOfFameResult(gameState.settings.playerNames[0], board, player.lapses,
                         gameState.elapsedSeconds);
}

bool ResultAwaitingOffer() { return resultAwaitingOffer; }

void KeepResultAwaitingOffer() {
  if (!resultAwaitingOffer) return;
  resultAwaitingOffer = false;
  KeepHallOfFameResult(gameState.settings.playerNames[0], BoardIndex(),
                       gameState.players[0].lapses, gameState.elapsedSeconds);
}
