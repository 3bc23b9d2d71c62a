#pragma once
// Bulletins generated in today's layout for the benchmarks: twelve of Zelvo's classic
// currencies and ten further ones with every field, values that change from day to day.

#include <filesystem>
#include <string>
#include <vector>

namespace zelvo::bench {

std::string generatedBulletin(int year, int month, int day, int serial);

// Every working day of 2025 in the bulletin cache of `workdir`; the days as "YYYY-MM-DD".
std::vector<std::string> cacheAYear(const std::filesystem::path& workdir);

}  // namespace zelvo::bench
