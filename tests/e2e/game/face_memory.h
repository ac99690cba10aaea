// What a player who forgets nothing knows of the board: the face each cell showed and the pairs
// found. The bots decide their picks from it.
#pragma once

#include <compare>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace e2e::game {

struct Cell {
  int column = 0, row = 0;
  auto operator<=>(const Cell&) const = default;
};

std::string CellName(Cell cell);  // "(column, row)"

class FaceMemory {
 public:
  void Learn(Cell cell, const std::string& face) { faces_[cell] = face; }
  void Match(Cell a, Cell b) {
    matched_.insert(a);
    matched_.insert(b);
  }
  void Forget() {
    faces_.clear();
    matched_.clear();
  }

  bool Seen(Cell cell) const { return faces_.count(cell) != 0; }
  std::string Face(Cell cell) const;  // "" for a cell not seen
  bool Matched(Cell cell) const { return matched_.count(cell) != 0; }
  int MatchedCount() const { return static_cast<int>(matched_.size()); }
  const std::map<Cell, std::string>& Faces() const { return faces_; }

  // The first cell not seen yet, in column order, other than `besides`.
  std::optional<Cell> Unseen(int side, std::optional<Cell> besides = std::nullopt) const;
  std::optional<Cell> Partner(Cell cell) const;  // the other unmatched cell of its face
  bool KnownPair(Cell* a, Cell* b) const;        // two unmatched cells of one face
  bool KnownDifferent(Cell* a, Cell* b) const;   // two unmatched cells of different faces

 private:
  std::map<Cell, std::string> faces_;  // every cell seen so far
  std::set<Cell> matched_;
};

}  // namespace e2e::game
