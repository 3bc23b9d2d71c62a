/*
 * Supplies a built-in rate page and uses it to create the stored page file when there is none. The
 * page is converted from UTF-8 to code page 1254 once and then serves both defaultPageRates(),
 * which parses it, and ensureStoredPage(), which writes it to disk. In memory its lines end in a
 * bare line feed; withCrLf() adds the carriage returns only for the file. ensureStoredPage()
 * returns a message only when the page could not be read or created; the notice that a default was
 * written goes to the message sink instead.
 */
#include "rates/default_page.h"

#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/file_texts.h"
#include "rates/page_parser.h"

namespace zelvo {
namespace {

// The central bank's page of 27 August 2004 as the bank's web server sent it, head
// included. Its currency rows put the values' last characters in columns 48, 61, 77
// and 90. Written here in UTF-8; every Turkish letter is one byte in code page 1254,
// so the columns hold there too.
// Two pieces, each shorter than the longest literal every compiler must accept.
constexpr const char* kDefaultPageUtf8[] = {R"PAGE(HTTP/1.1 200 OK
Date: Fri, 27 Aug 2004 12:31:07 GMT
Server: Apache/1.3.31 (Unix)
Last-Modified: Fri, 27 Aug 2004 12:30:12 GMT
ETag: "1a4c-103a-412f2a54"
Accept-Ranges: bytes
Content-Length: 4154
Connection: close
Content-Type: text/html

<HTML>
<BODY background=/pictures/paper1.gif>
<META HTTP-EQUIV=Content-Type  CONTENT=text/html;charset=windows-1254>
<H3>    27 AĞUSTOS 2004 GÜNÜ SAAT 15:30'DA BELİRLENEN GÖSTERGE NİTELİĞİNDEKİ</H3>
<H3>    TÜRKİYE CUMHURİYET MERKEZ BANKASI KURLARI</H3>
<HR><PRE><I>Indicative Exchange Rates Announced at 15:30 on 08/27/2004 by the Central Bank of Turkey</I>
        BÜLTEN NO: 2004/166      <B>
                                            DÖVİZ        DÖVİZ         EFEKTİF      EFEKTİF
DÖVİZİN CİNSİ                                ALIŞ        SATIŞ            ALIŞ        SATIŞ</B>
<I>CURRENCY                              EXCHANGE RATES             EXC.RATES ON BANKNOTES
                                           Buying      Selling          Buying      Selling</I>
USD      1 ABD DOLARI                  1,497,192    1,504,413       1,496,144    1,506,670
AUD      1 AVUSTRALYA DOLARI           1,057,155    1,064,071       1,052,292    1,070,455
DKK      1 DANİMARKA KRONU               243,536      244,735         243,366      245,298
GBP      1 İNGİLİZ STERLİNİ            2,694,461    2,708,545       2,692,575    2,712,608
CHF      1 İSVİÇRE FRANGI              1,173,577    1,181,136       1,171,817    1,182,908
SEK      1 İSVEÇ KRONU                   197,310      199,363         197,172      199,822
JPY      1 JAPON YENİ                     13,650       13,741          13,599       13,793
CAD      1 KANADA DOLARI               1,145,776    1,150,955       1,141,537    1,155,329
KWD      1 KUVEYT DİNARI               5,036,653    5,102,992       4,961,103    5,179,537
NOK      1 NORVEÇ KRONU                  216,191      217,649         216,040      218,150
SAR      1 SUUDİ ARABİSTAN RİYALİ        400,433      401,155         397,430      404,164
EUR      1 EURO                        1,811,303    1,820,039       1,810,035    1,822,769
BGL      1 BULGAR LEVASI                                              869,959      981,017
IRR      1 İRAN RİYALİ                                                    137          206
ROL      1 RUMEN LEYİ                                                      41           47
SYP      1 SURİYE LİRASI                                               23,169       34,754
JOD      1 ÜRDÜN DİNARI                                             1,983,604    2,236,830
ILS      1 YENİ İSRAİL ŞEKELİ                                         321,146      337,615

)PAGE",
                                             R"PAGE(         <B>ÇAPRAZ KURLAR / Cross Rates</B>
AUD/USD  1 ABD DOLARI                 1.4162  AVUSTRALYA DOLARI
DKK/USD  1 ABD DOLARI                 6.1477  DANİMARKA KRONU
USD/GBP  1 İNGİLİZ STERLİNİ           1.7997  ABD DOLARI
CHF/USD  1 ABD DOLARI                 1.2758  İSVİÇRE FRANGI
SEK/USD  1 ABD DOLARI                 7.5880  İSVEÇ KRONU
JPY/USD  1 ABD DOLARI               109.6844  JAPON YENİ
CAD/USD  1 ABD DOLARI                 1.3067  KANADA DOLARI
USD/KWD  1 KUVEYT DİNARI              3.3641  ABD DOLARI
NOK/USD  1 ABD DOLARI                 6.9253  NORVEÇ KRONU
SAR/USD  1 ABD DOLARI                 3.7389  SUUDİ ARABİSTAN RİYALİ
USD/EUR  1 EURO                       1.2098  ABD DOLARI

         <B>EURO DÖNÜŞÜM KURLARI / Euro Conversion Rates</B>
EUR/DEM  1 EURO                             1.95583  ALMAN MARKI
EUR/FRF  1 EURO                             6.55957  FRANSIZ FRANGI
EUR/ITL  1 EURO                             1936.27  İTALYAN LİRETİ
EUR/ESP  1 EURO                             166.386  İSPANYOL PEZETASI
EUR/NLG  1 EURO                             2.20371  HOLLANDA FLORİNİ
EUR/BEF  1 EURO                             40.3399  BELÇİKA FRANGI
EUR/ATS  1 EURO                             13.7603  AVUSTURYA ŞİLİNİ
EUR/PTE  1 EURO                             200.482  PORTEKİZ ESKUDOSU
EUR/FIM  1 EURO                             5.94573  FİN MARKKASI
EUR/IEP  1 EURO                            0.787564  İRLANDA LİRASI
EUR/LUF  1 EURO                             40.3399  LÜKSEMBURG FRANGI
EUR/GRD  1 EURO                             340.750  YUNAN DRAHMİSİ

         <B>BİLGİ İÇİN;</B>
XDR      1 ÖZEL ÇEKME HAKKI (SDR)              1.46274  ABD DOLARI
XDR      1 ÖZEL ÇEKME HAKKI (SDR)            2,190,003  TÜRK LİRASI
</PRE>
</BODY>
</HTML>
)PAGE"};

}  // namespace

const std::string& defaultPage() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The first piece is made a std::string because two character pointers cannot be added.
  static const std::string page =
      utf8ToCp1254(std::string(kDefaultPageUtf8[0]) + kDefaultPageUtf8[1]);
  return page;
}

RateSet defaultPageRates() {
  // Both parsers fill the same set from the same text, one after the other. Each call parses
  // afresh, so a caller may change its result without affecting others.
  RateSet rates;
  parsePageRates(defaultPage(), rates);
  parsePageDates(defaultPage(), rates);
  return rates;
}

// Expects bare line feeds: "a\nb" becomes "a\r\nb", but a line feed that already follows a
// carriage return would get a second one.
std::string withCrLf(std::string_view text) {
  std::string out;
  // Room for one extra byte in sixteen: 1600 bytes reserve 1700, enough for 100 line breaks.
  // Shorter lines only cost a reallocation.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

const std::string& storedPageMissingText() {
  // One message of two lines, split by the line feed; converted once, like the page.
  static const std::string text =
      utf8ToCp1254("Kur Taban Dosyası bulunamadı\nDosya varsayılan eski değerlerle yaratılıyor");
  return text;
}

// An empty result means the page was already there or has just been created. A returned Message
// has not been shown; that is left to the caller.
std::optional<Message> ensureStoredPage(const std::filesystem::path& pagePath,
                                        MessageSink& messages) {
  const FileContent stored = readTextFile(pagePath);
  // An existing page is kept as it is; its content is not examined here.
  if (stored.status == ReadStatus::Read) return std::nullopt;
  // A file that exists but cannot be read must not be replaced by the default page, so this case
  // ends before the write.
  if (stored.status == ReadStatus::Unreadable)
    return Message{unreadableFileMessage(pagePath, stored.failure), "Hata", MessageIcon::Error};
  // Written before the box: a box that announces a file which then cannot be created
  // would be followed by a second one.
  const FileWrite write = writeFileAtomically(pagePath, withCrLf(defaultPage()));
  // The file name is converted because message texts are in code page 1254; a character that page
  // lacks shows as "?". The failure reason is appended as it comes.
  if (!write)
    return Message{utf8ToCp1254(pagePath.filename().string()) + utf8ToCp1254(" yaratılamadı: ") +
                       failureReason(write.failure) + ".",
                   "Hata", MessageIcon::Error};
  // Reached only after a successful write, so the warning accompanies a file that now exists, and
  // the result stays empty because nothing is left to report.
  messages.show({storedPageMissingText(), "Hata", MessageIcon::Warning});
  return std::nullopt;
}

}  // namespace zelvo
