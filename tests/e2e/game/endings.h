// The end of a one-player game as the player meets it: the report box with its remark and
// shadow, the NEW_NAME dialog asking for the name, and the Hall of Fame showing the table.
// Each check adds failures (call with ASSERT_NO_FATAL_FAILURE) and leaves the dialog closed.
#pragma once

#include <string>
#include <vector>

#include "e2e/game/game_session.h"
#include "support/hof_bytes.h"

namespace e2e::game {

// The remarks of the 4x4 column of the verdict table, by lapses 0 to 9 (9 and more share one).
std::string FourByFourRemark(int lapses);

// The report box shows `remark` next to the board's pattern, casts its two black bands, and
// closes on Enter.
void CheckAndCloseReportBox(const GameSession& game, const std::string& remark);

// The report box's two black bands lie along its right and bottom edges, 7 pixels thick.
// Under a window manager they lie just outside the frame it draws (_NET_FRAME_EXTENTS).
void CheckShadows(const GameSession& game, const ProgramWindow& box);
// Whether a band of the shadow is on the screen (mapped, its ancestors too), either of them.
bool AShadowBandShows(const GameSession& game);
// Whether the bands lie just outside the window manager's frame now; why not, in `why`.
bool ShadowsHugTheFrame(const GameSession& game, const ProgramWindow& box, std::string* why);

// NEW_NAME shows "Board size NxN" and the proposed name selected; `typed` replaces it and
// Enter takes it.
void EnterHallOfFameName(const GameSession& game, const std::string& proposed, const std::string& typed);

using testsupport::HofRow;

// The HOF dialog is titled "NxN Board", shows the rows in order (a row's name unchecked where
// it is empty) and the other places empty, and closes on Enter. boardSide: 4, 6 or 8.
// escapeFirst: Escape is tried first, and must leave it open.
void CheckAndCloseHallOfFame(const GameSession& game, int boardSide, const std::vector<HofRow>& rows,
                             bool escapeFirst = false);

// A message box of the game shows `text`; `key` answers it.
void AnswerMessageBox(const GameSession& game, const std::string& text, const std::string& key);

// Game > Exit, Yes to "Save Hall of Fame?", and the program ends with exit code 0.
void ExitSavingHallOfFame(const GameSession& game);

}  // namespace e2e::game
