// Bemaze.ini as the end-to-end tests hand it to the program: the [Bemazement] section with the
// keys given, in their order, every line ended by CR LF.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace e2e::game {

using SettingsKey = std::pair<std::string, std::string>;

// The sound off, for runs whose notes would only add seconds.
inline const SettingsKey SoundOffKey{"Sound", "151"};

inline std::string SettingsText(const std::vector<SettingsKey>& keys) {
  std::string text = "[Bemazement]\r\n";
  for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
  return text;
}

}  // namespace e2e::game
