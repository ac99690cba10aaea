/*
 * Plays the game by the screen alone and keeps its own score beside the program's. Each pick goes
 * through Pick, which sends the click or keys, waits for the face and stores it in memory_; later
 * choices and lapses are worked out from that memory. PlayTurn makes a whole turn, while
 * PickFirstOnly leaves one half done that Pass must finish before another can start. The account
 * is right only if all moves go through this bot from the start of a deal.
 */
#include "e2e/game/memory_bot.h"

#include <vector>

namespace e2e::game {
namespace {

// The keys that take the cursor from one cell to another: to an edge with Home, End, Page Up
// or Page Down when that saves a key, the rest with the arrows.
std::vector<std::string> CursorKeys(Cell from, Cell to, int side) {
  std::vector<std::string> keys;
  auto along = [&](int at, int target, const char* toFirst, const char* toLast, const char* back,
                   const char* forth) {
    // The jump is used only when it saves a key. On side 8, going from 6 to 0 takes one Home
    // instead of six Lefts, but from 1 to 0 a single Left does as well.
    if (target == 0 && at > 1) {
      keys.push_back(toFirst);
      at = 0;
    } else if (target == side - 1 && at < side - 2) {
      keys.push_back(toLast);
      at = side - 1;
    }
    for (; at > target; --at) keys.push_back(back);
    for (; at < target; ++at) keys.push_back(forth);
  };
  along(from.column, to.column, "Home", "End", "Left", "Right");
  along(from.row, to.row, "Page_Up", "Page_Down", "Up", "Down");
  return keys;
}

}  // namespace

bool MemoryBot::Choose(Cell cell) {
  if (by_ == PlayBy::Mouse) return game_.ClickCell(cell.column, cell.row);
  for (const std::string& key : CursorKeys(cursor_, cell, Side())) {
    if (!game_.Keys(game_.Main(), key)) return false;
  }
  // Set only after every key was sent, since the next path is worked out from this cell.
  cursor_ = cell;
  // Space and Enter by turns: both pick.
  return game_.Keys(game_.Main(), keyPicks_++ % 2 == 0 ? "space" : "Return");
}

bool MemoryBot::PressPass() {
  if (by_ == PlayBy::Keyboard) return game_.Keys(game_.Main(), "p");
  const Rect button = game_.Geometry().PassButton();
  return game_.Click({button.x + button.width / 2, button.y + button.height / 2});
}

::testing::AssertionResult MemoryBot::Pick(Cell cell, std::string* face) {
  if (!Choose(cell)) return ::testing::AssertionFailure() << "cannot pick " << CellName(cell);
  const std::optional<std::string> shown = game_.WaitForFace(cell.column, cell.row);
  if (!shown) return ::testing::AssertionFailure() << "cell " << CellName(cell) << " did not turn up a face";
  // Compared before Learn, which would overwrite the earlier face.
  if (memory_.Seen(cell) && Face(cell) != *shown) {
    return ::testing::AssertionFailure() << "cell " << CellName(cell) << " showed " << Face(cell) << " before and "
                                         << *shown << " now";
  }
  memory_.Learn(cell, *shown);
  *face = *shown;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemoryBot::PlayTurn(TurnStyle style, TurnReport* report) {
  if (GameOver()) return ::testing::AssertionFailure() << "the game is over";
  if (pendingFirst_) return ::testing::AssertionFailure() << "a first pick is pending";
  TurnReport turn;
  turn.player = current_;
  Cell first{}, second{};
  // A Lapse turn that knows no two different faces falls back to a known pair, and may then match.
  // With neither, chosen stays false and the turn starts on an unseen cell.
  bool chosen = (style == TurnStyle::Lapse && memory_.KnownDifferent(&first, &second)) || memory_.KnownPair(&first, &second);
  if (!chosen) {
    const std::optional<Cell> unseen = Unseen();
    if (!unseen) return ::testing::AssertionFailure() << "no cell left to turn up";
    first = *unseen;
  }
  // Marks of the rules: a seen cell turned up, or a first pick whose partner was seen.
  bool mark = memory_.Seen(first);
  std::string firstFace, secondFace;
  if (auto picked = Pick(first, &firstFace); !picked) return picked;
  if (!chosen) {
    // Pick has just stored the first face, so a twin seen in an earlier turn can be found now.
    if (const std::optional<Cell> partner = memory_.Partner(first)) {
      mark = true;
      second = *partner;
    } else if (const std::optional<Cell> unseen = Unseen(first)) {
      second = *unseen;
    } else {
      return ::testing::AssertionFailure() << "no second cell for " << CellName(first);
    }
  }
  // Read before the pick, which would make the cell seen in any case.
  const bool secondSeen = memory_.Seen(second);
  if (auto picked = Pick(second, &secondFace); !picked) return picked;
  turn.first = first;
  turn.second = second;
  if (firstFace == secondFace) {
    turn.matched = true;
    // A match leaves current_ alone: the same player goes on.
    memory_.Match(first, second);
    ++pairs_[current_];
  } else {
    // Two cells new to the bot cost nothing on a miss; if either pick carried a mark, the miss
    // costs one lapse.
    turn.lapse = mark || secondSeen;
    if (turn.lapse) ++lapses_[current_];
    // Both tiles must be down before the next turn, or its pick could meet tiles that are still
    // open.
    if (!game_.WaitForBack(second.column, second.row) || !game_.WaitForBack(first.column, first.row)) {
      return ::testing::AssertionFailure() << "the miss " << CellName(first) << " " << CellName(second)
                                           << " did not turn back face down";
    }
    NextPlayer();
  }
  if (report) *report = turn;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemoryBot::PlayToEnd() {
  // This comes to an end because a perfect turn either takes a known pair or turns up at least one
  // unseen cell.
  while (!GameOver()) {
    if (auto turn = PlayTurn(TurnStyle::Perfect); !turn) return turn;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemoryBot::PickFirstOnly(Cell* picked) {
  if (pendingFirst_) return ::testing::AssertionFailure() << "a first pick is pending";
  std::optional<Cell> cell;
  for (const auto& [seen, face] : memory_.Faces()) {
    // Without a break, the last fitting cell in column order wins. Cells whose partner is known
    // are passed over.
    if (!memory_.Matched(seen) && !memory_.Partner(seen)) cell = seen;
  }
  if (!cell) cell = Unseen();
  if (!cell) return ::testing::AssertionFailure() << "no cell to pick";
  bool mark = memory_.Seen(*cell);
  std::string face;
  if (auto result = Pick(*cell, &face); !result) return result;
  // Asked again after the pick: a new cell whose face was seen elsewhere also earns the mark.
  mark = mark || memory_.Partner(*cell).has_value();
  pendingFirst_ = *cell;
  pendingMark_ = mark;
  if (picked) *picked = *cell;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemoryBot::Pass() {
  if (!pendingFirst_) return ::testing::AssertionFailure() << "no first pick to pass on";
  if (!PressPass()) return ::testing::AssertionFailure() << "cannot press PASS";
  if (!game_.WaitForBack(pendingFirst_->column, pendingFirst_->row)) {
    return ::testing::AssertionFailure() << "PASS did not turn " << CellName(*pendingFirst_) << " face down";
  }
  // The lapse is charged before NextPlayer, while current_ is still the player who passed.
  if (pendingMark_) ++lapses_[current_];
  pendingFirst_.reset();
  NextPlayer();
  return ::testing::AssertionSuccess();
}

}  // namespace e2e::game
