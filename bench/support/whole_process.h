#pragma once
// Whole processes as a user runs them, for the process benchmarks: a program with its
// arguments and standard input, run once with its CPU time read from wait4.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zelvo::bench {

struct Program {
  std::string name;
  std::vector<std::string> argv;
  std::filesystem::path input;  // standard input
};

// Runs the program with `p.input` as standard input, standard output to `output` and
// standard error to /dev/null; the child's CPU seconds (user + system), or a negative
// number when it could not run or did not end with status 0.
double runOnce(const Program& p, const std::filesystem::path& output);

double median(std::vector<double> values);

// Runs the programs in turn, one per iteration of `state`, each iteration timed with
// its child's CPU time, which is also appended to `seconds`.
void runInTurn(benchmark::State& state, const std::vector<Program>& programs, std::vector<double>* seconds);

// The build folder this benchmark program was built in (bench/<folder>/<program>).
std::filesystem::path buildFolder();

}  // namespace zelvo::bench
