/*
 * Decides whether a fetched answer may replace the stored page, and words the message when it may
 * not. updateTarget comes first and fixes the address and the host; transferFailure then judges
 * the transfer, the status and the size; the content goes last to pageOfBulletin or
 * checkedClassicPage. Those two look only at content, so transferFailure has to run before them.
 * Messages are built through warning, which expects text already in code page 1254.
 */
#include "update/update_answer.h"

#include "rates/cp1254.h"
#include "rates/page_parser.h"
#include "rates/startup_load.h"

namespace zelvo {
namespace {

// A classic page must give a first value for each of the currencies numbered 0 to 11; gaps beyond
// them do not refuse it.
constexpr Currency kFourValueCurrencies = 12;

Message warning(const std::string& textCp1254) {
  return {textCp1254, utf8ToCp1254("Uyarı"), MessageIcon::Warning};
}

// "<host> <what>\nKurlar değiştirilmedi."
Message refused(const UpdateTarget& target, const std::string& whatUtf8) {
  return warning(target.host + " " + utf8ToCp1254(whatUtf8 + "\nKurlar değiştirilmedi."));
}

// The two texts come in different encodings: the kind is converted here, while the reason is
// already in code page 1254 and would be garbled by a second conversion.
Message notWhatWasAsked(const UpdateTarget& target, const char* kindUtf8, const std::string& whyCp1254) {
  return warning(target.host + utf8ToCp1254(std::string(" adresinden gelen yanıt bir ") + kindUtf8 +
                                            " değil: ") +
                 whyCp1254 + utf8ToCp1254(".\nKurlar değiştirilmedi."));
}

// Accepts ten characters with slashes at 2 and 5 that also form a real date: "05/03/2024" passes
// 2024, 3 and 5 to isCalendarDate.
bool isSlashDate(const std::string& text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return false;
  // The loop above has proved these positions to be digits, so stoi cannot throw, and four digits
  // cannot overflow.
  const auto number = [&](std::size_t from, std::size_t count) { return std::stoi(text.substr(from, count)); };
  return isCalendarDate(number(6, 4), number(3, 2), number(0, 2));
}

}  // namespace

Message noConnectionMessage() {
  return warning(utf8ToCp1254("Internet Bağlantısı Sağlanamadı\nDeğerleri El ile de Güncelleyebilirsiniz."));
}

std::variant<UpdateTarget, Message> updateTarget(std::string_view tcmbHost, Feed feed,
                                                 std::optional<Date> day) {
  std::string whyNot;
  const std::optional<std::string> base = feedBase(tcmbHost, feed, &whyNot);
  if (!base) return warning(whyNot + utf8ToCp1254("\nKurlar değiştirilmedi."));
  UpdateTarget target{feed, {}, hostForMessages(tcmbHost), day};
  // A day changes the address only for the XML feed. It stays in the target for the classic feed
  // too, which is why transferFailure tests the feed along with the day.
  target.address = day && feed == Feed::Xml ? datedBulletinAddress(*base, *day) : todayAddress(*base, feed);
  return target;
}

std::optional<Message> transferFailure(const UpdateTarget& target, const FetchedAnswer& answer) {
  // Only Answered leaves the switch; each other case returns its message. The checks below may
  // therefore rely on a status and a body.
  switch (answer.end) {
    case TransferEnd::Answered:
      break;
    case TransferEnd::HostNotFound:
      // The text as Zelvo 1.07b shows it, line end included.
      return warning(target.host + utf8ToCp1254(" (Merkez Bankası sitesi) bulunamadı.\r\n"));
    case TransferEnd::NoConnection:
      return noConnectionMessage();
    case TransferEnd::DeadlinePassed: {
      // The connection may well have been made: the server was slow, not the line gone.
      const auto ms = answer.deadline.count();
      // Whole seconds read as seconds, anything else as milliseconds: 30000 gives "30 saniye",
      // 1500 gives "1500 ms".
      const std::string span = ms % 1000 == 0 ? std::to_string(ms / 1000) + " saniye" : std::to_string(ms) + " ms";
      return refused(target, span + " içinde yanıt vermedi.");
    }
    case TransferEnd::TooLarge:
      return refused(target, "yanıtı 1 MiB'tan büyük; bir kur sayfası olamaz.");
    case TransferEnd::BrokenOff:
      return refused(target, "ile bağlantı yanıt tamamlanmadan kesildi.");
    case TransferEnd::InsecureChannel:
      return refused(target, "ile güvenli bağlantı kurulamadı (sunucunun sertifikası doğrulanamadı).");
    case TransferEnd::InsecureRedirect:
      return refused(target, "güvenli bağlantıdan güvensiz bir adrese yönlendirdi; izlenmedi.");
    case TransferEnd::RedirectLoop:
      return refused(target,
                     "bir yönlendirme döngüsüne girdi (daha önce istenen adrese geri yönlendirdi); izlenmedi.");
    case TransferEnd::TooManyRedirects:
      return refused(target, std::to_string(kMaxRedirects) + "'ten fazla kez yönlendirdi; izlenmedi.");
    case TransferEnd::RedirectElsewhere:
      // The scheme comes from the server, so at most 16 characters of it reach the message.
      return refused(target, "http ya da https olmayan bir adrese (" + answer.redirectScheme.substr(0, 16) +
                                 ":) yönlendirdi; izlenmedi.");
    case TransferEnd::RedirectNowhere:
      return refused(target, "geçerli bir adres vermeden yönlendirdi; izlenmedi.");
    case TransferEnd::Cancelled:
      return warning(utf8ToCp1254("Güncelleme iptal edildi."));
    case TransferEnd::NoHttpLibrary:
      return warning(utf8ToCp1254(kNoHttpLibraryText));
  }
  // Has to come before the general status check, which would report this 404 as a bare HTTP number
  // instead of a day without a bulletin.
  if (answer.status == 404 && target.day && target.feed == Feed::Xml)
    return warning(target.host + utf8ToCp1254(" sitesinde ") + dottedText(*target.day) +
                   utf8ToCp1254(" tarihli kur bülteni yok (hafta sonu, resmî tatil ya da henüz "
                                "yayımlanmamış bir gün).\nKurlar değiştirilmedi."));
  if (answer.status != 200)
    return refused(target, "(Merkez Bankası sitesi) HTTP " + std::to_string(answer.status) +
                               " yanıtı verdi.");
  // Tests the size again whatever the transfer reported. A body of exactly 1048576 bytes still
  // passes.
  if (answer.body.size() > kMaxAnswerBytes)
    return refused(target, "yanıtı 1 MiB'tan büyük; bir kur sayfası olamaz.");
  return std::nullopt;
}

std::variant<std::string, Message> pageOfBulletin(const UpdateTarget& target,
                                                  const std::optional<Bulletin>& bulletin,
                                                  const std::string& whyNot) {
  // Must stay first, since the checks below dereference the bulletin.
  if (!bulletin) return notWhatWasAsked(target, "kur bülteni", whyNot);
  if (target.day && bulletin->date != *target.day)
    return warning(target.host + " " + dottedText(*target.day) + utf8ToCp1254(" yerine ") +
                   dottedText(bulletin->date) +
                   utf8ToCp1254(" tarihli bülteni gönderdi.\nKurlar değiştirilmedi."));
  if (!bulletinHasOurRates(*bulletin))
    return notWhatWasAsked(target, "kur bülteni", utf8ToCp1254("bültende kurlarımızdan hiçbiri yok"));
  return bulletinPage(*bulletin);
}

std::variant<std::string, Message> checkedClassicPage(const UpdateTarget& target, const std::string& body) {
  RateSet rates;
  PageReport report = parsePageRates(body, rates);
  parsePageDates(body, rates);
  // A second report built by hand, so that the message lists just the required currencies that are
  // missing.
  PageReport missing;
  for (Currency c = 0; c < kFourValueCurrencies; ++c)
    if (rates.value(c, 0).empty()) missing.unreadable.push_back(c);
  if (!missing.complete()) {
    std::string why = unreadableCurrenciesText(missing);  // "Sayfada okunamayan kurlar: USD, ..."
    // The text continues a sentence after a colon, so its capital S is made small.
    why[0] = 's';
    return notWhatWasAsked(target, "kur sayfası", why);
  }
  // The page date must be a real calendar day, while the other two texts need only be present.
  if (!isSlashDate(rates.pageDate) || rates.dateText.empty() || rates.timeText.empty())
    return notWhatWasAsked(target, "kur sayfası", utf8ToCp1254("tarih satırları okunamıyor"));
  // The parsed rates served only as a test; the body is returned unchanged and is parsed again
  // after it is stored.
  return body;
}

}  // namespace zelvo
