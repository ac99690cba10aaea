/*
 * Plays turns of the memory game with timed mouse clicks and reads every result back from
 * screenshots. A turn asks the memory for a known pair, or for cells not yet seen, then clicks
 * them one after the other or both in quick succession. Each face that shows is stored in the
 * memory at once, so the second pick can already use what the first one turned up. Clicks are
 * timed from the end of the last flip, which every pick, miss and new deal sets again, so these
 * steps must keep their order.
 */
#include "e2e/game/quick_player.h"

#include <iostream>
#include <sstream>
#include <thread>

namespace e2e::game {
namespace {

// A flip takes 500 ms: a tile that shows no face this long after its click was not picked.
constexpr Milliseconds FaceTimeout{2500};
// Used for a miss turning back and for a new deal; the limit holds for one cell, so waiting for
// several can take longer in all.
constexpr Milliseconds BackTimeout{4000};
// The end of a flip is seen within a few milliseconds.
constexpr Milliseconds ShotInterval{2};
constexpr int LatestClickMs = 150;
constexpr int LongestHoldMs = 120;
// The second pick clicked ahead comes this long after the first click's release, while the
// first tile turns (500 ms).
constexpr int EarliestAheadMs = 100;
// Counted from the release, 450 ms still leaves 50 ms of a 500 ms flip that began there.
constexpr int LatestAheadMs = 450;
// The last step is the press itself, so at most 5 moves come before it and the longest glide
// starts 5 * 15 = 75 ms ahead of the press.
constexpr int MostGlideSteps = 6;
constexpr int LongestGlideStepMs = 15;
// A cell that ignores this many clicks is not going to answer.
constexpr int MostTriesOfACell = 3;

}  // namespace

::testing::AssertionResult QuickPlayer::PlayTurn() {
  Cell first{}, second{};
  const bool known = memory_.KnownPair(&first, &second);
  if (!known) {
    // No complete pair is known, so the first pick goes to an unseen cell, which at least adds a
    // face to the memory.
    const std::optional<Cell> unseen = memory_.Unseen(Side());
    if (!unseen) return ::testing::AssertionFailure() << "no cell left to turn up";
    first = *unseen;
  }
  std::string firstFace, secondFace;
  // Clicking ahead, the player cannot know the first face: an unseen tile is a guess.
  const std::optional<Cell> guess = known ? std::optional<Cell>(second) : memory_.Unseen(Side(), first);
  // The draw from 0 to 3 is made only when there is a second cell to click blind; without one the
  // turn goes on pick by pick.
  if (guess && Uniform(0, 3) == 0) {
    second = *guess;
    if (auto picked = PickBothAtOnce(first, second, &firstFace, &secondFace); !picked) return picked;
  } else {
    if (auto picked = Pick(first, "first", &firstFace); !picked) return picked;
    // The first pick has just put its face into the memory, so its partner may be known now; if
    // not, another unseen cell is tried. A known pair keeps the second cell it came with.
    if (!known) {
      const std::optional<Cell> partner = memory_.Partner(first);
      const std::optional<Cell> unseen = memory_.Unseen(Side(), first);
      if (!partner && !unseen) return ::testing::AssertionFailure() << "no second cell";
      second = partner ? *partner : *unseen;
    }
    if (auto picked = Pick(second, "second", &secondFace); !picked) return picked;
  }
  // A match needs no wait and leaves the flip time as the second pick set it. Only a matched pair
  // is reported to the memory here; the faces themselves were learned during the picks.
  if (firstFace == secondFace) {
    memory_.Match(first, second);
    return ::testing::AssertionSuccess();
  }
  // Both backs must be seen before the flip time is set, or the next turn's first click would be
  // timed from a moment when tiles were still turning.
  if (!WaitForBack(second) || !WaitForBack(first)) {
    return ::testing::AssertionFailure() << "the miss " << CellName(first) << " " << CellName(second)
                                         << " did not turn back face down";
  }
  flipEnded_ = Clock::now();
  return ::testing::AssertionSuccess();
}

// The count is in cells, not pairs: on a board of side 4 this turns true at 14, since 14 + 2 = 16.
bool QuickPlayer::LastPairLeft() const {
  return memory_.MatchedCount() + 2 >= Side() * Side();
}

::testing::AssertionResult QuickPlayer::NewGame() {
  if (!game_.Keys(game_.Main(), "F2")) return ::testing::AssertionFailure() << "cannot press F2";
  // Each cell is polled in turn with screenshots of its own; one that never shows its back ends
  // the deal with a failure and leaves the memory as it was.
  for (int c = 0; c < Side(); ++c) {
    for (int r = 0; r < Side(); ++r) {
      if (!WaitForBack({c, r})) return ::testing::AssertionFailure() << "F2 left " << CellName({c, r}) << " face up";
    }
  }
  // Faces learned before belong to the old deal and would send the player to wrong pairs.
  memory_.Forget();
  flipEnded_ = Clock::now();
  return ::testing::AssertionSuccess();
}

// Nothing comes back for a failed screenshot, for a back ("T0") and for a picture that is not
// recognised. To a polling caller all three mean the same: look again.
std::optional<std::string> QuickPlayer::FaceNow(Cell cell) const {
  const std::optional<Image> shot = game_.Shot();
  if (!shot) return std::nullopt;
  std::string seen = game_.Tile(*shot, cell.column, cell.row);
  if (seen == "T0" || seen == UnknownPicture) return std::nullopt;
  return seen;
}

// A failed screenshot counts as "not yet", so a single one does not end the wait.
bool QuickPlayer::WaitForBack(Cell cell) const {
  return WaitUntil([&] {
    const std::optional<Image> shot = game_.Shot();
    return shot && game_.Tile(*shot, cell.column, cell.row) == "T0";
  }, BackTimeout, ShotInterval);
}

std::optional<QuickPlayer::SentClick> QuickPlayer::Click(Cell cell, Clock::time_point from, int earliestMs,
                                                       int latestMs) {
  const Point origin = game_.Geometry().CellOrigin(cell.column, cell.row);
  // The bounds are inclusive, so the outermost ring of the tile's pixels is never hit.
  const Point at{origin.x + Uniform(1, TileSize - 2), origin.y + Uniform(1, TileSize - 2)};
  // The glide ends at the press; it may begin while the previous flip still runs.
  const Clock::time_point pressAt = from + Milliseconds(Uniform(earliestMs, latestMs));
  const int steps = Uniform(1, MostGlideSteps);
  const Milliseconds stepTime(Uniform(0, LongestGlideStepMs));
  // With 4 steps of 10 ms the moves are due 30, 20 and 10 ms before the press. A moment already
  // past does not block, so a late glide catches up at once. With 1 step there is no glide at all.
  for (int step = 1; step < steps; ++step) {
    std::this_thread::sleep_until(pressAt - stepTime * (steps - step));
    // Multiplying before dividing keeps the integer path even: from x 10 to 50 in 4 steps it
    // passes 20, 30 and 40.
    const Point on{pointer_.x + (at.x - pointer_.x) * step / steps, pointer_.y + (at.y - pointer_.y) * step / steps};
    if (!game_.Input().MoveTo(game_.Main(), on.x, on.y)) return std::nullopt;
  }
  std::this_thread::sleep_until(pressAt);
  SentClick sent;
  sent.at = at;
  sent.hold = Uniform(0, LongestHoldMs);
  // Taken from the clock rather than from the planned moment, so oversleeping shows in the report;
  // time spent in beforeClick does not.
  sent.lateMs = std::chrono::duration_cast<Milliseconds>(Clock::now() - from).count();
  // The callback is empty by default, and calling an empty std::function throws.
  if (beforeClick_) beforeClick_();
  if (!game_.Input().PressButton(game_.Main(), at.x, at.y)) return std::nullopt;
  std::this_thread::sleep_for(Milliseconds(sent.hold));
  if (!game_.Input().ReleaseButton(game_.Main(), at.x, at.y)) return std::nullopt;
  sent.released = Clock::now();
  // Only a click that was both pressed and released gets a number, counting from 1.
  sent.number = ++clicks_;
  pointer_ = at;
  return sent;
}

std::optional<std::string> QuickPlayer::AwaitFace(Cell cell, const char* which, const SentClick& click,
                                                  const char* timedFrom) {
  const std::optional<std::string> shown =
      WaitFor<std::string>([&] { return FaceNow(cell); }, FaceTimeout, ShotInterval);
  // Learning happens here, for either way of picking, so no caller has to do it.
  if (shown) {
    memory_.Learn(cell, *shown);
    return shown;
  }
  std::ostringstream lost;
  lost << "click " << click.number << ", the " << which << " pick " << CellName(cell) << " at (" << click.at.x << ", "
       << click.at.y << ") held " << click.hold << " ms, " << click.lateMs << " ms after " << timedFrom
       << ", turned nothing up";
  // Printed at once and flushed, and also kept for the caller of Lost().
  std::cout << lost.str() << std::endl;
  lost_.push_back(lost.str());
  return std::nullopt;
}

::testing::AssertionResult QuickPlayer::Pick(Cell cell, const char* which, std::string* face) {
  // The loop ends in one of three ways: a face, a click that could not be sent, or the last
  // allowed try without a face.
  for (int tries = 1;; ++tries) {
    const std::optional<SentClick> click = Click(cell, flipEnded_, 0, LatestClickMs);
    if (!click) return ::testing::AssertionFailure() << "cannot click " << CellName(cell);
    const std::optional<std::string> shown = AwaitFace(cell, which, *click, "the previous flip ended");
    // Set after a failed try as well, so the next try's 0 to 150 ms run from the moment the wait
    // was given up.
    flipEnded_ = Clock::now();
    if (shown) {
      *face = *shown;
      return ::testing::AssertionSuccess();
    }
    if (tries == MostTriesOfACell) {
      return ::testing::AssertionFailure() << tries << " clicks in a row on " << CellName(cell) << " turned nothing up";
    }
  }
}

::testing::AssertionResult QuickPlayer::PickBothAtOnce(Cell first, Cell second, std::string* firstFace,
                                                       std::string* secondFace) {
  const std::optional<SentClick> firstClick = Click(first, flipEnded_, 0, LatestClickMs);
  if (!firstClick) return ::testing::AssertionFailure() << "cannot click " << CellName(first);
  // Sent before anything is read from the screen; waiting for the first face here would make it an
  // ordinary second pick.
  const std::optional<SentClick> secondClick = Click(second, firstClick->released, EarliestAheadMs, LatestAheadMs);
  if (!secondClick) return ::testing::AssertionFailure() << "cannot click " << CellName(second);
  // Counted once both clicks are out, whether or not they turn anything up.
  ++clicksAhead_;
  const std::optional<std::string> firstShown = AwaitFace(first, "first", *firstClick, "the previous flip ended");
  // If the first face never came, the second is not waited for and not written down as lost. The
  // caller's strings are filled only when both faces were seen.
  const std::optional<std::string> secondShown =
      firstShown ? AwaitFace(second, "second", *secondClick, "the first click, during its flip") : std::nullopt;
  flipEnded_ = Clock::now();
  if (!firstShown || !secondShown) {
    return ::testing::AssertionFailure() << "the turn clicked ahead, " << CellName(first) << " then " << CellName(second)
                                         << ", lost a click";
  }
  *firstFace = *firstShown;
  *secondFace = *secondShown;
  return ::testing::AssertionSuccess();
}

}  // namespace e2e::game
