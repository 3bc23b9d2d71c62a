// Start-up of the commands that fetch or read the bulletin cache, beside `zelvo calc`:
// whole processes as a user runs them, in turn, each run another text, currency or
// month.
//   - `zelvo calc TEXT` on the stored rates (the floor of every command);
//   - `zelvo history CODE --from D --to D --csv -`: a month of the cache (every working
//     day of 2025, generated in today's layout), no network;
//   - `zelvo update --host http://127.0.0.1:PORT`: the bulletin fetched from a server
//     this program runs on 127.0.0.1, checked and stored.
// The time of one iteration is the child's CPU time (wait4); run with
// --benchmark_repetitions and --benchmark_enable_random_interleaving=true so that load
// on the machine slows each side of a ratio alike. The end of the output gives each
// command's median beside calc's.
//   command_startup_bench [--zelvo=PATH] [Google Benchmark flags]

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/generated_bulletins.h"
#include "bench/support/whole_process.h"

namespace {

namespace fs = std::filesystem;
using zelvo::bench::Program;
using zelvo::bench::runOnce;

std::map<std::string, std::vector<double>> g_seconds;  // timed name -> CPU seconds per run

// Answers every request on 127.0.0.1 with one bulletin, one connection at a time,
// until it is destroyed.
class BulletinServer {
 public:
  explicit BulletinServer(std::string body) : body_(std::move(body)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::perror("bench server");
      std::exit(1);
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~BulletinServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);  // ends the accept
    thread_.join();
    ::close(listener_);
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void serve() {
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nContent-Length: " +
                               std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
    while (!stopping_) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::read(client, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      for (std::size_t sent = 0; sent < answer.size();) {
        const ssize_t put = ::write(client, answer.data() + sent, answer.size() - sent);
        if (put <= 0) break;
        sent += static_cast<std::size_t>(put);
      }
      ::close(client);
    }
  }

  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  fs::path zelvo = zelvo::bench::buildFolder() / "app" / "zelvo";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("--zelvo=")) {
      zelvo = arg.substr(8);
    } else {
      std::cerr << "unknown argument: " << arg << "\n";
      return 2;
    }
  }
  char pattern[] = "/tmp/zelvo-startup-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path dir = pattern;
  const std::string workdir = dir.string();
  zelvo::bench::cacheAYear(dir);
  BulletinServer server(zelvo::bench::generatedBulletin(2025, 12, 31, 250));

  static const char* const kTexts[] = {"1USD=", "2.5EUR+3USD=", "100JPY*2=", "1GBP-1CHF=", "7.25CAD/3=",
                                       "1000SEK=", "12AUD+1DKK=", "3KWD=", "45NOK+5SAR=", "0.5EUR="};
  static const char* const kCodes[] = {"USD", "EUR", "GBP", "CHF", "JPY", "SEK", "CAD", "NOK", "AUD", "KWD"};
  std::vector<Program> calcRuns, historyRuns;
  for (int month = 1; month <= 12; ++month) {
    char from[16], to[16];
    std::snprintf(from, sizeof from, "2025-%02d-01", month);
    std::snprintf(to, sizeof to, "2025-%02d-28", month);
    const std::string code = kCodes[month % std::size(kCodes)];
    historyRuns.push_back({"history --csv", {zelvo.string(), "history", code, "--from", from, "--to", to, "--csv",
                                             "-", "--workdir", workdir}, "/dev/null"});
  }
  for (const char* text : kTexts)
    calcRuns.push_back({"calc", {zelvo.string(), "calc", "--workdir", workdir, text}, "/dev/null"});
  const std::vector<Program> updateRuns = {
      {"update", {zelvo.string(), "update", "--host", server.base(), "--workdir", workdir}, "/dev/null"}};

  // The first update stores the rates every other command reads; each command must run.
  const std::vector<Program>* const everyCommand[] = {&updateRuns, &calcRuns, &historyRuns};
  for (const std::vector<Program>* runs : everyCommand)
    if (runOnce(runs->front(), dir / "out.txt") < 0) {
      std::cerr << runs->front().name << " failed\n";
      return 1;
    }
  benchmark::RegisterBenchmark("start: calc, stored rates", zelvo::bench::runInTurn, calcRuns, &g_seconds["calc"])
      ->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("start: history --csv, a month of the cache", zelvo::bench::runInTurn, historyRuns, &g_seconds["history"])
      ->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("start: update from 127.0.0.1", zelvo::bench::runInTurn, updateRuns, &g_seconds["update"])
      ->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const double calc = zelvo::bench::median(g_seconds["calc"]);
  std::printf("\n%-14s %10s %12s\n", "command", "CPU ms", "/ calc");
  for (const char* name : {"calc", "history", "update"}) {
    if (g_seconds[name].empty()) continue;  // left out by --benchmark_filter
    const double t = zelvo::bench::median(g_seconds[name]);
    std::printf("%-14s %10.2f %12.2f\n", name, t * 1e3, calc > 0 ? t / calc : 0.0);
  }
  fs::remove_all(dir);
  return 0;
}
