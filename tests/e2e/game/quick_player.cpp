#include "e2e/game/quick_player.h"

#include <iostream>
#include <sstream>
#include <thread>

namespace e2e::game {
namespace {

// A flip takes 500 ms: a tile that shows no face this long after its click was not picked.
constexpr Milliseconds FaceTimeout{2500};
constexpr Milliseconds BackTimeout{4000};
// The end of a flip is seen within a few milliseconds.
constexpr Milliseconds ShotInterval{2};
constexpr int LatestClickMs = 150;
constexpr int LongestHoldMs = 120;
// A cell that ignores this many clicks is not going to answer.
constexpr int MostTriesOfACell = 3;

}  // namespace

std::string QuickPlayer::Name(Cell c) {
  return "(" + std::to_string(c.column) + ", " + std::to_string(c.row) + ")";
}

::testing::AssertionResult QuickPlayer::PlayTurn() {
  Cell first{}, second{};
  const bool known = KnownPair(&first, &second);
  if (!known) {
    const std::optional<Cell> unseen = Unseen({});
    if (!unseen) return ::testing::AssertionFailure() << "no cell left to turn up";
    first = *unseen;
  }
  std::string firstFace, secondFace;
  if (auto picked = Pick(first, "first", &firstFace); !picked) return picked;
  if (!known) {
    const std::optional<Cell> partner = Partner(first, firstFace);
    const std::optional<Cell> unseen = Unseen(first);
    if (!partner && !unseen) return ::testing::AssertionFailure() << "no second cell";
    second = partner ? *partner : *unseen;
  }
  if (auto picked = Pick(second, "second", &secondFace); !picked) return picked;
  if (firstFace == secondFace) {
    matched_.insert(first);
    matched_.insert(second);
    return ::testing::AssertionSuccess();
  }
  if (!WaitForBack(second) || !WaitForBack(first)) {
    return ::testing::AssertionFailure() << "the miss " << Name(first) << " " << Name(second)
                                         << " did not turn back face down";
  }
  flipEnded_ = Clock::now();
  return ::testing::AssertionSuccess();
}

bool QuickPlayer::LastPairLeft() const {
  return static_cast<int>(matched_.size()) + 2 >= Side() * Side();
}

::testing::AssertionResult QuickPlayer::NewGame() {
  if (!game_.Keys(game_.Main(), "F2")) return ::testing::AssertionFailure() << "cannot press F2";
  for (int c = 0; c < Side(); ++c) {
    for (int r = 0; r < Side(); ++r) {
      if (!WaitForBack({c, r})) return ::testing::AssertionFailure() << "F2 left " << Name({c, r}) << " face up";
    }
  }
  faces_.clear();
  matched_.clear();
  flipEnded_ = Clock::now();
  return ::testing::AssertionSuccess();
}

std::optional<std::string> QuickPlayer::FaceNow(Cell cell) const {
  const std::optional<Image> shot = game_.Shot();
  if (!shot) return std::nullopt;
  std::string seen = game_.Tile(*shot, cell.column, cell.row);
  if (seen == "T0" || seen == UnknownPicture) return std::nullopt;
  return seen;
}

bool QuickPlayer::WaitForBack(Cell cell) const {
  return WaitUntil([&] {
    const std::optional<Image> shot = game_.Shot();
    return shot && game_.Tile(*shot, cell.column, cell.row) == "T0";
  }, BackTimeout, ShotInterval);
}

::testing::AssertionResult QuickPlayer::Pick(Cell cell, const char* which, std::string* face) {
  for (int tries = 1;; ++tries) {
    std::this_thread::sleep_until(flipEnded_ + Milliseconds(Uniform(0, LatestClickMs)));
    const auto late = std::chrono::duration_cast<Milliseconds>(Clock::now() - flipEnded_).count();
    if (beforeClick_) beforeClick_();
    const Point origin = game_.Geometry().CellOrigin(cell.column, cell.row);
    const Point at{origin.x + Uniform(1, TileSize - 2), origin.y + Uniform(1, TileSize - 2)};
    const int hold = Uniform(0, LongestHoldMs);
    if (!game_.Input().PressButton(game_.Main(), at.x, at.y)) return ::testing::AssertionFailure() << "cannot press";
    std::this_thread::sleep_for(Milliseconds(hold));
    if (!game_.Input().ReleaseButton(game_.Main(), at.x, at.y)) {
      return ::testing::AssertionFailure() << "cannot release";
    }
    ++clicks_;
    const std::optional<std::string> shown =
        WaitFor<std::string>([&] { return FaceNow(cell); }, FaceTimeout, ShotInterval);
    flipEnded_ = Clock::now();
    if (shown) {
      faces_[cell] = *face = *shown;
      return ::testing::AssertionSuccess();
    }
    std::ostringstream lost;
    lost << "click " << clicks_ << ", the " << which << " pick " << Name(cell) << " at (" << at.x << ", " << at.y
         << ") held " << hold << " ms, " << late << " ms after the previous flip ended, turned nothing up";
    std::cout << lost.str() << std::endl;
    lost_.push_back(lost.str());
    if (tries == MostTriesOfACell) {
      return ::testing::AssertionFailure() << tries << " clicks in a row on " << Name(cell) << " turned nothing up";
    }
  }
}

std::optional<QuickPlayer::Cell> QuickPlayer::Unseen(std::optional<Cell> besides) const {
  for (int c = 0; c < Side(); ++c) {
    for (int r = 0; r < Side(); ++r) {
      if (!faces_.count({c, r}) && Cell{c, r} != besides) return Cell{c, r};
    }
  }
  return std::nullopt;
}

std::optional<QuickPlayer::Cell> QuickPlayer::Partner(Cell cell, const std::string& face) const {
  for (const auto& [other, otherFace] : faces_) {
    if (other != cell && otherFace == face && !matched_.count(other)) return other;
  }
  return std::nullopt;
}

bool QuickPlayer::KnownPair(Cell* a, Cell* b) const {
  for (const auto& [cell, face] : faces_) {
    if (matched_.count(cell)) continue;
    if (const std::optional<Cell> partner = Partner(cell, face)) {
      *a = cell;
      *b = *partner;
      return true;
    }
  }
  return false;
}

}  // namespace e2e::game
