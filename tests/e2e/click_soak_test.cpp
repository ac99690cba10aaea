// Soak: thousands of clicks on face-down tiles at a quick player's pace, and not one of them
// may go unanswered. The next click comes 0 to 150 ms after the previous flip has ended, at a
// random point of the cell, the button held 0 to 120 ms. BEMAZE_SOAK_CLICKS sets the number
// of clicks (2000), BEMAZE_SOAK_SEED repeats a run's timing.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "e2e/game/game_test.h"

namespace e2e::game {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int BoardSize = 4;
// A flip takes 500 ms: a tile that shows no face this long after its click was not picked.
constexpr Milliseconds FaceTimeout{2500};
constexpr Milliseconds BackTimeout{4000};
// The end of a flip is seen within a few milliseconds.
constexpr Milliseconds ShotInterval{2};
constexpr int LatestClickMs = 150;
constexpr int LongestHoldMs = 120;

struct Cell {
  int column = 0, row = 0;
  auto operator<=>(const Cell&) const = default;
};

unsigned EnvironmentNumber(const char* name, unsigned otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : otherwise;
}

// Plays one-player games as quickly as a player who remembers every face, and writes down
// each click that turned nothing up (then clicks that cell again).
class QuickPlayer {
 public:
  QuickPlayer(const GameSession& game, unsigned seed) : game_(game), random_(seed) {}

  int Clicks() const { return clicks_; }
  const std::vector<std::string>& Lost() const { return lost_; }

  ::testing::AssertionResult PlayTurn() {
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

  // The last pair would end the game with its report and Hall of Fame: F2 deals anew before.
  bool LastPairLeft() const { return matched_.size() + 2 >= BoardSize * BoardSize; }

  ::testing::AssertionResult NewGame() {
    if (!game_.Keys(game_.Main(), "F2")) return ::testing::AssertionFailure() << "cannot press F2";
    for (int c = 0; c < BoardSize; ++c) {
      for (int r = 0; r < BoardSize; ++r) {
        if (!WaitForBack({c, r})) return ::testing::AssertionFailure() << "F2 left " << Name({c, r}) << " face up";
      }
    }
    faces_.clear();
    matched_.clear();
    flipEnded_ = Clock::now();
    return ::testing::AssertionSuccess();
  }

 private:
  static std::string Name(Cell c) { return "(" + std::to_string(c.column) + ", " + std::to_string(c.row) + ")"; }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::optional<std::string> FaceNow(Cell cell) const {
    const std::optional<Image> shot = game_.Shot();
    if (!shot) return std::nullopt;
    std::string seen = game_.Tile(*shot, cell.column, cell.row);
    if (seen == "T0" || seen == UnknownPicture) return std::nullopt;
    return seen;
  }

  bool WaitForBack(Cell cell) const {
    return WaitUntil([&] {
      const std::optional<Image> shot = game_.Shot();
      return shot && game_.Tile(*shot, cell.column, cell.row) == "T0";
    }, BackTimeout, ShotInterval);
  }

  ::testing::AssertionResult Pick(Cell cell, const char* which, std::string* face) {
    for (;;) {
      std::this_thread::sleep_until(flipEnded_ + Milliseconds(Uniform(0, LatestClickMs)));
      const auto late = std::chrono::duration_cast<Milliseconds>(Clock::now() - flipEnded_).count();
      const Point origin = game_.Geometry().CellOrigin(cell.column, cell.row);
      const Point at{origin.x + Uniform(1, TileSize - 2), origin.y + Uniform(1, TileSize - 2)};
      const int hold = Uniform(0, LongestHoldMs);
      if (!game_.Input().PressButton(game_.Main(), at.x, at.y)) return ::testing::AssertionFailure() << "cannot press";
      std::this_thread::sleep_for(Milliseconds(hold));
      if (!game_.Input().ReleaseButton(game_.Main(), at.x, at.y)) return ::testing::AssertionFailure() << "cannot release";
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
    }
  }

  std::optional<Cell> Unseen(std::optional<Cell> besides) const {
    for (int c = 0; c < BoardSize; ++c) {
      for (int r = 0; r < BoardSize; ++r) {
        if (!faces_.count({c, r}) && Cell{c, r} != besides) return Cell{c, r};
      }
    }
    return std::nullopt;
  }

  std::optional<Cell> Partner(Cell cell, const std::string& face) const {
    for (const auto& [other, otherFace] : faces_) {
      if (other != cell && otherFace == face && !matched_.count(other)) return other;
    }
    return std::nullopt;
  }

  bool KnownPair(Cell* a, Cell* b) const {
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

  const GameSession& game_;
  std::mt19937 random_;
  int clicks_ = 0;
  std::vector<std::string> lost_;
  std::map<Cell, std::string> faces_;
  std::set<Cell> matched_;
  Clock::time_point flipEnded_ = Clock::now();
};

class ClickSoak : public GameTest {};

TEST_F(ClickSoak, NoClickOnATileIsLost) {
  GameStart start;
  // Sound off: the notes of a pair would only add seconds.
  start.configHome = ConfigWith({{"Bemaze.ini", "[Bemazement]\r\nSound=151\r\n"}});
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  const unsigned seed = EnvironmentNumber("BEMAZE_SOAK_SEED", std::random_device{}());
  const int wanted = static_cast<int>(EnvironmentNumber("BEMAZE_SOAK_CLICKS", 2000));
  std::cout << "click soak: " << wanted << " clicks, BEMAZE_SOAK_SEED=" << seed << std::endl;
  QuickPlayer player(*game, seed);
  const auto began = Clock::now();
  while (player.Clicks() < wanted) {
    if (player.LastPairLeft()) {
      ASSERT_TRUE(player.NewGame()) << game->Describe();
    }
    ASSERT_TRUE(player.PlayTurn()) << game->Describe();
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - began).count();
  std::cout << "click soak: " << player.Clicks() << " clicks in " << seconds << " s, " << player.Lost().size()
            << " lost" << std::endl;
  EXPECT_TRUE(player.Lost().empty()) << player.Lost().size() << " of " << player.Clicks()
                                     << " clicks turned nothing up, the first: " << player.Lost().front();
}

}  // namespace
}  // namespace e2e::game
