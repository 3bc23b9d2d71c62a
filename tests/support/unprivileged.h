#pragma once
// Runs a piece of a test as an ordinary user. Tests run as root, for whom permission
// bits mean nothing: a file of mode 000 reads fine and a read-only folder takes new
// files. A forked child that has given up root (user and group "nobody", 65534) meets
// them as a user does.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace zelvo::test_support {

inline constexpr uid_t kNobody = 65534;

// Runs `body` as "nobody" in a forked child and returns what it returned; a child that
// could not give up root or died returns "child failed: ...". Not root already: runs
// `body` here. Keep `body` to core code: the child must not touch Qt.
inline std::string runUnprivileged(const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  int channel[2];
  if (::pipe(channel) != 0) return "child failed: pipe";
  const pid_t child = ::fork();
  if (child < 0) return "child failed: fork";
  if (child == 0) {
    ::close(channel[0]);
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 &&
                         ::setuid(kNobody) == 0 && ::geteuid() == kNobody;
    const std::string said = dropped ? body() : "child failed: setuid";
    for (std::size_t done = 0; done < said.size();) {
      const ssize_t n = ::write(channel[1], said.data() + done, said.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string heard;
  char buffer[4096];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    heard.append(buffer, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "child failed: died with status " + std::to_string(status);
  return heard;
}

}  // namespace zelvo::test_support
