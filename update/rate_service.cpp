/*
 * Turns the host setting into an endpoint, writes the request for it and judges the bytes that
 * come back. The caller passes the endpoint's host to rateServiceRequest, and later the same
 * endpoint with the collected bytes to checkedServiceAnswer. That function reads status and body
 * out of the raw answer and puts them through the checks shared with the other updates, so its
 * result is either the text to store or a message to show.
 */
#include "update/rate_service.h"

#include <charconv>

#include "rates/cp1254.h"
#include "update/feed_address.h"
#include "update/stored_update.h"
#include "update/update_answer.h"

namespace zelvo {

std::optional<ServiceEndpoint> serviceEndpoint(std::string_view setting) {
  while (!setting.empty() && (setting.front() == ' ' || setting.front() == '\t')) setting.remove_prefix(1);
  while (!setting.empty() && (setting.back() == ' ' || setting.back() == '\t')) setting.remove_suffix(1);
  if (!isPlainHost(setting)) return std::nullopt;
  ServiceEndpoint endpoint{std::string(setting), std::string(setting), kRateServicePort};
  const std::size_t bracket = setting.rfind(']');
  const std::size_t colon = setting.rfind(':');
  const bool bracketed = setting.front() == '[';
  // A colon marks a port only after the closing bracket or when it is the sole colon.
  // "example.org:8080" and "[::1]:81" have one; "[::1]" and a bare "::1" do not.
  const bool hasPort = colon != std::string_view::npos && (bracketed ? bracket != std::string_view::npos &&
                                                                           colon > bracket
                                                                     : setting.find(':') == colon);
  if (hasPort) {
    const std::string_view digits = setting.substr(colon + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), endpoint.port);
    // The digits must be used up entirely, so "80x" and an empty port are refused, as are 0 and
    // 70000.
    if (error != std::errc() || end != digits.data() + digits.size() || endpoint.port < 1 || endpoint.port > 65535)
      return std::nullopt;
    endpoint.name = std::string(setting.substr(0, colon));
  }
  if (bracketed) {
    // Three characters are the brackets and at least one between them. The test of the last one
    // refuses text between bracket and port, as in "[::1]x:80".
    if (endpoint.name.size() < 3 || endpoint.name.back() != ']') return std::nullopt;
    endpoint.name = endpoint.name.substr(1, endpoint.name.size() - 2);
  }
  if (endpoint.name.empty()) return std::nullopt;
  return endpoint;
}

std::string rateServiceRequest(std::string_view hostLine) {
  return "GET /kurlar/today.php HTTP/1.0\r\n"
         "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows 98 6.1)\r\n"
         "Host: " + std::string(hostLine) + "\r\n"
         "Accept: text/html, application/xml;q=0.9, application/xhtml+xml;q=0.9, image/png, image/jpeg, "
         "image/gif, image/x-xbitmap, */*;q=0.1\r\n"
         "Accept-Language: en\r\n"
         "Accept-Charset: windows-1252, utf-8, utf-16, iso-8859-1;q=0.6, *;q=0.1\r\n"
         "Pragma: no-cache\r\n"
         "Cache-Control: no-cache\r\n"
         "Connection: keep-alive\r\n"
         "\r\n";
}

std::variant<std::string, Message> checkedServiceAnswer(const ServiceEndpoint& endpoint,
                                                        std::string_view received) {
  const UpdateTarget target{Feed::Page, "http://" + endpoint.host + "/kurlar/today.php", endpoint.host,
                            std::nullopt};
  FetchedAnswer answer;
  answer.end = TransferEnd::Answered;
  if (received.size() > kMaxAnswerBytes) answer.end = TransferEnd::TooLarge;
  // "HTTP/1.x NNN ...", then the head up to its empty line.
  std::size_t bodyStart = received.find("\r\n\r\n");
  // npos is kept as it is: adding 4 would wrap round to 3 and pass for a found body.
  bodyStart = bodyStart == std::string_view::npos ? bodyStart : bodyStart + 4;
  // In "HTTP/1.0 200 OK" the space is at index 8 and the code at 9 to 11; the length test keeps
  // that read in range.
  if (received.starts_with("HTTP/") && received.size() > 12 && received[8] == ' ')
    std::from_chars(received.data() + 9, received.data() + 12, answer.status);
  if (answer.end == TransferEnd::Answered && (answer.status == 0 || bodyStart == std::string_view::npos))
    return Message{endpoint.host + utf8ToCp1254(" HTTP yanıtı vermedi.\nKurlar değiştirilmedi."),
                   utf8ToCp1254("Uyarı"), MessageIcon::Warning};
  if (std::optional<Message> failure = transferFailure(target, answer)) return *failure;
  // The order matters: an answered transfer has a body start by now, whereas substr at npos would
  // throw.
  std::variant<std::string, Message> page = checkedClassicPage(target, std::string(received.substr(bodyStart)));
  if (const Message* failure = std::get_if<Message>(&page)) return *failure;
  // The checked body serves only as a verdict; what is returned is the whole answer, head
  // included.
  return withCrLfLines(received);
}

}  // namespace zelvo
