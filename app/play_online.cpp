// Only the rows of the seats chosen are read and enabled; the others keep their choice, greyed.
// The choices start as the player's own: the board and the number of players of Preferences,
// the seats the computer plays and its memory of Computer Players, and every other seat a
// person elsewhere but the first, the host's. The dialog follows the room while it is up
// (WM_ROOMCHANGED) and goes once the room's game is dealt, so everyone sees the board.
#include "app/play_online.h"

#include <string>

#include "base/shell_state.h"
#include "engine/computer_player.h"
#include "online/room_client.h"
#include "resources/resource_ids.h"
#include "win/dialog.h"
#include "win/kernel.h"
#include "win/user.h"
#include "win/winsock.h"

using namespace win;

namespace {

enum SeatChoice { Elsewhere = 0, Here = 1, Computer = 2 };

int KindButton(int seat, int kind) { return FirstOnlineSeatKindButton + 3 * seat + kind; }

int CheckedIn(HWND dialog, int first, int last) {
  for (int id = first; id <= last; ++id)
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return id - first;
  return 0;
}

int SeatCount(HWND dialog) {
  return CheckedIn(dialog, FirstOnlineSeatCountButton, LastOnlineSeatCountButton) + 1;
}

// A seat's row is known by the player's Preferences name (shown as typed: the labels take no
// mnemonics), or "Player N" where there is none.
void LabelSeat(HWND dialog, int seat) {
  const char* name = PlayersOwnSettings().playerNames[seat];
  char label[PlayerNameSize + 16];
  if (name[0] == '\0') {
    wsprintf(label, "Player %d", seat + 1);
  } else {
    lstrcpyn(label, name, sizeof label);
  }
  SetDlgItemText(dialog, FirstOnlineSeatLabel + seat, label);
}

// Rows beyond the number of seats are greyed, and so left out of the tab order.
void EnableSeatRows(HWND dialog) {
  const int seats = SeatCount(dialog);
  for (int seat = 0; seat < MaxPlayers; ++seat) {
    EnableWindow(GetDlgItem(dialog, FirstOnlineSeatLabel + seat), seat < seats);
    for (int kind = Elsewhere; kind <= Computer; ++kind)
      EnableWindow(GetDlgItem(dialog, KindButton(seat, kind)), seat < seats);
  }
}

void InitialiseChoices(HWND dialog) {
  const GameSettings& own = PlayersOwnSettings();
  const ComputerSettings& computer = PlayersOwnComputerSettings();
  const int board = (own.boardSize - 4) / 2;
  CheckRadioButton(dialog, FirstOnlineBoardButton, LastOnlineBoardButton, FirstOnlineBoardButton + board);
  const int seats = own.playerCount > 1 ? own.playerCount : 2;
  CheckRadioButton(dialog, FirstOnlineSeatCountButton, LastOnlineSeatCountButton,
                   FirstOnlineSeatCountButton + seats - 1);
  for (int seat = 0; seat < MaxPlayers; ++seat) {
    LabelSeat(dialog, seat);
    const int kind = seat == 0 ? Here : computer.playedByComputer[seat] ? Computer : Elsewhere;
    CheckRadioButton(dialog, KindButton(seat, Elsewhere), KindButton(seat, Computer), KindButton(seat, kind));
  }
  CheckRadioButton(dialog, FirstOnlineMemoryButton, LastOnlineMemoryButton,
                   FirstOnlineMemoryButton + static_cast<int>(computer.memory));
  CheckDlgButton(dialog, OnlineWatchingCheck, BST_CHECKED);
  EnableSeatRows(dialog);
}

// A seat as the list of who has come shows it.
void AddSeat(char* text, int size, const online::SeatView& seat) {
  const char* note = seat.kind == rooms::SeatKind::Computer ? " (computer)" : "";
  if (seat.presence == rooms::Presence::Away) note = " (away)";
  char line[48];
  wsprintf(line, " %s%s,", seat.presence == rooms::Presence::Free ? "(free)" : seat.name, note);
  if (lstrlen(text) + lstrlen(line) < size) lstrcat(text, line);
}

bool SeatsFilled(const RoomStatus& room) {
  for (const online::SeatView& seat : room.seats)
    if (seat.presence == rooms::Presence::Free) return false;
  return !room.seats.empty();
}

// What the player is told of the room: the code and the links to send, and who has come.
void ShowStatus(HWND dialog) {
  const RoomStatus& room = CurrentRoom();
  using Stage = RoomStatus::Stage;
  char text[512] = "";
  if (room.stage == Stage::Connecting || room.stage == Stage::Waiting) lstrcpy(text, "Connecting...");
  if (room.stage == Stage::Reconnecting) lstrcpy(text, "The connection was lost. Connecting again...");
  if (room.stage == Stage::Failed || room.trouble[0] != '\0') lstrcpyn(text, room.trouble, sizeof text);
  if (room.stage == Stage::InRoom) {
    char address[256] = "";
    WSAGetServerAddress(address, sizeof address);
    const char* code = room.code;
    if (room.role == rooms::ScreenRole::Host) {
      char watch[320] = "";
      if (room.watching) wsprintf(watch, "\nWatch: %s?watch=%s", address, room.watchCode);
      wsprintf(text, "Room code %s\nLink: %s?room=%s%s\nSeats:", code, address, code, watch);
    } else {
      wsprintf(text, "%s %s%sWaiting for the host to start.\nSeats:",
               room.role == rooms::ScreenRole::Watcher ? "Watching room" : "In room", code, room.code[0] ? ". " : "");
    }
    for (const online::SeatView& seat : room.seats) AddSeat(text, sizeof text, seat);
    if (!room.seats.empty()) text[lstrlen(text) - 1] = '\0';  // the last comma
  }
  SetDlgItemText(dialog, OnlineStatusText, text);
  const bool host = room.stage == Stage::InRoom && room.role == rooms::ScreenRole::Host;
  EnableWindow(GetDlgItem(dialog, OnlineStartButton), host && SeatsFilled(room) && !room.started);
}

BOOL Initialise(HWND dialog) {
  InitialiseChoices(dialog);
  if (CurrentRoom().stage == RoomStatus::Stage::InRoom && CurrentRoom().role == rooms::ScreenRole::Host)
    CheckDlgButton(dialog, OnlineWatchingCheck, CurrentRoom().watching ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessage(dialog, OnlineCodeField, EM_LIMITTEXT, 8, 0);
  SetRoomListener(dialog);
  ShowStatus(dialog);
  return TRUE;  // the focus goes to the first control
}

void Host(HWND dialog) {
  const GameSettings& own = PlayersOwnSettings();
  rooms::HostMessage host{};
  host.boardSize = static_cast<std::uint8_t>(4 + 2 * CheckedIn(dialog, FirstOnlineBoardButton, LastOnlineBoardButton));
  host.memory = static_cast<std::uint8_t>(CheckedIn(dialog, FirstOnlineMemoryButton, LastOnlineMemoryButton));
  host.watching = IsDlgButtonChecked(dialog, OnlineWatchingCheck) == BST_CHECKED;
  for (int seat = 0; seat < SeatCount(dialog); ++seat) {
    const int kind = CheckedIn(dialog, KindButton(seat, Elsewhere), KindButton(seat, Computer));
    // A person elsewhere names themselves when they join.
    host.seats.push_back({static_cast<rooms::SeatKind>(kind), kind == Elsewhere ? "" : own.playerNames[seat]});
  }
  HostRoom(host);
  ShowStatus(dialog);
}

// A code that cannot be one is told at once, with no try counted against the player.
void JoinOrWatch(HWND dialog, bool watch) {
  char typed[16] = "";
  GetDlgItemText(dialog, OnlineCodeField, typed, sizeof typed);
  const std::optional<rooms::RoomCode> code = online::ParseRoomCode(typed);
  if (!code) {
    SetDlgItemText(dialog, OnlineStatusText, "A room's code is 6 letters and digits.");
    SetFocus(GetDlgItem(dialog, OnlineCodeField));
    return;
  }
  if (watch) {
    WatchRoom(*code);
  } else {
    JoinRoom(*code, PlayersOwnSettings().playerNames[0]);
  }
  ShowStatus(dialog);
}

// Before hosting the box is a choice for the room to come; in the host's room it switches
// watching on or off at once (off sends every watcher away).
void ChangeWatching(HWND dialog) {
  const RoomStatus& room = CurrentRoom();
  if (room.stage == RoomStatus::Stage::InRoom && room.role == rooms::ScreenRole::Host)
    SetRoomWatching(IsDlgButtonChecked(dialog, OnlineWatchingCheck) == BST_CHECKED);
}

void Close(HWND dialog, int result) {
  SetRoomListener(HWND{});
  EndDialog(dialog, result);
}

// Once the room's game is dealt the board is where the play is.
void RoomChanged(HWND dialog) {
  ShowStatus(dialog);
  if (CurrentRoom().stage == RoomStatus::Stage::InRoom && CurrentRoom().started) Close(dialog, IDOK);
}

BOOL Command(HWND dialog, int id, int notification) {
  switch (id) {
    case OnlineHostButton: Host(dialog); return TRUE;
    case OnlineJoinButton: JoinOrWatch(dialog, false); return TRUE;
    case OnlineWatchButton: JoinOrWatch(dialog, true); return TRUE;
    case OnlineStartButton: StartRoomGame(); return TRUE;
    case OnlineWatchingCheck: ChangeWatching(dialog); return TRUE;
    case IDOK:  // Enter: the field's code is joined, else nothing
      if (GetFocus() == GetDlgItem(dialog, OnlineCodeField)) JoinOrWatch(dialog, false);
      return TRUE;
    case IDCANCEL: Close(dialog, IDCANCEL); return TRUE;
    default: break;
  }
  if (id >= FirstOnlineSeatCountButton && id <= LastOnlineSeatCountButton) {
    EnableSeatRows(dialog);
    return TRUE;
  }
  (void)notification;
  return FALSE;
}

}  // namespace

BOOL ONLINEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return Initialise(dialog);
    case WM_COMMAND: return Command(dialog, wParam, HIWORD(lParam));
    case WM_ROOMCHANGED: RoomChanged(dialog); return TRUE;
    default: return FALSE;
  }
}
