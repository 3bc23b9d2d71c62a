// A document that would cost the XML reader far more than any bulletin does is refused
// at once with a reason, whatever it hides the cost in; the bank's real bulletins and
// what they may plausibly grow to are read as before.

#include "update/bulletin_xml_bounds.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "rates/cp1254.h"
#include "tests/update/update_test_data.h"
#include "update/bulletin_xml.h"

namespace zelvo {
namespace {

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A bulletin of one currency, with `currencyAttributes` added to its Currency tag and
// `inside` added into the Currency element.
QByteArray bulletin(const QByteArray& currencyAttributes = {}, const QByteArray& inside = {}) {
  return kHead +
         "<Tarih_Date Tarih=\"08.10.2020\" Date=\"10/08/2020\" Bulten_No=\"2020/192\">\n"
         "<Currency CrossOrder=\"0\" Kod=\"USD\" CurrencyCode=\"USD\"" +
         currencyAttributes +
         ">\n<Unit>1</Unit><Isim>ABD DOLARI</Isim><ForexBuying>7.8931</ForexBuying>"
         "<ForexSelling>7.9073</ForexSelling><BanknoteBuying>7.8876</BanknoteBuying>"
         "<BanknoteSelling>7.9192</BanknoteSelling>" +
         inside + "</Currency>\n</Tarih_Date>\n";
}

QByteArray attributes(int count) {
  QByteArray text;
  for (int i = 0; i < count; ++i) text += " a" + QByteArray::number(i) + "=''";
  return text;
}

QByteArray repeated(const QByteArray& piece, int count) {
  QByteArray text;
  text.reserve(piece.size() * count);
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

std::string reasonOf(const QByteArray& bytes,
                     std::optional<std::chrono::steady_clock::time_point> deadline = {}) {
  std::string why;
  if (readBulletinXml(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &why, deadline))
    return "accepted";
  return cp1254ToUtf8(why);
}

double cpuSeconds(std::clock_t since) { return static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC; }

TEST(BulletinXmlBounds, CostlyDocumentsAreRefusedAtOnce) {
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* why;  // UTF-8, the start of the reason
  };
  const Case cases[] = {
      // Qt's reader compares every attribute of a tag with every other: 94,000 of them
      // took it about 17 s of CPU.
      {"attribute_bomb", bulletin(attributes(94'000)), "bir öğede 16'dan çok öznitelik var (satır 3)"},
      {"attributes_on_the_root", kHead + "<Tarih_Date Tarih=\"08.10.2020\"" + attributes(20) + "/>",
       "bir öğede 16'dan çok öznitelik var (satır 2)"},
      {"namespace_declarations", bulletin(attributes(40'000).replace(" a", " xmlns:p")),
       "bir öğede 16'dan çok öznitelik var"},
      {"deep_nesting", bulletin({}, repeated("<a>", 200'000) + repeated("</a>", 200'000)),
       "öğeler 8 düzeyden derin iç içe"},
      {"many_elements", bulletin({}, repeated("<Parite/>", 100'000)), "5000'den çok öğe var"},
      {"long_text", bulletin({}, "<Isim>" + QByteArray(900'000, 'A') + "</Isim>"),
       "1000 karakterden uzun bir metin var (satır 4)"},
      {"long_comment", bulletin({}, "<!--" + QByteArray(900'000, '-').replace("--", "-x") + "-->"),
       "1000 karakterden uzun bir metin var"},
      // A bulletin has no document type; a DTD is where entity expansion and default
      // attributes live.
      {"billion_laughs",
       kHead + "<!DOCTYPE Tarih_Date [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
               "<Tarih_Date Tarih=\"08.10.2020\">&b;</Tarih_Date>",
       "belge türü bildirimi (DOCTYPE) var; kur bülteninde olmaz (satır 2)"},
      {"default_attributes",
       kHead + "<!DOCTYPE Tarih_Date [<!ATTLIST Currency b CDATA 'x'>]>" + bulletin().mid(kHead.size()),
       "belge türü bildirimi (DOCTYPE) var"},
      {"external_entity",
       kHead + "<!DOCTYPE Tarih_Date SYSTEM \"file:///etc/passwd\"><Tarih_Date Tarih=\"08.10.2020\"/>",
       "belge türü bildirimi (DOCTYPE) var"},
      // Encodings in which the bytes of "<", "=" and ">" mean something else.
      {"utf16",
       [] {
         QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
         return QByteArray(utf16(QString::fromUtf8(bulletin(attributes(94'000)))));
       }(),
       "XML belgesinin karakter kodlaması okunamıyor"},
      {"ebcdic", "<?xml version=\"1.0\" encoding=\"IBM037\"?>" + bulletin().mid(kHead.size()),
       "XML belgesinin karakter kodlaması okunamıyor (IBM037)"},
  };
  for (const Case& c : cases) {
    const std::clock_t start = std::clock();
    const std::string why = reasonOf(c.bytes);
    EXPECT_LT(cpuSeconds(start), 0.5) << c.name;
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.name << ": " << why;
  }
}

TEST(BulletinXmlBounds, RealBulletinsAndTheirLikelyGrowthAreRead) {
  for (const char* file : {"archive-2010-01-04.xml", "today-2015-12-04.xml", "today-2020-10-08.xml"})
    EXPECT_EQ(reasonOf(test_support::updateTestData(file)), "accepted") << file;
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"sixteen_attributes", bulletin(attributes(13))},
      // An "=" inside a value, a comment or a processing instruction is no attribute.
      {"equals_signs_in_values", bulletin(" Note='a=b=c=d=e=f=g=h=i=j=k=l=m=n=o=p=q=r' Other=\"x='y'=z\"")},
      {"equals_signs_in_comments", bulletin({}, "<!--" + repeated(" a=1", 200) + " -->")},
      {"equals_signs_in_instructions",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><?xml-stylesheet type=\"text/xsl\" "
       "href=\"isokur.xsl\" a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9 j=10 k=11 l=12 m=13 "
       "n=14 o=15 p=16 q=17?>" +
           bulletin().mid(kHead.size())},
      {"cdata", bulletin({}, "<Isim><![CDATA[" + repeated("<a b=1>", 100) + "]]></Isim>")},
      {"eight_levels", bulletin({}, "<a><b><c><d><e><f></f></e></d></c></b></a>")},
      {"a_thousand_characters", bulletin({}, "<Isim>" + QByteArray(1000, 'A') + "</Isim>")},
      {"latin5_declared", "<?xml version='1.0' encoding='iso-8859-9'?>" + bulletin().mid(kHead.size())},
      {"windows_1254_declared",
       "<?xml version=\"1.0\" encoding=\"windows-1254\"?>" + bulletin().mid(kHead.size())},
      {"no_declaration", bulletin().mid(kHead.size())},
  };
  for (const Case& c : cases) EXPECT_EQ(reasonOf(c.bytes), "accepted") << c.name;
}

TEST(BulletinXmlBounds, ReadingStopsAtTheDeadline) {
  const QByteArray real = test_support::updateTestData("today-2020-10-08.xml");
  EXPECT_EQ(reasonOf(real, std::chrono::steady_clock::now() + std::chrono::minutes(1)), "accepted");
  EXPECT_EQ(reasonOf(real, std::chrono::steady_clock::now() - std::chrono::seconds(1))
                .rfind("okuma süresi doldu", 0),
            0u);
}

}  // namespace
}  // namespace zelvo
