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

// From the last pair found until the result is offered: through the last flip, the pair's notes
// and the report box, so that a session end anywhere in there keeps the result.
bool resultAwaitingOffer = false;

}  // namespace

void FinishOnePlayerGame(HWND boardWindow) {
  const std::int16_t board = BoardIndex();
  const PlayerStats& player = gameState.players[0];
  char remark[RemarkRoom] = "";
  LoadString(shellState.instance, ChooseVerdict(player.lapses, board), remark, RemarkRoom);
  ShowReportBox(shellState.instance, boardWindow, "Bemazement Report", remark,
                drawingSet.patternBitmaps[board]);
  ShowWindow(shellState.mainWindow, SW_RESTORE);
  UpdateWindow(shellState.mainWindow);
  if (!resultAwaitingOffer) return;  // the session ended meanwhile and kept it
  resultAwaitingOffer = false;
  RecordHallOfFameResult(gameState.settings.playerNames[0], board, player.lapses,
                         gameState.elapsedSeconds);
}

void NoteOnePlayerGameWon() { resultAwaitingOffer = true; }
bool ResultAwaitingOffer() { return resultAwaitingOffer; }

void KeepResultAwaitingOffer() {
  if (!resultAwaitingOffer) return;
  resultAwaitingOffer = false;
  KeepHallOfFameResult(gameState.settings.playerNames[0], BoardIndex(),
                       gameState.players[0].lapses, gameState.elapsedSeconds);
}
