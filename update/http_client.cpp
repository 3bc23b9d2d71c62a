#include "update/http_client.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "rates/ascii.h"
#include "update/curl_library.h"
#include "update/http_redirect.h"

namespace zelvo {
namespace {

using Clock = std::chrono::steady_clock;

// libcurl's functions: only called once fetchHttp has loaded it.
const CurlLibrary& curl() { return *curlLibrary(); }

// How often a running transfer looks at the cancel flag and the deadline.
constexpr std::chrono::milliseconds kWatchInterval{50};

struct EasyFree {
  void operator()(CURL* easy) const { curl().easy_cleanup(easy); }
};
struct MultiFree {
  void operator()(CURLM* multi) const { curl().multi_cleanup(multi); }
};

// What one request of the fetch (the first or a redirect) has received so far.
struct Hop {
  CURL* easy = nullptr;
  int status = 0;                    // of the last whole head that was no interim 1xx
  std::optional<std::string> location;  // the first Location header of that head
  std::string body;                  // decoded
  std::optional<TransferEnd> stoppedWith;  // set where we stopped the transfer ourselves

  void clear() {
    status = 0;
    location.reset();
    body.clear();
    stoppedWith.reset();
  }
};

// One header line. A status line starts a new head (a 100 Continue is followed by the
// real one); the empty line ends it, and then the status and the announced length are
// known.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  Hop& hop = *static_cast<Hop*>(user);
  const std::size_t length = size * count;
  const std::string_view line = ascii::trim(std::string_view(data, length));
  if (line.rfind("HTTP/", 0) == 0) {
    hop.location.reset();
  } else if (line.empty()) {
    long status = 0;
    curl().easy_getinfo(hop.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status / 100 == 1) return length;
    hop.status = static_cast<int>(status);
    curl_off_t announced = -1;
    curl().easy_getinfo(hop.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // The body of a redirect is never read, so its length does not matter.
    if (!isRedirectStatus(hop.status) && announced > static_cast<curl_off_t>(kMaxAnswerBytes)) {
      hop.stoppedWith = TransferEnd::TooLarge;
      return 0;
    }
  } else if (!hop.location && line.size() >= 9 && ascii::equalsIgnoringCase(line.substr(0, 9), "location:")) {
    hop.location = std::string(ascii::trim(line.substr(9)));
  }
  return length;
}

// Decoded body bytes.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  Hop& hop = *static_cast<Hop*>(user);
  const std::size_t length = size * count;
  if (isRedirectStatus(hop.status)) return 0;  // the head says all; stop here
  if (hop.body.size() + length > kMaxAnswerBytes) {
    hop.stoppedWith = TransferEnd::TooLarge;
    return 0;
  }
  hop.body.append(data, length);
  return length;
}

bool isTlsFailure(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

// How a transfer that we did not stop ourselves ended.
TransferEnd endOf(CURLcode code, int status) {
  if (code == CURLE_OK) return TransferEnd::Answered;
  if (code == CURLE_COULDNT_RESOLVE_HOST) return TransferEnd::HostNotFound;
  if (isTlsFailure(code)) return TransferEnd::InsecureChannel;
  // A head that arrived whole: a status outside 2xx is an answer like any other, even
  // when its body broke off; a 2xx answer whose transfer failed broke off.
  if (status != 0) return status / 100 == 2 ? TransferEnd::BrokenOff : TransferEnd::Answered;
  return TransferEnd::NoConnection;
}

// Runs one request to its end, or until the deadline passes or the fetch is cancelled
// (then `hop.stoppedWith` says which).
CURLcode runHop(CURLM* multi, Hop& hop, Clock::time_point deadlineAt, const std::atomic<bool>* cancel) {
  curl().multi_add_handle(multi, hop.easy);
  CURLcode result = CURLE_OK;
  for (;;) {
    if (cancel && cancel->load()) {
      hop.stoppedWith = TransferEnd::Cancelled;
      break;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadlineAt - Clock::now());
    if (left.count() <= 0) {
      hop.stoppedWith = TransferEnd::DeadlinePassed;
      break;
    }
    int running = 0;
    if (curl().multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_OUT_OF_MEMORY;  // the multi handle itself failed: no connection was had
      break;
    }
    bool done = false;
    int queued = 0;
    while (CURLMsg* message = curl().multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == hop.easy) {
        result = message->data.result;
        done = true;
      }
    }
    if (done) break;
    const int wait = static_cast<int>(std::min(left, kWatchInterval).count());
    curl().multi_poll(multi, nullptr, 0, std::max(wait, 1), nullptr);
  }
  curl().multi_remove_handle(multi, hop.easy);
  return result;
}

}  // namespace

FetchedAnswer fetchHttp(const std::string& address, std::chrono::milliseconds deadline,
                        const std::atomic<bool>* cancel) {
  const Clock::time_point deadlineAt = Clock::now() + deadline;
  FetchedAnswer answer;
  answer.deadline = deadline;
  if (curlLibrary() == nullptr) {
    answer.end = TransferEnd::NoHttpLibrary;
    return answer;
  }
  const std::unique_ptr<CURL, EasyFree> easy(curl().easy_init());
  const std::unique_ptr<CURLM, MultiFree> multi(curl().multi_init());
  std::optional<std::string> current = normalizedAddress(address);
  if (!easy || !multi || !current) return answer;  // NoConnection: nothing could be asked

  Hop hop;
  hop.easy = easy.get();
  CURL* e = easy.get();
  curl().easy_setopt(e, CURLOPT_USERAGENT, kUserAgent);
  curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed below, one request at a time
  curl().easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM around name lookups: other threads run
  // A cancel or deadline during a name lookup returns at once; the lookup thread finishes
  // on its own instead of being waited for (it may take the resolver's full timeout).
  curl().easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
  curl().easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);  // a proxy's CONNECT answer is no head of ours
  curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  curl().easy_setopt(e, CURLOPT_HEADERDATA, &hop);
  curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl().easy_setopt(e, CURLOPT_WRITEDATA, &hop);

  std::vector<std::string> asked{*current};
  for (int followed = 0;; ++followed) {
    hop.clear();
    curl().easy_setopt(e, CURLOPT_URL, current->c_str());
    const CURLcode code = runHop(multi.get(), hop, deadlineAt, cancel);
    if (hop.status != 0) answer.status = hop.status;  // a redirect's, until the next head
    if (hop.stoppedWith) {
      answer.end = *hop.stoppedWith;
      return answer;
    }
    if (isRedirectStatus(hop.status)) {
      RedirectStep step = judgeRedirect(*current, hop.location.value_or(""), followed, asked);
      if (step.refused) {
        answer.end = *step.refused;
        answer.redirectScheme = std::move(step.scheme);
        return answer;
      }
      current = std::move(step.next);
      asked.push_back(*current);
      continue;
    }
    answer.end = endOf(code, hop.status);
    if (answer.end == TransferEnd::Answered) answer.body = std::move(hop.body);
    return answer;
  }
}

}  // namespace zelvo
