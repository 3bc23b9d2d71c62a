// topla, carp and bolm on random operands beside the same work done with GMP (text
// in, text out) and the literal column-by-column reference. Before timing, every
// benchmark checks that the implementations give the same texts on its operands.
//   decimal_bench [Google Benchmark flags]   prints the usual table, then the ratios.

#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/decimal/gmp_peer.h"
#include "bench/decimal/literal_decimal.h"
#include "bench/decimal/ratio_reporter.h"
#include "decimal/decimal.h"

namespace {

using zelvo::decimal::bench::GmpPeer;

struct Pair {
  std::string a, b;
};

// A random number of exactly n digits, no leading zero.
std::string random_digits(std::mt19937_64& rng, long n) {
  std::string s(static_cast<std::size_t>(n), '0');
  for (char& c : s) c = static_cast<char>('0' + rng() % 10);
  s[0] = static_cast<char>('1' + rng() % 9);
  return s;
}

// How the operands of one benchmark are shaped, from its digit count n.
enum class Shape {
  kSame,      // both operands n digits
  kHalf,      // n digits by about n / 2 digits: the longest quotient
  kRate,      // n digits by a 7-digit rate, as every currency conversion
};

constexpr int kPairs = 16;  // operands cycle through this many pairs

std::vector<Pair> make_pairs(long n, Shape shape) {
  std::mt19937_64 rng(0x5EED0000u + static_cast<unsigned>(n) * 4 + static_cast<unsigned>(shape));
  std::vector<Pair> pairs;
  for (int i = 0; i < kPairs; ++i) {
    const long nb = shape == Shape::kSame ? n : shape == Shape::kHalf ? (n + 1) / 2 : 7;
    pairs.push_back({random_digits(rng, n), random_digits(rng, nb)});
  }
  return pairs;
}

enum class Work { kTopla, kCarp, kBolm };
enum class Impl { kZelvo, kGmp, kLiteral };

std::string run(Work work, Impl impl, GmpPeer& gmp, const Pair& p) {
  namespace dec = zelvo::decimal;
  namespace lit = zelvo::decimal::literal;
  switch (work) {
    case Work::kTopla:
      return impl == Impl::kZelvo ? dec::topla(p.a, p.b) : impl == Impl::kGmp ? gmp.topla(p.a, p.b) : lit::topla(p.a, p.b);
    case Work::kCarp:
      return impl == Impl::kZelvo ? dec::carp(p.a, p.b) : impl == Impl::kGmp ? gmp.carp(p.a, p.b) : lit::carp(p.a, p.b);
    case Work::kBolm:
      return impl == Impl::kZelvo ? dec::bolm(p.a, p.b) : impl == Impl::kGmp ? gmp.bolm(p.a, p.b) : lit::bolm(p.a, p.b);
  }
  return {};
}

void measure(benchmark::State& state, Work work, Shape shape, Impl impl) {
  const std::vector<Pair> pairs = make_pairs(state.range(0), shape);
  GmpPeer gmp;
  // The literal reference is checked on one pair only: it is that slow.
  for (int i = 0; i < (impl == Impl::kLiteral ? 1 : kPairs); ++i) {
    const Pair& p = pairs[static_cast<std::size_t>(i)];
    const std::string expected = run(work, Impl::kGmp, gmp, p);
    if (run(work, Impl::kZelvo, gmp, p) != expected || run(work, impl, gmp, p) != expected) {
      state.SkipWithError("the implementations give different texts");
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(run(work, impl, gmp, pairs[i]));
    i = (i + 1) % pairs.size();
  }
}

// Size by size, the three implementations one after the other, so that the machine
// is in the same state for a routine and its peers.
void register_work(const char* name, Work work, Shape shape, std::vector<long> sizes) {
  const std::pair<const char*, Impl> impls[] = {{"zelvo", Impl::kZelvo}, {"gmp", Impl::kGmp}, {"literal", Impl::kLiteral}};
  for (long n : sizes) {
    for (const auto& [impl_name, impl] : impls) {
      auto* b = benchmark::RegisterBenchmark((std::string(name) + "/" + impl_name).c_str(),
                                             [work, shape, impl](benchmark::State& s) { measure(s, work, shape, impl); });
      b->Arg(n);
      if (impl == Impl::kLiteral) {
        b->Unit(benchmark::kMicrosecond)->MinTime(0.05);  // milliseconds per call: one short run
      } else {
        b->Unit(benchmark::kNanosecond)->MinTime(0.1)->Repetitions(5)->ReportAggregatesOnly(true);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  register_work("topla", Work::kTopla, Shape::kSame, {20, 100, 500, 999});
  register_work("carp", Work::kCarp, Shape::kSame, {20, 100, 499});
  register_work("bolm_same_length", Work::kBolm, Shape::kSame, {20, 100, 500, 999});
  register_work("bolm_half_length", Work::kBolm, Shape::kHalf, {20, 100, 500, 999});
  register_work("bolm_by_rate", Work::kBolm, Shape::kRate, {20, 100, 500, 999});
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zelvo::decimal::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
