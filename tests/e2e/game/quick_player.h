// A quick player for soaks: one-player games played as fast as a player who remembers every
// face clicks, each click checked for the face it must turn up. The next click comes 0 to
// 150 ms after the previous flip has ended, at a random point of the cell, the button held 0
// to 120 ms; the pointer glides there in a few steps. In one turn in four the player does not
// wait for the first face: the second tile is clicked while the first still turns, and that
// click must wait its turn in the program's queue. A click that turns nothing up is written
// down, and the cell clicked again (three times at most; a turn clicked ahead ends there).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "e2e/game/face_memory.h"
#include "e2e/game/game_session.h"

namespace e2e::game {

class QuickPlayer {
 public:
  // beforeClick runs just before each press (a test's disturbance of the desktop).
  QuickPlayer(const GameSession& game, unsigned seed, std::function<void()> beforeClick = {})
      : game_(game), random_(seed), beforeClick_(std::move(beforeClick)) {}

  int Clicks() const { return clicks_; }
  int ClicksAhead() const { return clicksAhead_; }  // made while the previous tile still turned
  const std::vector<std::string>& Lost() const { return lost_; }

  // Two picks; after a miss it returns once both tiles are face down again.
  ::testing::AssertionResult PlayTurn();
  // The last pair would end the game with its report and Hall of Fame: deal anew before.
  bool LastPairLeft() const;
  ::testing::AssertionResult NewGame();  // F2, then every tile face down

 private:
  using Clock = std::chrono::steady_clock;
  // What a click was, for the report of one that turned nothing up.
  struct SentClick {
    int number = 0;
    Point at;
    int hold = 0;
    long long lateMs = 0;  // after the moment the click was timed from
    Clock::time_point released;
  };

  int Side() const { return game_.Geometry().boardSize; }
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::optional<std::string> FaceNow(Cell cell) const;
  bool WaitForBack(Cell cell) const;
  ::testing::AssertionResult Pick(Cell cell, const char* which, std::string* face);
  // The second pick clicked during the first pick's flip.
  ::testing::AssertionResult PickBothAtOnce(Cell first, Cell second, std::string* firstFace,
                                            std::string* secondFace);
  // Glides to a random point of the cell from `from` + earliest..latest ms, presses, holds,
  // releases; nothing when a call to the server failed.
  std::optional<SentClick> Click(Cell cell, Clock::time_point from, int earliestMs, int latestMs);
  // The face the click turned up, or the click written down as lost.
  std::optional<std::string> AwaitFace(Cell cell, const char* which, const SentClick& click,
                                       const char* timedFrom);

  const GameSession& game_;
  std::mt19937 random_;
  std::function<void()> beforeClick_;
  int clicks_ = 0;
  int clicksAhead_ = 0;
  std::vector<std::string> lost_;
  FaceMemory memory_;
  Clock::time_point flipEnded_ = Clock::now();
  Point pointer_{};  // where the last click left the pointer, in the window
};

}  // namespace e2e::game
