/*
 * Checks a name's length and bytes, and turns an empty one into its seat's default: seat 0 becomes
 * Player1.
 */
#include "server/player_name.h"

#include <algorithm>

namespace rooms {
namespace {

bool IsPrintable1252(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return false;
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

}  // namespace

std::optional<std::string> AcceptedName(const std::string& name, int seat) {
  if (name.size() > MaxNameCharacters) return std::nullopt;
  if (!std::all_of(name.begin(), name.end(), [](char c) { return IsPrintable1252(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  // Empty names get this far because all_of holds when there are no characters.
  if (name.empty()) return "Player" + std::to_string(seat + 1);
  return name;
}

}  // namespace rooms
