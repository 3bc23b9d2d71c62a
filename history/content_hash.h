#pragma once
// A 64-bit checksum of a file's bytes, computed by the XXH64 algorithm (a start value of 0 gives
// XXH64's own values): it reads 32 bytes a round in four independent lanes, so ten
// years of cached bulletins (13 MB) take about a millisecond. It finds changed bytes,
// not deliberate collisions: the digest keeps no secret, and whoever can write the
// cache can replace the bulletins themselves.

#include <cstdint>
#include <string_view>

namespace zelvo::history {

std::uint64_t contentHash(std::string_view bytes, std::uint64_t start = 0);

}  // namespace zelvo::history
