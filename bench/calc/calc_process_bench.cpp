// Whole-process cost of `zelvo calc` on a file, beside a small C++ program on GMP doing
// the same arithmetic (gmp_calc_peer), `bc -l` and Python's decimal module: each
// program reads a file of 10,000 lines as standard input and writes to /dev/null, as
// a user runs it. Each line has the shape A*R/S repeated four times, joined with "+"
// and "-" (A with two decimals, R and S seven-digit numbers), evaluated strictly from
// left to right with every running value positive; the peers get the same
// calculation (bc and Python in parenthesised form), division truncated to 17
// fraction digits. Before timing, all of them must agree on every value.
//
// The time of one iteration is the child's CPU time (user + system, from wait4); with
// --benchmark_repetitions and --benchmark_enable_random_interleaving=true the programs
// take turns, so that other work on the machine slows every side of a ratio alike. The
// end of the output sets each peer beside zelvo, and the start-up for one text
// (`zelvo calc 1USD=`) beside bc's on "1+1".
//
// Start-up with a day's rates: `zelvo calc --date D --offline TEXT` on a cache of a
// year of generated bulletins (every working day of 2025, in today's layout with ten
// further currencies), each run another day and another text, beside `zelvo calc TEXT`
// with the same texts; the ratio of the two is printed at the end.
//   calc_process_bench [--zelvo=PATH] [--before=PATH] [--lines=N] [Google Benchmark flags]
// PATH defaults to app/zelvo in the build folder this program was built in; --before
// adds another zelvo (an earlier build, say) as one more peer.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/generated_bulletins.h"
#include "bench/support/whole_process.h"

namespace {

namespace fs = std::filesystem;
using zelvo::bench::cacheAYear;
using zelvo::bench::median;
using zelvo::bench::Program;
using zelvo::bench::runOnce;

constexpr char kPythonPeer[] = R"py(
import sys
from decimal import ROUND_DOWN, Context, Decimal
ctx = Context(prec=200, rounding=ROUND_DOWN)
step = Decimal(1).scaleb(-17)
def evaluate(text):
    acc, op, number = None, None, ""
    for ch in text + ")":
        if ch.isdigit() or ch == ".":
            number += ch
            continue
        if number:
            value, number = Decimal(number), ""
            if acc is None: acc = value
            elif op == "+": acc = ctx.add(acc, value)
            elif op == "-": acc = ctx.subtract(acc, value)
            elif op == "*": acc = ctx.multiply(acc, value)
            else: acc = ctx.divide(acc, value).quantize(step, rounding=ROUND_DOWN)
        if ch in "+-*/": op = ch
    return acc
out = sys.stdout
for line in sys.stdin:
    out.write(str(evaluate(line.strip())) + "\n")
)py";

__extension__ typedef __int128 Scaled;

struct Term {
  std::string amount, rate, divisor;
};
struct Line {
  std::vector<Term> terms;
  std::vector<char> ops;  // between the terms
};

// Lines whose running value stays positive, checked with exact integers scaled by
// 10^17 (the truncation of each quotient included).
std::vector<Line> makeLines(std::size_t count) {
  std::mt19937_64 rng(1254);
  const auto pick = [&](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); };
  std::vector<Line> lines;
  while (lines.size() < count) {
    Line line;
    for (int i = 0; i < 4; ++i) {
      char amount[16];
      std::snprintf(amount, sizeof amount, "%ld.%02ld", pick(1, 99), pick(0, 99));
      line.terms.push_back({amount, std::to_string(pick(5'000'000, 9'999'999)), std::to_string(pick(1'000'000, 4'999'999))});
    }
    for (int i = 0; i < 3; ++i) line.ops.push_back(pick(0, 1) ? '+' : '-');
    Scaled value = 0;  // scaled by 10^17
    bool positive = true;
    for (std::size_t i = 0; i < line.terms.size(); ++i) {
      const Term& t = line.terms[i];
      const long cents = std::stol(t.amount.substr(0, t.amount.size() - 3)) * 100 + std::stol(t.amount.substr(t.amount.size() - 2));
      const Scaled amount = static_cast<Scaled>(cents) * 1'000'000'000'000'000;  // 10^15
      value = i == 0 ? amount : line.ops[i - 1] == '+' ? value + amount : value - amount;
      positive = positive && value > 0;
      value = value * std::stol(t.rate) / std::stol(t.divisor);
    }
    if (positive) lines.push_back(line);
  }
  return lines;
}

std::string zelvoForm(const Line& line) {
  std::string text;
  for (std::size_t i = 0; i < line.terms.size(); ++i) {
    if (i > 0) text += line.ops[i - 1];
    const Term& t = line.terms[i];
    text += t.amount + "TRL*" + t.rate + "TRL/" + t.divisor + "TRL";
  }
  return text + "=";
}

std::string parenthesisedForm(const Line& line) {
  std::string text;
  for (std::size_t i = 0; i < line.terms.size(); ++i) {
    const Term& t = line.terms[i];
    std::string step = "((";
    if (i == 0) {
      step.append(t.amount);
    } else {
      step.append("(").append(text).append(1, line.ops[i - 1]).append(t.amount).append(")");
    }
    step.append("*").append(t.rate).append(")/").append(t.divisor).append(")");
    text = std::move(step);
  }
  return text;
}

// A printed value without separators, currency code or trailing fraction zeros.
std::string canonical(std::string value) {
  std::erase(value, ',');
  if (const auto code = value.find("TRL"); code != std::string::npos) value.erase(code);
  if (value.find('.') != std::string::npos) {
    while (value.back() == '0') value.pop_back();
    if (value.back() == '.') value.pop_back();
  }
  if (value.empty() || value[0] == '.') return "0" + value;
  return value;
}

std::vector<std::string> readLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t g_lines = 10'000;
std::map<std::string, std::vector<double>> g_seconds;  // program -> CPU seconds per run

void runProgram(benchmark::State& state, const Program& p) {
  double total = 0;
  for (auto _ : state) {
    const double seconds = runOnce(p, "/dev/null");
    if (seconds < 0) {
      state.SkipWithError((p.name + " did not run").c_str());
      return;
    }
    state.SetIterationTime(seconds);
    g_seconds[p.name].push_back(seconds);
    total += seconds;
  }
  state.counters["us_per_line"] =
      benchmark::Counter(total * 1e6 / static_cast<double>(g_lines), benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  fs::path zelvo = zelvo::bench::buildFolder() / "app" / "zelvo";
  fs::path before;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("--zelvo=")) zelvo = arg.substr(8);
    else if (arg.starts_with("--before=")) before = arg.substr(9);
    else if (arg.starts_with("--lines=")) g_lines = std::stoul(arg.substr(8));
    else {
      std::cerr << "unknown argument: " << arg << "\n";
      return 2;
    }
  }
  const fs::path peer = fs::canonical("/proc/self/exe").parent_path() / "gmp_calc_peer";

  char pattern[] = "/tmp/zelvo-calc-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path dir = pattern;
  const std::vector<Line> lines = makeLines(g_lines);
  std::ostringstream zelvoText, peerText;
  for (const Line& line : lines) {
    zelvoText << zelvoForm(line) << "\n";
    peerText << parenthesisedForm(line) << "\n";
  }
  std::ofstream(dir / "zelvo.txt") << zelvoText.str();
  std::ofstream(dir / "peer.txt") << peerText.str();
  std::ofstream(dir / "bc.txt") << "scale=17\n" << peerText.str();
  std::ofstream(dir / "python.py") << kPythonPeer;

  setenv("BC_LINE_LENGTH", "0", 1);
  std::vector<Program> programs = {
      {"zelvo calc", {zelvo.string(), "calc", "--workdir", dir.string()}, dir / "zelvo.txt"},
      {"GMP program", {peer.string()}, dir / "zelvo.txt"},
      {"bc -l", {"bc", "-l"}, dir / "bc.txt"},
      {"Python decimal", {"python3", (dir / "python.py").string()}, dir / "peer.txt"},
  };
  if (!before.empty())
    programs.push_back({"zelvo before", {before.string(), "calc", "--workdir", dir.string()}, dir / "zelvo.txt"});
  // zelvo writes its rate files on the first start; that start is not timed.
  runOnce({"zelvo", {zelvo.string(), "rates", "--workdir", dir.string()}, "/dev/null"}, "/dev/null");

  // Every program that runs must give zelvo's value on every line.
  std::vector<std::string> expected;
  std::vector<Program> timed;
  for (const Program& p : programs) {
    if (runOnce(p, dir / "out.txt") < 0) {
      std::cerr << p.name << " did not run; left out\n";
      continue;
    }
    std::vector<std::string> values = readLines(dir / "out.txt");
    values.resize(lines.size());
    for (std::string& v : values) v = canonical(v);
    if (expected.empty()) expected = values;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (values[i] != expected[i]) {
        std::cerr << p.name << " gives " << values[i] << " on line " << i + 1 << ", zelvo " << expected[i] << "\n";
        return 1;
      }
    }
    timed.push_back(p);
  }
  if (timed.empty() || timed[0].name != "zelvo calc") {
    std::cerr << "zelvo did not run: " << zelvo << "\n";
    return 1;
  }
  std::cout << timed.size() << " programs agree on all " << lines.size() << " values\n";

  // Start-up: one text on the command line beside bc on "1+1".
  std::ofstream(dir / "one.txt") << "1+1\n";
  const std::vector<Program> starts = {
      {"start: zelvo", {zelvo.string(), "calc", "--workdir", dir.string(), "1USD="}, "/dev/null"},
      {"start: bc", {"bc", "-l"}, dir / "one.txt"},
  };
  for (const Program& p : timed)
    benchmark::RegisterBenchmark(("calc_file/" + p.name).c_str(), runProgram, p)->UseManualTime()->Unit(benchmark::kMillisecond);
  for (const Program& p : starts)
    benchmark::RegisterBenchmark(p.name.c_str(), runProgram, p)->UseManualTime()->Unit(benchmark::kMillisecond);

  // Start-up with the rates of a cached day beside the stored rates, the same texts.
  const std::vector<std::string> days = cacheAYear(dir);
  static const char* const kTexts[] = {"1USD=", "2.5EUR+3USD=", "100JPY*2=", "1GBP-1CHF=", "7.25CAD/3=",
                                       "1000SEK=", "12AUD+1DKK=", "3KWD=", "45NOK+5SAR=", "0.5EUR="};
  std::vector<Program> plainRuns, datedRuns;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const std::string text = kTexts[i % std::size(kTexts)];
    plainRuns.push_back({"start: zelvo calc", {zelvo.string(), "calc", "--workdir", dir.string(), text}, "/dev/null"});
    datedRuns.push_back({"start: zelvo calc --date",
                         {zelvo.string(), "calc", "--workdir", dir.string(), "--date", days[i], "--offline", text},
                         "/dev/null"});
  }
  for (const std::vector<Program>* runs : {&plainRuns, &datedRuns})
    for (std::size_t i = 0; i < runs->size(); i += runs->size() / 4)
      if (runOnce((*runs)[i], dir / "out.txt") < 0) {
        std::cerr << (*runs)[i].name << " on " << (*runs)[i].argv.back() << " failed\n";
        return 1;
      }
  benchmark::RegisterBenchmark("start: calc, stored rates", zelvo::bench::runInTurn, plainRuns, &g_seconds["dated: plain"])
      ->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("start: calc --date, cached day", zelvo::bench::runInTurn, datedRuns, &g_seconds["dated: date"])
      ->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const double ours = median(g_seconds["zelvo calc"]);
  std::printf("\n%-16s %10s %12s %14s\n", "program", "CPU ms", "us per line", "zelvo / peer");
  for (const Program& p : timed) {
    if (g_seconds[p.name].empty()) continue;  // left out by --benchmark_filter
    const double t = median(g_seconds[p.name]);
    std::printf("%-16s %10.1f %12.2f %14.2f\n", p.name.c_str(), t * 1e3, t / static_cast<double>(lines.size()) * 1e6, ours / t);
  }
  if (!g_seconds["start: bc"].empty()) {
    const double start = median(g_seconds["start: zelvo"]), bc = median(g_seconds["start: bc"]);
    std::printf("start-up for one text: zelvo %.2f ms, bc %.2f ms, zelvo / bc %.2f\n", start * 1e3, bc * 1e3, start / bc);
  }
  if (!g_seconds["dated: date"].empty()) {
    const double plain = median(g_seconds["dated: plain"]), dated = median(g_seconds["dated: date"]);
    std::printf("start-up, %zu days: calc %.2f ms, calc --date %.2f ms, --date / plain %.2f\n", days.size(),
                plain * 1e3, dated * 1e3, dated / plain);
  }
  fs::remove_all(dir);
  return 0;
}
