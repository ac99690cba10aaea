/*
 * Searches the faces remembered by cell for an unseen cell, a known pair or two cells known to
 * differ, returning the first found.
 */
#include "e2e/game/face_memory.h"

namespace e2e::game {

std::string CellName(Cell cell) {
  return "(" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + ")";
}

std::string FaceMemory::Face(Cell cell) const {
  const auto it = faces_.find(cell);
  return it == faces_.end() ? "" : it->second;
}

std::optional<Cell> FaceMemory::Unseen(int side, std::optional<Cell> besides) const {
  for (int c = 0; c < side; ++c) {
    for (int r = 0; r < side; ++r) {
      const Cell cell{c, r};
      // An empty `besides` equals no cell, so it excludes nothing.
      if (!Seen(cell) && cell != besides) return cell;
    }
  }
  return std::nullopt;
}

std::optional<Cell> FaceMemory::Partner(Cell cell) const {
  const std::string face = Face(cell);
  for (const auto& [other, otherFace] : faces_) {
    if (other != cell && otherFace == face && !Matched(other)) return other;
  }
  return std::nullopt;
}

bool FaceMemory::KnownPair(Cell* a, Cell* b) const {
  for (const auto& [cell, face] : faces_) {
    // Partner checks only the other cell for being matched, so this one is checked here.
    if (Matched(cell)) continue;
    if (const std::optional<Cell> partner = Partner(cell)) {
      *a = cell;
      *b = *partner;
      return true;
    }
  }
  return false;
}

bool FaceMemory::KnownDifferent(Cell* a, Cell* b) const {
  for (const auto& [cell, face] : faces_) {
    for (const auto& [other, otherFace] : faces_) {
      // A cell shares its own face, so the face test also stops it pairing with itself.
      if (Matched(cell) || Matched(other) || face == otherFace) continue;
      *a = cell;
      *b = other;
      return true;
    }
  }
  return false;
}

}  // namespace e2e::game
