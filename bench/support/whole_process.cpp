/*
 * Measures child processes by the CPU time the kernel charges them, so waiting and other load on
 * the machine count little. One function spawns and reaps a single child; another feeds its result
 * to Google Benchmark as manual time and stops at the first failure.
 */
#include "bench/support/whole_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace zelvo::bench {

double runOnce(const Program& p, const std::filesystem::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, p.input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : p.argv) argv.push_back(const_cast<char*>(a.c_str()));
  // The spawn call finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  pid_t pid;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  // A child ended by a signal fails WIFEXITED and counts as not run.
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // For an even count this takes the upper middle value: 1, 2, 3, 4 gives 3.
  return values.empty() ? 0 : values[values.size() / 2];
}

void runInTurn(benchmark::State& state, const std::vector<Program>& programs, std::vector<double>* seconds) {
  std::size_t next = 0;
  for (auto _ : state) {
    // The list must not be empty, as its size is the divisor.
    const Program& p = programs[next++ % programs.size()];
    const double taken = runOnce(p, "/dev/null");
    if (taken < 0) {
      state.SkipWithError((p.name + " did not run").c_str());
      return;
    }
    state.SetIterationTime(taken);
    seconds->push_back(taken);
  }
}

std::filesystem::path buildFolder() {
  // Three steps up: program, its folder, then bench.
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
}

}  // namespace zelvo::bench
