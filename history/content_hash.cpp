/*
 * Computes a 64-bit checksum in one pass over the bytes, with unsigned arithmetic that wraps by
 * design. Input of 32 bytes or more goes through four lanes that are then merged into one value;
 * shorter input skips them. The remaining bytes are mixed in by ever smaller pieces, and a last
 * scramble spreads them over the whole result. Stored checksums match only while the constants,
 * rotations and order stay as they are.
 */
#include "history/content_hash.h"

#include <bit>
#include <cstring>

namespace zelvo::history {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87u;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9u;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63u;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5u;

// Copies the bytes because the address may not be aligned for Word, and swaps them on big-endian
// machines so that the same file gives the same checksum everywhere.
template <typename Word>
Word littleEndian(const char* at) {
  Word value;
  std::memcpy(&value, at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) {
    Word swapped = 0;
    for (std::size_t i = 0; i < sizeof value; ++i) swapped = (swapped << 8) | ((value >> (8 * i)) & 0xFF);
    value = swapped;
  }
  return value;
}

std::uint64_t round(std::uint64_t lane, std::uint64_t input) {
  return std::rotl(lane + input * kPrime2, 31) * kPrime1;
}

std::uint64_t mergeLane(std::uint64_t hash, std::uint64_t lane) {
  return (hash ^ round(0, lane)) * kPrime1 + kPrime4;
}

}  // namespace

std::uint64_t contentHash(std::string_view bytes, std::uint64_t start) {
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  std::uint64_t hash;
  if (bytes.size() >= 32) {
    std::uint64_t lanes[4] = {start + kPrime1 + kPrime2, start + kPrime2, start, start - kPrime1};
    for (; end - at >= 32; at += 32)
      for (int i = 0; i < 4; ++i) lanes[i] = round(lanes[i], littleEndian<std::uint64_t>(at + 8 * i));
    hash = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) +
           std::rotl(lanes[3], 18);
    for (std::uint64_t lane : lanes) hash = mergeLane(hash, lane);
  } else {
    hash = start + kPrime5;
  }
  // The leftovers go by 8, then 4, then single bytes: of 45 bytes, 32 go through the lanes and 13
  // remain, taken as 8 + 4 + 1.
  hash += static_cast<std::uint64_t>(bytes.size());
  for (; end - at >= 8; at += 8)
    hash = std::rotl(hash ^ round(0, littleEndian<std::uint64_t>(at)), 27) * kPrime1 + kPrime4;
  if (end - at >= 4) {
    hash = std::rotl(hash ^ (littleEndian<std::uint32_t>(at) * kPrime1), 23) * kPrime2 + kPrime3;
    at += 4;
  }
  // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended where char is
  // signed.
  for (; at < end; ++at)
    hash = std::rotl(hash ^ (static_cast<unsigned char>(*at) * kPrime5), 11) * kPrime1;
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  hash ^= hash >> 32;
  return hash;
}

}  // namespace zelvo::history
