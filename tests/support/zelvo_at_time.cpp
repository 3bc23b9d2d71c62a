// zelvo_at_time: the zelvo executable's whole run (app/zelvo_main.h) on a clock the test
// sets, for tests that run commands as processes at a fixed moment. ZELVO_TEST_NOW holds
// that moment in Unix seconds; without it the clock is the system's. It is linked as
// zelvo is, so a check of the libraries a run loads means the same for both.

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>

#include "app/zelvo_main.h"
#include "time/clock.h"

int main(int argc, char** argv) {
  const char* text = std::getenv("ZELVO_TEST_NOW");
  if (text == nullptr || *text == '\0') return zelvo::zelvoMain(argc, argv, zelvo::systemClock());
  const std::string_view value(text);
  std::int64_t seconds = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (error != std::errc() || end != value.data() + value.size()) {
    std::fprintf(stderr, "zelvo_at_time: ZELVO_TEST_NOW is not a number of seconds: %s\n", text);
    return 125;
  }
  return zelvo::zelvoMain(argc, argv, zelvo::Clock::fixedAt(seconds));
}
