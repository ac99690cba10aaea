// The record of a game: the user's settings, whose turn it is, the phase, the pending first
// pick, the counters, the board and the face pool. Plain data; the rules that change it live in
// deal.h and rules.h, and a whole game (this record with its generators) is engine/game.h's.
#pragma once

#include <algorithm>
#include <cstdint>

inline constexpr int MaxPlayers = 6;
inline constexpr int MaxBoardSize = 8;
inline constexpr int FaceCount = 76;
inline constexpr int PlayerNameSize = 15;  // 14 characters and the terminating zero

// Index into the face picture names; equal ids are equal faces.
using FaceId = std::uint16_t;

enum class GamePhase : std::int16_t { Over = 0, Ready = 1, Running = 2 };

enum class CellState : std::int16_t {
  HiddenUnseen = -1,  // face down, never shown in this game
  OpenNew = 0,        // turned up this turn, shown for the first time
  Matched = 1,        // part of a found pair, face up until the next deal
  HiddenSeen = 2,     // face down, shown before
  OpenSeen = 4,       // turned up this turn after having been shown before
};

// Whether the value is one of the states above: what comes from outside the program (a stored
// room) is checked with it before the rules switch on it.
constexpr bool IsKnownCellState(CellState state) {
  switch (state) {
    case CellState::HiddenUnseen:
    case CellState::OpenNew:
    case CellState::Matched:
    case CellState::HiddenSeen:
    case CellState::OpenSeen: return true;
  }
  return false;
}

// The sound setting's two values double as the ids of the Preferences "On" and "Off" buttons.
inline constexpr std::int16_t SoundOn = 150;
inline constexpr std::int16_t SoundOff = 151;

struct GameSettings {
  std::int16_t boardSize;    // cells per side: 4, 6 or 8
  std::int16_t playerCount;  // 1 to 6
  std::int16_t sound;        // SoundOn or SoundOff
  char playerNames[MaxPlayers][PlayerNameSize];
};

struct PlayerStats {
  std::int16_t pairs;
  std::int16_t lapses;
};

// Cells are [column][row], column 0 at the left, row 0 at the top. Only columns and rows below
// boardSize are in the game; the rest keep whatever a larger board left there.
struct GameState {
  GameSettings settings;
  std::int16_t currentPlayer;  // -1 once a game has been completed
  GamePhase phase;
  std::int16_t firstPickPending;  // 16-bit flag: the next pick opens a turn
  std::int16_t firstPickColumn;   // -1, -1 right after a deal
  std::int16_t firstPickRow;
  std::int16_t matchedPairs;
  std::int16_t pendingLapses;  // lapse marks of this turn not yet charged
  std::int16_t elapsedSeconds;
  PlayerStats players[MaxPlayers];
  CellState cellState[MaxBoardSize][MaxBoardSize];
  FaceId cellFace[MaxBoardSize][MaxBoardSize];
  FaceId facePool[FaceCount];  // a deal uses the first boardSize² / 2 entries
};

// 16-bit fields throughout and no padding, so the record keeps its classic shape.
static_assert(sizeof(GameSettings) == 3 * 2 + MaxPlayers * PlayerNameSize);
static_assert(sizeof(GameState) == sizeof(GameSettings) + 8 * 2 + MaxPlayers * 4 +
                                       2 * MaxBoardSize * MaxBoardSize * 2 + FaceCount * 2);

// The record as the program starts, before the settings file is read.
constexpr GameState StartingGameState() {
  GameState state{};
  state.settings.boardSize = 4;
  state.settings.playerCount = 1;
  state.settings.sound = SoundOn;
  for (int player = 0; player < MaxPlayers; ++player) {
    constexpr char stem[] = "Player";
    char* name = state.settings.playerNames[player];
    std::copy(stem, stem + sizeof stem - 1, name);
    name[sizeof stem - 1] = static_cast<char>('1' + player);
  }
  state.currentPlayer = 0;
  state.phase = GamePhase::Over;
  state.firstPickPending = 1;
  for (int face = 0; face < FaceCount; ++face) state.facePool[face] = static_cast<FaceId>(face);
  return state;
}

// The record of the program's one game (engine/program_game.cpp).
extern GameState& gameState;

// 0 for 4 x 4, 1 for 6 x 6, 2 for 8 x 8: selects a background, a verdict column and a Hall of
// Fame table.
constexpr std::int16_t BoardIndex(std::int16_t boardSize) {
  return static_cast<std::int16_t>((boardSize - 4) / 2);
}
std::int16_t BoardIndex(const GameState& state);  // of the record's board
std::int16_t BoardIndex();                        // of gameState's board
// The other way: the cells per side of the board at a table index.
constexpr std::int16_t BoardSizeOfIndex(int index) {
  return static_cast<std::int16_t>(2 * index + 4);
}

// Cells per side that the rules may touch: the board size, kept inside the arrays so that a
// stray value can never reach outside them.
int CellsPerSide(const GameState& state);
int CellsPerSide();  // of gameState
constexpr int PairCount(int cellsPerSide) { return cellsPerSide * cellsPerSide / 2; }
