/*
 * Collects CPU times while the benchmarks run and prints them as one Markdown table at the end.
 * ReportRuns passes each batch to the console reporter, then files the usable runs in times_;
 * Finalize reads that map, so it must come after the last batch.
 */
#include "bench/decimal/ratio_reporter.h"

#include <cstdio>

namespace zelvo::decimal::bench {
namespace {

double to_nanoseconds(double t, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kSecond: return t * 1e9;
    case benchmark::kMillisecond: return t * 1e6;
    case benchmark::kMicrosecond: return t * 1e3;
    default: return t;
  }
}

// Picks the unit by size: 1,500,000 ns gives "1.5 ms", 2,500 gives "2.50 us".
std::string figure(double ns) {
  char buf[32];
  if (ns >= 1e6) std::snprintf(buf, sizeof buf, "%.1f ms", ns / 1e6);
  else if (ns >= 1e3) std::snprintf(buf, sizeof buf, "%.2f us", ns / 1e3);
  else std::snprintf(buf, sizeof buf, "%.0f ns", ns);
  return buf;
}

std::string ratio(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, x >= 10 ? "%.0f" : "%.2f", x);
  return buf;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // A single run stands for itself; of repeated runs only the median counts.
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    // With repetitions the median arrives as an aggregate run, so single repetitions are dropped.
    if (run.run_type == Run::RT_Iteration && run.repetitions > 1) continue;
    const std::string& name = run.run_name.function_name;
    // Splits at the last slash, so the work part may itself contain slashes.
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) continue;
    // The arguments must start with a number, or std::stol throws.
    const long digits = std::stol(run.run_name.args);
    times_[{name.substr(0, slash), digits}][name.substr(slash + 1)] =
        to_nanoseconds(run.GetAdjustedCPUTime(), run.time_unit);
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::FILE* out = stdout;
  std::fprintf(out, "\n| work | digits | zelvo | GMP (text in/out) | zelvo / GMP | literal | literal / GMP |\n");
  std::fprintf(out, "|---|---:|---:|---:|---:|---:|---:|\n");
  for (const auto& [key, impl] : times_) {
    // -1 marks an implementation that has no time; its cells become "-".
    const auto get = [&impl](const char* name) {
      const auto it = impl.find(name);
      return it == impl.end() ? -1.0 : it->second;
    };
    const double ours = get("zelvo"), gmp = get("gmp"), literal = get("literal");
    // The gmp <= 0 test covers both a missing time and division by zero.
    std::fprintf(out, "| %s | %ld | %s | %s | %s | %s | %s |\n", key.first.c_str(), key.second,
                 ours < 0 ? "-" : figure(ours).c_str(), gmp < 0 ? "-" : figure(gmp).c_str(),
                 ours < 0 || gmp <= 0 ? "-" : ratio(ours / gmp).c_str(),
                 literal < 0 ? "-" : figure(literal).c_str(),
                 literal < 0 || gmp <= 0 ? "-" : ratio(literal / gmp).c_str());
  }
  std::fflush(out);
}

}  // namespace zelvo::decimal::bench
