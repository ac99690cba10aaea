// A player's name as Preferences holds it: Windows-1252 text of at most 14 characters (the
// name field's limit). An empty one is the seat's default, as in Preferences.
#pragma once

#include <optional>
#include <string>

namespace rooms {

inline constexpr std::size_t MaxNameCharacters = 14;

// The name to seat, or nothing when it is too long or holds a byte that is no printable
// Windows-1252 character (a control character or one of the five unassigned codes).
std::optional<std::string> AcceptedName(const std::string& name, int seat);

}  // namespace rooms
