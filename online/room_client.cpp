// One room at a time. A request goes out once the connection opens; a connection that drops
// while the program is in a room comes back by itself, sooner at first and then less often, and
// takes the seat again with its token (a watcher with the watch code); the token is kept in the
// settings file, so a page closed and opened again finds its seat too.
#include "online/room_client.h"

#include <algorithm>
#include <cstring>

#include "base/shell_state.h"
#include "board/remote_play.h"
#include "online/room_game.h"
#include "score/score_geometry.h"
#include "score/score_paint.h"
#include "win/kernel.h"
#include "win/winsock.h"

using namespace win;

namespace {

constexpr char RoomPath[] = "/room";
constexpr UINT FirstRetryMs = 1000;
constexpr UINT LastRetryMs = 16000;  // the retries' spacing doubles up to this

struct Client {
  RoomStatus status;
  SOCKET socket = INVALID_SOCKET;
  online::Bytes request;  // what to send once the connection opens
  rooms::RoomCode code{}, watchCode{};
  rooms::Token token{};
  bool hasToken = false;    // a seat (or the host's place) to come back to
  bool watcher = false;     // came in by the watch code
  bool byLink = false;      // asked for by a link, with no dialog to tell a refusal
  UINT retryMs = FirstRetryMs;
  HWND listener{};
  DWORD holdEndsAt[MaxPlayers] = {};  // the tick count an away seat's hold runs out at
};
Client client;

// The code as text, into a place of CodeLength + 1 characters.
void CopyCode(const rooms::RoomCode& code, char* text) {
  std::copy(code.begin(), code.end(), text);
  text[rooms::CodeLength] = '\0';
}

void Changed(int kind) {
  if (client.listener && IsWindow(client.listener))
    PostMessage(client.listener, WM_ROOMCHANGED, static_cast<WPARAM>(kind), 0);
}

void Send(const online::Bytes& bytes) {
  if (client.socket != INVALID_SOCKET)
    send(client.socket, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 0);
}

bool Connect(online::Bytes request, RoomStatus::Stage stage) {
  if (client.socket != INVALID_SOCKET) closesocket(client.socket);
  client.request = std::move(request);
  client.socket = WSAOpenWebSocket(shellState.mainWindow, WM_ROOMSOCKET, RoomPath);
  client.status.stage = client.socket == INVALID_SOCKET ? RoomStatus::Stage::Failed : stage;
  if (client.socket == INVALID_SOCKET) client.status.trouble = "There is no room server to connect to.";
  return client.socket != INVALID_SOCKET;
}

// The seat's way back survives the page: a page opened again asks with it.
void KeepToken() {
  char hex[rooms::TokenBytes * 2 + 1] = {};
  for (int i = 0; i < rooms::TokenBytes; ++i) wsprintf(hex + 2 * i, "%02X", client.token[i]);
  char code[rooms::CodeLength + 1];
  CopyCode(client.code, code);
  WritePrivateProfileString("Room", "Code", code, "Bemaze.ini");
  WritePrivateProfileString("Room", "Seat", hex, "Bemaze.ini");
  // The host's to send on: the link for watchers.
  char watch[rooms::CodeLength + 1];
  CopyCode(client.watchCode, watch);
  WritePrivateProfileString("Room", "Watch", client.status.role == rooms::ScreenRole::Host ? watch : nullptr,
                            "Bemaze.ini");
}

constexpr char HexDigits[] = "0123456789ABCDEF";

// The token as KeepToken wrote it, into client.token; false for anything else.
bool ReadToken(const char* hex) {
  if (lstrlen(hex) != 2 * rooms::TokenBytes) return false;
  for (int i = 0; i < 2 * rooms::TokenBytes; ++i) {
    const char* digit = std::strchr(HexDigits, hex[i]);
    if (!digit) return false;
    client.token[i / 2] = static_cast<std::uint8_t>((client.token[i / 2] << 4) | (digit - HexDigits));
  }
  return true;
}

void ForgetToken() { WritePrivateProfileString("Room", nullptr, nullptr, "Bemaze.ini"); }

// --- Seats held for players away ------------------------------------------------------------
bool AnyAway() {
  for (const online::SeatView& seat : client.status.seats)
    if (seat.presence == rooms::Presence::Away) return true;
  return false;
}

// The server says how long is left when a seat changes; the seconds count down here.
void NoteHolds() {
  const DWORD now = GetTickCount();
  for (std::size_t seat = 0; seat < client.status.seats.size() && seat < MaxPlayers; ++seat)
    client.holdEndsAt[seat] = now + 1000u * static_cast<DWORD>(client.status.seats[seat].holdSecondsLeft);
  if (AnyAway()) {
    SetTimer(shellState.mainWindow, RoomHoldTimerId, 1000, nullptr);
  } else {
    KillTimer(shellState.mainWindow, RoomHoldTimerId);
  }
}

void RepaintSeatNames() {
  for (std::size_t seat = 0; seat < client.status.seats.size(); ++seat) {
    const RECT cell = NameCellRect(static_cast<int>(seat));
    InvalidateRect(shellState.scorePanelWindow, &cell, FALSE);
  }
}

bool SeatNote(int seat, char* text, int size) {
  if (!online::RoomGameShown() || seat < 0 || seat >= static_cast<int>(client.status.seats.size())) return false;
  const online::SeatView& view = client.status.seats[seat];
  if (view.presence == rooms::Presence::Away) {
    const int left = static_cast<int>(client.holdEndsAt[seat] - GetTickCount());
    char note[32];
    wsprintf(note, "away %d s", left > 0 ? (left + 999) / 1000 : 0);
    lstrcpyn(text, note, size);
    return true;
  }
  if (view.presence == rooms::Presence::HoldEnded) {
    lstrcpyn(text, "time is up", size);
    return true;
  }
  return false;
}

void AskHostAboutEndedHolds(int seat) {
  if (client.status.role == rooms::ScreenRole::Host && seat < static_cast<int>(client.status.seats.size()) &&
      client.status.seats[seat].presence == rooms::Presence::HoldEnded)
    PostMessage(shellState.mainWindow, WM_ROOMHOLDENDED, static_cast<WPARAM>(seat), 0);
}

// A room this screen can no more be in (closed, its seat gone) leaves the board: the player's
// own game is back, and what went wrong stays for the dialog to tell.
void EndShownRoom() {
  KillTimer(shellState.mainWindow, RoomHoldTimerId);
  SetRemotePlay(nullptr);
  SetSeatNotes(nullptr);
  online::EndRoomGame();
}

// --- The board's side of a room's game ------------------------------------------------------
bool MayMove() {
  const int player = gameState.currentPlayer;
  return client.status.stage == RoomStatus::Stage::InRoom && gameState.phase != GamePhase::Over &&
         player >= 0 && player < MaxPlayers && (client.status.ownSeats & (1u << player)) != 0;
}
void SendPick(int column, int row) {
  if (MayMove()) Send(online::PickRequest(gameState.currentPlayer, column, row));
}
void SendPass() {
  if (MayMove()) Send(online::PassRequest(gameState.currentPlayer));
}
constexpr RemotePlay RoomPlay{MayMove, SendPick, SendPass};

// --- What the server says ---------------------------------------------------------------------
struct Handle : online::ServerMessageHandler {
  void OnHosted(const online::Hosted& m) override {
    client.code = m.code;
    client.watchCode = m.watchCode;
    client.token = m.token;
    client.hasToken = true;
    CopyCode(m.code, client.status.code);
    CopyCode(m.watchCode, client.status.watchCode);
    client.status.role = rooms::ScreenRole::Host;
    KeepToken();
  }
  void OnJoined(const online::Joined& m) override {
    client.token = m.token;
    client.hasToken = true;
    KeepToken();
  }
  void OnRoom(const online::RoomView& m) override {
    client.status.stage = RoomStatus::Stage::InRoom;
    client.status.role = m.role;
    client.status.ownSeats = m.ownSeats;
    client.status.started = m.started;
    client.status.watching = m.watching;
    client.status.seats = m.seats;
    client.status.trouble = "";
    client.byLink = false;  // in: later troubles are the board's and the dialog's
    client.retryMs = FirstRetryMs;
    SetRemotePlay(&RoomPlay);
    SetSeatNotes(SeatNote);
    NoteHolds();
    online::ShowRoom(m, m.ownSeats);
    for (int seat = 0; seat < static_cast<int>(m.seats.size()); ++seat) AskHostAboutEndedHolds(seat);
  }
  void OnTurned(const online::Turned& m) override { online::ShowTurned(m); }
  void OnPassed(const online::Passed& m) override { online::ShowPassed(m); }
  void OnSeat(const online::SeatChanged& m) override {
    if (m.seat < static_cast<int>(client.status.seats.size())) {
      online::SeatView& seat = client.status.seats[m.seat];
      const int pairs = seat.pairs, lapses = seat.lapses;
      seat = m.view;
      seat.pairs = pairs;
      seat.lapses = lapses;
    }
    NoteHolds();
    if (online::RoomGameShown()) online::ShowSeat(m);
    AskHostAboutEndedHolds(m.seat);
  }
  void OnTurn(const online::TurnMoved& m) override { online::ShowTurn(m.currentPlayer); }
  void OnRefused(const online::RefusedRequest& m) override;
  void OnClosed(const online::RoomClosed& m) override {
    client.status.trouble = m.reason == rooms::CloseReason::WatchingOff ? "The host has switched watching off."
                                                                          : "The room has closed.";
    client.hasToken = false;
    ForgetToken();
  }
  void OnTimedOut() override { online::ShowTimedOut(); }
};

// What the player is told when a way in is refused, by RefusalReason (protocol.h); "" where
// the screen's own checks keep the request from being made.
constexpr const char* RefusalTexts[] = {
    "", "", "", "No room has that code.", "Every seat of that room is taken.",
    "The room does not take that name.", "", "", "Not every seat has been taken yet.", "", "", "", "", "",
    "", "That room cannot be watched.", "Too many codes were tried. Wait a minute.",
    "Your seat was given to the computer.", "The room server is full. Try again later.",
    "That room's game has begun.",
};

const char* RefusalText(rooms::RefusalReason reason) {
  const auto i = static_cast<std::size_t>(reason);
  return i < std::size(RefusalTexts) ? RefusalTexts[i] : "";
}

// A refused move is nothing (the board shows only what the room played); a refused way in ends
// the try, and a seat that cannot be had back is forgotten.
void Handle::OnRefused(const online::RefusedRequest& m) {
  const auto kind = static_cast<rooms::ClientKind>(m.kind);
  if (kind == rooms::ClientKind::Pick || kind == rooms::ClientKind::Pass) return;
  client.status.trouble = RefusalText(m.reason);
  if (kind == rooms::ClientKind::Join || kind == rooms::ClientKind::Rejoin ||
      kind == rooms::ClientKind::Watch || kind == rooms::ClientKind::Host) {
    client.status.stage = RoomStatus::Stage::Failed;
    client.hasToken = false;
    if (kind == rooms::ClientKind::Rejoin) ForgetToken();
    if (client.byLink && !client.listener)
      PostMessage(shellState.mainWindow, WM_ROOMREFUSED, static_cast<WPARAM>(m.reason), 0);
    closesocket(client.socket);
    client.socket = INVALID_SOCKET;
    EndShownRoom();
  }
}

void Received() {
  std::uint8_t frame[1024];
  for (;;) {
    const int length = recv(client.socket, reinterpret_cast<char*>(frame), sizeof frame, 0);
    if (length == SOCKET_ERROR) {
      if (WSAGetLastError() == WSAEMSGSIZE) continue;  // nothing the server sends is that long
      return;
    }
    Handle handle;
    if (!online::ReadServerMessage({frame, static_cast<std::size_t>(length)}, handle)) continue;
    Changed(frame[0]);
    if (client.socket == INVALID_SOCKET) return;
  }
}

// Only a screen that has a way back retries; anything else has ended.
void Dropped() {
  if (client.socket != INVALID_SOCKET) closesocket(client.socket);
  client.socket = INVALID_SOCKET;
  const bool wayBack = client.hasToken || (client.watcher && client.status.trouble[0] == '\0');
  if (!wayBack) {
    if (client.status.stage != RoomStatus::Stage::Failed && client.status.trouble[0] == '\0')
      client.status.trouble = "The connection to the room server was lost.";
    client.status.stage = RoomStatus::Stage::Failed;
    EndShownRoom();
    return;
  }
  client.status.stage = RoomStatus::Stage::Reconnecting;
  SetTimer(shellState.mainWindow, RoomRetryTimerId, client.retryMs, nullptr);
  client.retryMs = std::min(client.retryMs * 2, LastRetryMs);
}

}  // namespace

const RoomStatus& CurrentRoom() { return client.status; }

bool InRoom() { return online::RoomGameShown(); }

bool HostRoom(const rooms::HostMessage& host) {
  LeaveRoom();
  client.watcher = false;
  return Connect(online::HostRequest(host), RoomStatus::Stage::Connecting);
}

bool JoinRoom(const rooms::RoomCode& code, const std::string& name) {
  LeaveRoom();
  client.code = code;
  CopyCode(code, client.status.code);
  client.watcher = false;
  // The seat this screen had in that room, when it kept one.
  char keptCode[rooms::CodeLength + 1] = {}, keptSeat[rooms::TokenBytes * 2 + 1] = {};
  GetPrivateProfileString("Room", "Code", "", keptCode, sizeof keptCode, "Bemaze.ini");
  GetPrivateProfileString("Room", "Seat", "", keptSeat, sizeof keptSeat, "Bemaze.ini");
  if (online::ParseRoomCode(keptCode) == online::ParseRoomCode(client.status.code) && ReadToken(keptSeat)) {
    client.hasToken = true;
    return Connect(online::RejoinRequest(code, client.token), RoomStatus::Stage::Connecting);
  }
  return Connect(online::JoinRequest(code, name), RoomStatus::Stage::Connecting);
}

bool WatchRoom(const rooms::RoomCode& code) {
  LeaveRoom();
  client.watchCode = code;
  client.watcher = true;
  return Connect(online::WatchRequest(code), RoomStatus::Stage::Connecting);
}

// The asks are the query's, "&" between them.
bool EnterRoomOfCommandLine(const char* commandLine) {
  for (const char* at = commandLine; at && *at;) {
    const char* next = std::strchr(at, '&');
    const int length = next ? static_cast<int>(next - at) : lstrlen(at);
    char ask[24] = "";
    if (length < static_cast<int>(sizeof ask)) lstrcpyn(ask, at, length + 1);
    const bool room = std::strncmp(ask, "room=", 5) == 0, watch = std::strncmp(ask, "watch=", 6) == 0;
    const std::optional<rooms::RoomCode> code = online::ParseRoomCode(ask + (room ? 5 : watch ? 6 : 0));
    if ((room || watch) && code) {
      const bool asked = watch ? WatchRoom(*code) : JoinRoom(*code, PlayersOwnSettings().playerNames[0]);
      client.byLink = asked;
      return asked;
    }
    at = next ? next + 1 : nullptr;
  }
  return false;
}

void StartRoomGame() { Send(online::StartRequest()); }

void SettleHold(int seat, rooms::HoldChoice choice) { Send(online::SettleHoldRequest(seat, choice)); }

void SetRoomWatching(bool on) { Send(online::SetWatchingRequest(on)); }

void LeaveRoom() {
  KillTimer(shellState.mainWindow, RoomRetryTimerId);
  if (client.socket != INVALID_SOCKET) closesocket(client.socket);
  const HWND listener = client.listener;
  client = Client{};
  client.listener = listener;
  EndShownRoom();
}

void SetRoomListener(HWND window) { client.listener = window; }

void ForgetRoom() {
  client = Client{};
  SetRemotePlay(nullptr);
  SetSeatNotes(nullptr);
  online::ForgetRoomGame();
}

void RoomSocketNotice(WPARAM wParam, LPARAM lParam) {
  if (wParam != client.socket || client.socket == INVALID_SOCKET) return;  // one closed since
  switch (WSAGETSELECTEVENT(lParam)) {
    case FD_CONNECT:
      if (WSAGETSELECTERROR(lParam) != 0) {
        Dropped();
        break;
      }
      client.status.stage =
          client.status.stage == RoomStatus::Stage::Reconnecting ? RoomStatus::Stage::Reconnecting : RoomStatus::Stage::Waiting;
      Send(client.request);
      break;
    case FD_READ: Received(); break;
    case FD_CLOSE: Dropped(); break;
    default: break;
  }
  Changed(0);
}

// Back in with the seat's token, or the watch code.
void RoomRetryTick() {
  KillTimer(shellState.mainWindow, RoomRetryTimerId);
  if (client.status.stage != RoomStatus::Stage::Reconnecting) return;
  online::Bytes request = client.hasToken ? online::RejoinRequest(client.code, client.token)
                                          : online::WatchRequest(client.watchCode);
  if (!Connect(std::move(request), RoomStatus::Stage::Reconnecting)) {
    client.status.stage = RoomStatus::Stage::Reconnecting;
    Dropped();
  }
}

void RoomHoldTick() {
  if (!AnyAway()) {
    KillTimer(shellState.mainWindow, RoomHoldTimerId);
    return;
  }
  RepaintSeatNames();
}

void AskAboutEndedHold(int seat) {
  if (seat < 0 || seat >= static_cast<int>(client.status.seats.size()) ||
      client.status.seats[seat].presence != rooms::Presence::HoldEnded)
    return;  // settled meanwhile
  char question[96];
  wsprintf(question, "%s has been away for two minutes. Shall the computer take the seat?",
           client.status.seats[seat].name);
  const int answer = MessageBox(shellState.mainWindow, question, "Play Online", MB_YESNO | MB_ICONQUESTION);
  SettleHold(seat, answer == IDYES ? rooms::HoldChoice::ComputerTakesSeat : rooms::HoldChoice::PassOver);
}

void TellRefusedLink(WPARAM reason) {
  const char* text = RefusalText(static_cast<rooms::RefusalReason>(reason));
  if (text[0] != '\0') MessageBox(shellState.mainWindow, text, "Play Online", MB_OK | MB_ICONEXCLAMATION);
}

const GameSettings& PlayersOwnSettings() { return online::OwnSettings(); }

const ComputerSettings& PlayersOwnComputerSettings() { return online::OwnComputerSettings(); }
