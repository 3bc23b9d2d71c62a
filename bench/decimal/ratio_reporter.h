#pragma once
// Console output of Google Benchmark, followed by one table that sets each of our
// routines beside its GMP peer and the literal reference. Benchmarks are named
// "<work>/<implementation>/<digits>" with the implementations "zelvo", "gmp" and
// "literal"; with repetitions the medians are compared.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

namespace zelvo::decimal::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // (work, digits) -> implementation -> nanoseconds per call
  std::map<std::pair<std::string, long>, std::map<std::string, double>> times_;
};

}  // namespace zelvo::decimal::bench
