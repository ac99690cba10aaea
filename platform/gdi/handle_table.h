// Handle values for GDI objects, contexts and icons. A value is not given out again until the
// 16-bit range has gone round, so a stale handle keeps failing instead of reaching whatever was
// created after it.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace win::gdi {

template <class T>
class HandleTable {
 public:
  // Values at or above `firstStock` are left to the owner's stock objects.
  explicit HandleTable(std::uint16_t firstStock = 0xFF00) : limit_(firstStock) {}

  // 0 when every value is taken.
  std::uint16_t Add(T item) {
    for (int tries = limit_ - kFirst; tries > 0; --tries) {
      std::uint16_t value = next_;
      next_ = next_ + 1 >= limit_ ? kFirst : static_cast<std::uint16_t>(next_ + 1);
      if (!items_.contains(value)) {
        items_.emplace(value, std::move(item));
        return value;
      }
    }
    return 0;
  }
  // Pointers stay valid until the item is removed.
  T* Find(std::uint16_t value) {
    auto it = items_.find(value);
    return it == items_.end() ? nullptr : &it->second;
  }
  bool Remove(std::uint16_t value) { return items_.erase(value) != 0; }
  int Count() const { return static_cast<int>(items_.size()); }
  template <class Fn>
  void ForEach(Fn fn) {
    for (auto& [value, item] : items_) fn(value, item);
  }
  void Clear() { items_.clear(); }

 private:
  static constexpr std::uint16_t kFirst = 0x0010;
  std::uint16_t limit_;
  std::uint16_t next_ = kFirst;
  std::unordered_map<std::uint16_t, T> items_;
};

}  // namespace win::gdi
