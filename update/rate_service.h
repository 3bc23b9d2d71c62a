#pragma once
// The rate service named by the setting `rateServiceHost`, reached by the socket client (update/socket_client.h): the
// request it sends and the check of what comes back, without Qt.
//
// The request is that of Zelvo 1.07b byte for byte ("GET /kurlar/today.php HTTP/1.0" and
// its headers) except the "Accept-Encoding: gzip, deflate" line, which is dropped: a
// raw socket cannot decode a compressed body, and a page stored compressed reads as
// nothing. The answer, HTTP head included, becomes kur.raw only when it is whole and a
// rates page: status 200, at most 1 MiB, and a body that passes the classic page's
// checks (update/update_answer.h).

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "rates/message_sink.h"

namespace zelvo {

inline constexpr int kRateServicePort = 80;

// Where `rateServiceHost` points: the host and the port (80 unless the setting ends in
// ":port"). Nothing for an empty setting (the client stays inert) or one that is not a
// plain host, which could otherwise write lines of its own into the request.
struct ServiceEndpoint {
  std::string host;  // as the Host line names it: the setting, port included
  std::string name;  // for the lookup: without the port and brackets
  int port = kRateServicePort;
};
std::optional<ServiceEndpoint> serviceEndpoint(std::string_view rateServiceHost);

// The request text for `hostLine` (the setting as written), CR LF line ends, ended by
// an empty line.
std::string rateServiceRequest(std::string_view hostLine);

// The content of kur.raw for this answer (every line ended by one CR LF), or the
// message why it cannot replace the stored page.
std::variant<std::string, Message> checkedServiceAnswer(const ServiceEndpoint& endpoint,
                                                        std::string_view received);

}  // namespace zelvo
