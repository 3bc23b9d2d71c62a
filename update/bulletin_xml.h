#pragma once
// Reader of the central bank's XML bulletin (today.xml and the dated
// /kurlar/YYYYMM/DDMMYYYY.xml): a Tarih_Date root with Tarih="DD.MM.YYYY" and, since
// about 2010, Bulten_No; one Currency element per currency with Kod and CurrencyCode
// and the children Unit, Isim (the Turkish name), ForexBuying, ForexSelling, BanknoteBuying, BanknoteSelling.
// Every other element and attribute is passed over. A value is the text of its element;
// one with an element inside it (mixed content) is no value of the bank's form and reads
// as empty, as a missing one does.
//
// The bytes are decoded as the XML declaration says (ISO-8859-9 in older bulletins,
// UTF-8 today; UTF-8 without a declaration; also windows-1254, ISO-8859-1 and US-ASCII,
// any other is refused); texts become code page 1254, a character it cannot hold
// becomes "?". Plain C++ (update/xml_pull_reader.h), so that the command line reads
// stored bulletins without Qt. The whole document must be well-formed, so a body cut
// off in transfer is refused, not read in part. The work is bounded: a document beyond
// the size of any bulletin (update/bulletin_xml_bounds.h: attributes per element,
// elements, depth, length of a text, no DTD) is refused as soon as that shows, before
// the reader has spent more than a linear pass on it; nothing outside the bytes is ever
// fetched.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "update/bulletin.h"

namespace zelvo {

// The bulletin in `bytes`, or nothing with `whyNot` (when given) set to why it is not
// one, in Turkish, code page 1254: "XML belgesi yarıda kesilmiş (satır 12)", "kök öğe
// Tarih_Date değil", "Tarih geçersiz: 31.02.2020", "bir öğede 16'dan çok öznitelik
// var (satır 3)", ... Past `deadline` (when given) the reading stops and refuses.
std::optional<Bulletin> readBulletinXml(
    std::string_view bytes, std::string* whyNot,
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

}  // namespace zelvo
