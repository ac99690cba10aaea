// A game played elsewhere: a room on a server holds it, and this screen shows what the room
// tells (through the very sequences a local pick and pass take) and sends it its people's
// moves. The room client hands the board these while the program is in a room; none while the
// game is this screen's own.
#pragma once

struct RemotePlay {
  bool (*mayMove)();                  // a seat of this screen has the turn
  void (*pick)(int column, int row);  // a person's pick, for the room to play or refuse
  void (*pass)();                     // a person's PASS
};

// nullptr: the game is this screen's again.
void SetRemotePlay(const RemotePlay* play);
const RemotePlay* CurrentRemotePlay();
