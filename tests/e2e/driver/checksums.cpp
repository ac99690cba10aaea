/*
 * Computes CRC-32 a byte at a time from a 256-entry table, and Adler-32 from two running sums.
 */
#include "e2e/driver/checksums.h"

#include <array>

namespace e2e {
namespace {

constexpr std::uint32_t CrcPolynomial = 0xEDB88320u;  // reflected 0x04C11DB7
constexpr std::uint32_t AdlerModulus = 65521;

std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < table.size(); ++i) {
    std::uint32_t value = i;
    for (int bit = 0; bit < 8; ++bit) value = (value >> 1) ^ ((value & 1) ? CrcPolynomial : 0);
    table[i] = value;
  }
  return table;
}

}  // namespace

// The inversion on entry undoes the one on exit, so an earlier result passed as crc carries on the
// same run, and a count of zero returns crc unchanged.
std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t count, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  std::uint32_t value = crc ^ 0xFFFFFFFFu;
  for (std::size_t i = 0; i < count; ++i) value = table[(value ^ bytes[i]) & 0xFF] ^ (value >> 8);
  return value ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::uint8_t* bytes, std::size_t count) {
  std::uint32_t sum = 1, sumOfSums = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of the
    // result.
    sum = (sum + bytes[i]) % AdlerModulus;
    sumOfSums = (sumOfSums + sum) % AdlerModulus;
  }
  return (sumOfSums << 16) | sum;
}

}  // namespace e2e
