// topla, cikar, carp and bolm on random operands beside the same work done with GMP (text
// in, text out) and the literal column-by-column reference. Before timing, every
// benchmark checks that the implementations give the same texts on its operands.
//   decimal_bench [Google Benchmark flags]   prints the usual table, then the ratios.

#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/decimal/gmp_peer.h"
#include "bench/decimal/literal_decimal.h"
#include "bench/decimal/ratio_reporter.h"
#include "decimal/decimal.h"

namespace {

using zelvo::decimal::bench::GmpPeer;

struct Pair {
  std::string_view a, b;
};

// How the operands of one benchmark are shaped, from its digit count n.
enum class Shape {
  kSame,      // both operands n digits
  kHalf,      // n digits by about n / 2 digits: the longest quotient
  kRate,      // n digits by a 7-digit rate, as every currency conversion
};

// Operands cycle through this many distinct pairs, more than a branch predictor can
// learn: with a handful of pairs it remembers every carry and hides a branchy loop.
constexpr std::size_t kPairs = 512;

// The calculator's longest number; longer operands test the library on its own.
constexpr long kLongDigits = 999;

// The operands of one benchmark: kPairs pairs of windows into two long random digit
// texts, each window starting at a digit other than "0". Windows that share memory
// keep the 300,000-digit sizes at a few hundred kilobytes instead of 300 MB.
class Operands {
 public:
  Operands(long n, Shape shape) {
    std::mt19937_64 rng(0x5EED0000u + static_cast<unsigned>(n) * 4 + static_cast<unsigned>(shape));
    const std::size_t na = static_cast<std::size_t>(n);
    const std::size_t nb = shape == Shape::kSame ? na : shape == Shape::kHalf ? (na + 1) / 2 : 7;
    // Nine windows in ten start at a non-zero digit, so 2 kPairs starts are plenty.
    a_pool_ = random_digits(rng, na + 2 * kPairs);
    b_pool_ = random_digits(rng, nb + 2 * kPairs);
    const std::vector<std::size_t> a_starts = starts(a_pool_), b_starts = starts(b_pool_);
    for (std::size_t i = 0; i < kPairs; ++i) {
      pairs_.push_back({std::string_view(a_pool_).substr(a_starts[i], na),
                        std::string_view(b_pool_).substr(b_starts[i], nb)});
    }
  }
  const std::vector<Pair>& pairs() const { return pairs_; }

 private:
  static std::string random_digits(std::mt19937_64& rng, std::size_t n) {
    std::string s(n, '0');
    for (char& c : s) c = static_cast<char>('0' + rng() % 10);
    return s;
  }
  // The first kPairs positions of the pool's first 2 kPairs that hold a non-zero digit.
  static std::vector<std::size_t> starts(const std::string& pool) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; at.size() < kPairs; ++i) {
      if (i == 2 * kPairs) throw std::runtime_error("too few non-zero digits in the pool");
      if (pool[i] != '0') at.push_back(i);
    }
    return at;
  }

  std::string a_pool_, b_pool_;
  std::vector<Pair> pairs_;
};

enum class Work { kTopla, kCikar, kCarp, kBolm };
enum class Impl { kZelvo, kGmp, kLiteral };

std::string run(Work work, Impl impl, GmpPeer& gmp, const Pair& p) {
  namespace dec = zelvo::decimal;
  namespace lit = zelvo::decimal::literal;
  switch (work) {
    case Work::kTopla:
      return impl == Impl::kZelvo ? dec::topla(p.a, p.b) : impl == Impl::kGmp ? gmp.topla(p.a, p.b) : lit::topla(p.a, p.b);
    case Work::kCikar:
      return impl == Impl::kZelvo ? dec::cikar(p.a, p.b) : impl == Impl::kGmp ? gmp.cikar(p.a, p.b) : lit::cikar(p.a, p.b);
    case Work::kCarp:
      return impl == Impl::kZelvo ? dec::carp(p.a, p.b) : impl == Impl::kGmp ? gmp.carp(p.a, p.b) : lit::carp(p.a, p.b);
    case Work::kBolm:
      return impl == Impl::kZelvo ? dec::bolm(p.a, p.b) : impl == Impl::kGmp ? gmp.bolm(p.a, p.b) : lit::bolm(p.a, p.b);
  }
  return {};
}

void measure(benchmark::State& state, Work work, Shape shape, Impl impl) {
  const Operands operands(state.range(0), shape);
  const std::vector<Pair>& pairs = operands.pairs();
  GmpPeer gmp;
  // The literal reference is checked on one pair only, it is that slow; long operands
  // on a few pairs (the property test is the real guard of the results).
  const std::size_t checked = impl == Impl::kLiteral ? 1 : state.range(0) > kLongDigits ? 4 : pairs.size();
  for (std::size_t i = 0; i < checked; ++i) {
    const Pair& p = pairs[i];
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
// is in the same state for a routine and its peers. The literal reference runs up to
// the calculator's 999 digits only: beyond, one call takes seconds.
void register_work(const char* name, Work work, Shape shape) {
  const std::pair<const char*, Impl> impls[] = {{"zelvo", Impl::kZelvo}, {"gmp", Impl::kGmp}, {"literal", Impl::kLiteral}};
  for (long n : {20L, 100L, 500L, 999L, 10'000L, 100'000L, 300'000L}) {
    for (const auto& [impl_name, impl] : impls) {
      if (impl == Impl::kLiteral && n > kLongDigits) continue;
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
  register_work("topla", Work::kTopla, Shape::kSame);
  register_work("cikar", Work::kCikar, Shape::kSame);
  register_work("carp", Work::kCarp, Shape::kSame);
  register_work("bolm_same_length", Work::kBolm, Shape::kSame);
  register_work("bolm_half_length", Work::kBolm, Shape::kHalf);
  register_work("bolm_by_rate", Work::kBolm, Shape::kRate);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zelvo::decimal::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
