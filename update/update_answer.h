#pragma once
// What a fetched answer must be before it may replace the stored page, and the one
// message each failure shows. Nothing here touches a file: an answer that fails any
// check leaves kur.raw, kur.xml, sonuc.ini and the rates exactly as they were.
//
// The checks: the transfer ended whole within the deadline; status 200; a body of at
// most 1 MiB; and content that is what it claims to be. A bulletin must be a whole
// well-formed Tarih_Date document with a valid Tarih (update/bulletin_xml.h), give at
// least one of our currencies, and, when a day was asked for, be that day's. A classic
// page must give the twelve four-value currencies (USD … EUR) and both date lines.
//
// Every message is in Turkish (code page 1254), caption "Uyarı", and names the host as
// the setting gives it.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "rates/message_sink.h"
#include "update/bulletin.h"
#include "update/feed_address.h"

namespace zelvo {

inline constexpr std::size_t kMaxAnswerBytes = std::size_t{1} << 20;

// What one update fetches: the feed, the address (named by the "Trying " line), the
// host as messages name it, and the day asked for (dated bulletins only).
struct UpdateTarget {
  Feed feed = Feed::Xml;
  std::string address;
  std::string host;
  std::optional<Date> day;
};

// The target for setting `tcmbHost`, or the message for a setting that is no address.
std::variant<UpdateTarget, Message> updateTarget(std::string_view tcmbHost, Feed feed,
                                                 std::optional<Date> day);

// How a transfer ended, as the network layer tells it.
enum class TransferEnd {
  Answered,          // a whole answer arrived (of any status)
  HostNotFound,      // the name did not resolve
  NoConnection,      // refused, unreachable, reset before an answer
  DeadlinePassed,    // the whole fetch took longer than its deadline
  TooLarge,          // the body passed kMaxAnswerBytes
  BrokenOff,         // the answer began but the connection ended before its end
  InsecureChannel,   // the TLS handshake failed (certificate not trusted, ...)
  InsecureRedirect,  // a redirect from https to http, which is never followed
  RedirectLoop,      // a redirect back to an address already asked for
  TooManyRedirects,  // more redirects than kMaxRedirects, each to a new address
  RedirectElsewhere, // a redirect to a scheme other than http(s) (ftp:, file:, ...)
  RedirectNowhere,   // a redirect without a usable Location
  Cancelled,         // the caller stopped the fetch (update/http_client.h's cancel flag)
  NoHttpLibrary,     // libcurl could not be loaded (update/curl_library.h): nothing was asked
};

inline constexpr int kMaxRedirects = 5;

// What NoHttpLibrary says (UTF-8).
inline constexpr const char* kNoHttpLibraryText =
    "HTTP kitaplığı libcurl yüklenemedi; ağdan kur alınamıyor (Debian'da: apt-get install libcurl4).";

struct FetchedAnswer {
  TransferEnd end = TransferEnd::NoConnection;
  int status = 0;    // the HTTP status, when Answered
  std::string body;  // the whole body when Answered
  std::chrono::milliseconds deadline{0};  // when DeadlinePassed: the deadline that passed
  std::string redirectScheme;  // when RedirectElsewhere: the scheme asked for, lower case
};

// The message for a transfer that did not give a usable answer: anything but
// Answered, a status other than 200, or a body over the cap. Nothing for a 200 answer.
std::optional<Message> transferFailure(const UpdateTarget& target, const FetchedAnswer& answer);

// The page that a read bulletin becomes, or the message why it cannot replace the
// stored page. `bulletin` is the reader's result and `whyNot` its reason.
std::variant<std::string, Message> pageOfBulletin(const UpdateTarget& target,
                                                  const std::optional<Bulletin>& bulletin,
                                                  const std::string& whyNot);

// The body itself when it is a classic rates page, or the message why not.
std::variant<std::string, Message> checkedClassicPage(const UpdateTarget& target,
                                                      const std::string& body);

// "Internet Bağlantısı Sağlanamadı\nDeğerleri El ile de Güncelleyebilirsiniz.", caption
// "Uyarı": no connection. A deadline that passed says so instead ("<host> 30 saniye
// içinde yanıt vermedi.").
Message noConnectionMessage();

}  // namespace zelvo
