// A whole game as the rules see it: the record, the deal's generator, and who of its players
// the computer plays with what each of them remembers. Every rule takes the game it acts on,
// so any number of games go on side by side (a room of the server is one; the program's own is
// another, engine/program_game.cpp).
#pragma once

#include <array>
#include <cstdint>

#include "engine/game_state.h"

enum class ComputerMemory : std::int16_t { Forgetful = 0, Good = 1, Perfect = 2 };

// Who the computer plays (by player slot) and how well it remembers. Kept beside GameSettings,
// whose record keeps its classic shape.
struct ComputerSettings {
  bool playedByComputer[MaxPlayers];
  ComputerMemory memory;
};
inline constexpr ComputerSettings DefaultComputerSettings{{}, ComputerMemory::Good};

// A tile a computer player saw turned up.
struct Sighting {
  std::int16_t column;
  std::int16_t row;
  FaceId face;
};

// The cells a player remembers, oldest first; a cell seen again moves to the end.
struct TileMemory {
  std::array<Sighting, MaxBoardSize * MaxBoardSize> sightings;
  int count;
};

// What the computer's players keep between their moves: each one's memory and the chances
// they draw from, a generator of their own started from the deal's at each deal.
struct ComputerPlayersState {
  std::array<TileMemory, MaxPlayers> memories;
  std::uint32_t chances;
};

struct Game {
  GameState state;
  std::uint32_t dealRandom;  // the deal's generator (engine/random.h)
  ComputerSettings computer;
  ComputerPlayersState computerPlayers;
};

// A game as the program starts: the starting record, generators at 0, no computer players.
constexpr Game StartingGame() { return Game{StartingGameState(), 0, DefaultComputerSettings, {}}; }

// The program's one game, whose record is gameState and whose computer settings are
// computerSettings.
extern Game programGame;
