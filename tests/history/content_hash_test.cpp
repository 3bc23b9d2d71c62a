/*
 * Pins contentHash to fixed 64-bit results, then checks that flipping a bit, adding a byte or
 * starting from another value gives a different one.
 */
#include "history/content_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvo::history {
namespace {

TEST(ContentHash, GivesTheXxh64ValuesOfItsAlgorithm) {
  EXPECT_EQ(contentHash(""), 0xEF46DB3751D8E999u);
  EXPECT_EQ(contentHash("abc"), 0x44BC2CF5AD770999u);
  // 39 bytes: one 32-byte round, then the 4-byte and 1-byte tails.
  EXPECT_EQ(contentHash("Nobody inspects the spammish repetition"), 0xFBCEA83C8A378BF1u);
}

TEST(ContentHash, EveryByteOfEveryLengthCounts) {
  // The lengths lie on both sides of 8 and 32 bytes, where XXH64 switches between its tail steps
  // and full rounds.
  for (std::size_t length : {1u, 7u, 8u, 31u, 32u, 33u, 100u, 5000u}) {
    std::string bytes(length, 'x');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>('0' + i % 10);
    const std::uint64_t whole = contentHash(bytes);
    // For length 1 the three positions are all 0.
    for (std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
      std::string changed = bytes;
      changed[at] = static_cast<char>(changed[at] ^ 1);
      EXPECT_NE(contentHash(changed), whole) << length << " bytes, byte " << at;
    }
    EXPECT_NE(contentHash(bytes + '\0'), whole) << length;
    EXPECT_NE(contentHash(bytes, 1), whole) << "another start value, another checksum";
  }
}

}  // namespace
}  // namespace zelvo::history
