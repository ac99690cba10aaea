/*
 * Turns one frame into a typed message: the first byte picks the kind, and a Reader takes the
 * fields from the rest in wire order. Reading does not stop at an error; the Reader remembers it,
 * and DecodeClientMessage discards the half-filled message at the end. Fields can therefore be
 * read without a check after each one.
 */
#include "server/decode.h"

#include <algorithm>

namespace rooms {
namespace {

// Takes bytes off the front of a frame; any read past its end marks it malformed.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t Byte() {
    if (at_ >= bytes_.size()) {
      ok_ = false;
      return 0;
    }
    return bytes_[at_++];
  }
  template <typename Array>
  void Fill(Array& out) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<typename Array::value_type>(Byte());
  }
  std::string Text() {
    const std::size_t length = Byte();
    // Compares with the bytes left; at_ never passes the size, so the subtraction cannot wrap.
    if (!ok_ || bytes_.size() - at_ < length) {
      ok_ = false;
      return {};
    }
    std::string text(bytes_.begin() + at_, bytes_.begin() + at_ + length);
    at_ += length;
    return text;
  }
  bool Flag() {
    const std::uint8_t value = Byte();
    if (value > 1) ok_ = false;
    return value == 1;
  }
  std::uint8_t Enum(std::uint8_t last) {
    const std::uint8_t value = Byte();
    // An out-of-range value is still returned, so a caller's cast may hold no named enumerator
    // until the frame is rejected.
    if (value > last) ok_ = false;
    return value;
  }
  bool Ok() const { return ok_; }
  // Everything read, and nothing left over.
  bool Whole() const { return ok_ && at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

std::optional<ClientMessage> Read(ClientKind kind, Reader& in) {
  switch (kind) {
    case ClientKind::Host: {
      HostMessage m{};
      m.boardSize = in.Byte();
      m.memory = in.Byte();
      m.watching = in.Flag();
      const int seats = in.Byte();
      // The count comes from the client: without the Ok() test, a short frame claiming 255 seats
      // would append 255 entries.
      for (int i = 0; i < seats && in.Ok(); ++i) {
        // Read in its own statement because the kind byte precedes the name.
        const auto seatKind = static_cast<SeatKind>(in.Enum(static_cast<std::uint8_t>(SeatKind::Computer)));
        m.seats.push_back({seatKind, in.Text()});
      }
      return m;
    }
    case ClientKind::Join: {
      JoinMessage m{};
      in.Fill(m.code);
      m.name = in.Text();
      return m;
    }
    case ClientKind::Rejoin: {
      RejoinMessage m{};
      in.Fill(m.code);
      in.Fill(m.token);
      return m;
    }
    case ClientKind::Watch: {
      WatchMessage m{};
      in.Fill(m.code);
      return m;
    }
    case ClientKind::Start: return StartMessage{};
    case ClientKind::Pick: {
      PickMessage m{};
      m.seat = in.Byte();
      m.column = in.Byte();
      m.row = in.Byte();
      return m;
    }
    case ClientKind::Pass: return PassMessage{in.Byte()};
    case ClientKind::SettleHold: {
      SettleHoldMessage m{};
      m.seat = in.Byte();
      m.choice = static_cast<HoldChoice>(in.Enum(static_cast<std::uint8_t>(HoldChoice::PassOver)));
      return m;
    }
    case ClientKind::SetWatching: return SetWatchingMessage{in.Flag()};
  }
  // Reached when the kind byte matches no case, since the cast from a raw byte does not check it.
  return std::nullopt;
}

}  // namespace

std::optional<ClientMessage> DecodeClientMessage(std::span<const std::uint8_t> frame) {
  // The empty test must come first: both frame[0] and subspan(1) need at least one byte.
  if (frame.empty() || frame.size() > MaxClientMessageBytes) return std::nullopt;
  Reader in(frame.subspan(1));
  std::optional<ClientMessage> message = Read(static_cast<ClientKind>(frame[0]), in);
  // Whole() also rejects surplus bytes, such as a Start frame of two bytes.
  if (!message || !in.Whole()) return std::nullopt;
  return message;
}

}  // namespace rooms
