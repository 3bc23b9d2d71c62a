#pragma once
// One HTTP GET on libcurl, blocking, with the rules every rate fetch follows:
//   - our own User-Agent (kUserAgent, "Zelvo/1.07b+");
//   - the system's proxy variables (http_proxy, https_proxy, no_proxy: libcurl reads them);
//   - TLS verified against the system's certificates; a failed handshake is
//     InsecureChannel;
//   - gzip and deflate bodies accepted, and the cap kMaxAnswerBytes counted on the bytes
//     they expand to: the fetch stops as soon as more arrives, or a Content-Length over it
//     is announced (TooLarge);
//   - redirects followed one request at a time and judged by update/http_redirect.h (at
//     most kMaxRedirects, only to http(s), never from https to http, a loop stopped at
//     its first return);
//   - a deadline on the whole fetch, redirects included (DeadlinePassed), and an optional
//     cancel flag (Cancelled), both seen within 50 ms.
// It answers with the FetchedAnswer that update/update_answer.h judges: the end, the
// last status received (0 before any), the body when Answered, the deadline, and the
// scheme of a redirect elsewhere.
//
// No Qt and no event loop: it may run on any thread, several at once (each call has its
// own libcurl handles; the library is initialised once per process).

#include <atomic>
#include <chrono>
#include <string>

#include "update/update_answer.h"

namespace zelvo {

inline constexpr std::chrono::milliseconds kUpdateDeadline{30000};
inline constexpr const char* kUserAgent = "Zelvo/1.07b+";

// Fetches `address` (http or https) and returns once the fetch has ended: answered,
// failed, past `deadline`, or cancelled once `*cancel` becomes true (from any thread).
FetchedAnswer fetchHttp(const std::string& address, std::chrono::milliseconds deadline,
                        const std::atomic<bool>* cancel = nullptr);

}  // namespace zelvo
