// A quick player for soaks: one-player games played as fast as a player who remembers every
// face clicks, each click checked for the face it must turn up. The next click comes 0 to
// 150 ms after the previous flip has ended, at a random point of the cell, the button held 0
// to 120 ms. A click that turns nothing up is written down, and the cell clicked again (three
// times at most).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <compare>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "e2e/game/game_session.h"

namespace e2e::game {

class QuickPlayer {
 public:
  // beforeClick runs just before each press (a test's disturbance of the desktop).
  QuickPlayer(const GameSession& game, unsigned seed, std::function<void()> beforeClick = {})
      : game_(game), random_(seed), beforeClick_(std::move(beforeClick)) {}

  int Clicks() const { return clicks_; }
  const std::vector<std::string>& Lost() const { return lost_; }

  // Two picks; after a miss it returns once both tiles are face down again.
  ::testing::AssertionResult PlayTurn();
  // The last pair would end the game with its report and Hall of Fame: deal anew before.
  bool LastPairLeft() const;
  ::testing::AssertionResult NewGame();  // F2, then every tile face down

 private:
  struct Cell {
    int column = 0, row = 0;
    auto operator<=>(const Cell&) const = default;
  };
  using Clock = std::chrono::steady_clock;

  static std::string Name(Cell c);
  int Side() const { return game_.Geometry().boardSize; }
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::optional<std::string> FaceNow(Cell cell) const;
  bool WaitForBack(Cell cell) const;
  ::testing::AssertionResult Pick(Cell cell, const char* which, std::string* face);
  std::optional<Cell> Unseen(std::optional<Cell> besides) const;
  std::optional<Cell> Partner(Cell cell, const std::string& face) const;
  bool KnownPair(Cell* a, Cell* b) const;

  const GameSession& game_;
  std::mt19937 random_;
  std::function<void()> beforeClick_;
  int clicks_ = 0;
  std::vector<std::string> lost_;
  std::map<Cell, std::string> faces_;
  std::set<Cell> matched_;
  Clock::time_point flipEnded_ = Clock::now();
};

}  // namespace e2e::game
