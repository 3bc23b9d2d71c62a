// The bulletin reader checks a document as an XML parser does: what a conforming parser
// refuses is refused here with its reason, what it reads is read with the same texts,
// and the bank's real bulletins read whole, Turkish names included.

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "rates/cp1254.h"
#include "update/bulletin_xml.h"
#include "update/bulletin_xml_bounds.h"
#include "update/xml_pull_reader.h"

namespace zelvo {
namespace {

// Holds readBulletinXml to the rules of XML with small documents built around one root tag, and
// with the bank's recorded files. Each table pairs a document with the start of the reason
// expected, or with the texts it must yield. Further tests measure processor time on documents of
// about a mebibyte, go through the upper half of windows-1254 byte by byte, and run the bounds
// pass and XmlPullReader separately to see that they take the same encoding names. Reasons and
// names arrive in code page 1254 and are converted to UTF-8 where they are compared with literals
// that hold Turkish letters.
std::string dataFile(const char* name) {
  std::ifstream in(std::string(ZELVO_UPDATE_TEST_DATA "/") + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Only the start tag: each document has to add the end tag itself, and the cut cases leave it off
// on purpose.
const std::string kRoot = "<Tarih_Date Tarih=\"04.01.2010\" Bulten_No=\"2010/1\">";
const std::string kUsd =
    "<Currency Kod=\"USD\"><Unit>1</Unit><Isim>ABD DOLARI</Isim><ForexBuying>1.4810</ForexBuying>"
    "<ForexSelling>1.4881</ForexSelling></Currency>";

// A bulletin of one currency with `inside` added into its root.
std::string withInside(const std::string& inside) { return kHead + kRoot + kUsd + inside + "</Tarih_Date>"; }

// The word "accepted" takes the place of a reason on success, so a document that is wrongly read
// shows up as a plain text mismatch instead of an empty string.
std::string reasonOf(std::string_view bytes) {
  std::string why;
  if (readBulletinXml(bytes, &why)) return "accepted";
  return cp1254ToUtf8(why);
}

// Gives the first entry with this code, or null. It points into the bulletin's vector, so the
// bulletin must be kept in a variable for as long as the pointer is used.
const BulletinCurrency* entryOf(const Bulletin& b, const std::string& code) {
  for (const BulletinCurrency& entry : b.currencies)
    if (entry.code == code) return &entry;
  return nullptr;
}

// Sorts refusals into three kinds: broken markup, a document that ends too early, and bytes or
// encoding names that cannot be decoded. The kind matters as much as the refusal, since a cut
// transfer must not be reported as malformed XML.
TEST(BulletinXmlWellFormed, RefusesWhatAnXmlParserRefuses) {
  const std::string malformed = "XML biçimi bozuk";
  const std::string cut = "XML belgesi yarıda kesilmiş";
  const std::string encoding = "XML belgesinin karakter kodlaması okunamıyor";
  struct Case {
    const char* name;
    std::string bytes;
    std::string why;  // UTF-8, the start of the reason
  };
  const std::string real = dataFile("today-2020-10-08.xml");
  const Case cases[] = {
      // Tags.
      {"mismatched_end_tag", withInside("<Currency Kod=\"EUR\"><Unit>1</Unti></Currency>"), malformed},
      {"crossed_elements", withInside("<a><b></a></b>"), malformed},
      {"end_tag_without_start", kHead + "</Tarih_Date>", malformed},
      {"name_starting_with_a_digit", withInside("<1a/>"), malformed},
      {"space_after_the_open_bracket", withInside("< a/>"), malformed},
      {"slash_without_bracket", withInside("<a/ >"), malformed},
      // References.
      {"undeclared_entity", withInside("<Isim>A&nbsp;B</Isim>"), malformed},
      {"entity_without_semicolon", withInside("<Isim>A&amp B</Isim>"), malformed},
      {"bare_ampersand", withInside("<Isim>A & B</Isim>"), malformed},
      {"reference_to_nul", withInside("<Isim>&#0;</Isim>"), malformed},
      {"reference_to_a_surrogate", withInside("<Isim>&#xD800;</Isim>"), malformed},
      {"reference_beyond_unicode", withInside("<Isim>&#x110000;</Isim>"), malformed},
      {"empty_reference", withInside("<Isim>&#;</Isim>"), malformed},
      // Attributes.
      {"less_than_in_a_value", withInside("<Currency Kod=\"U<SD\"/>"), malformed},
      {"ampersand_in_a_value", withInside("<Currency Kod=\"U&SD\"/>"), malformed},
      {"duplicate_attribute", withInside("<Currency Kod=\"USD\" Kod=\"EUR\"/>"), malformed},
      {"unquoted_value", withInside("<Currency Kod=USD/>"), malformed},
      {"mixed_quotes", withInside("<Currency Kod=\"USD'/>"), malformed},
      {"attributes_run_together", withInside("<Currency Kod=\"USD\"CurrencyCode=\"USD\"/>"), malformed},
      {"attribute_without_value", withInside("<Currency Kod/>"), malformed},
      // Around the root.
      {"text_after_the_root", withInside("") + "\nx", malformed},
      {"second_root", withInside("") + "<Tarih_Date Tarih=\"04.01.2010\"/>", malformed},
      {"cdata_after_the_root", withInside("") + "<![CDATA[x]]>", malformed},
      {"text_before_the_root", kHead + "x" + kRoot + "</Tarih_Date>", malformed},
      {"declaration_not_at_the_start", "\n" + kHead + kRoot + "</Tarih_Date>", malformed},
      {"declaration_without_version", "<?xml encoding=\"UTF-8\"?>" + kRoot + "</Tarih_Date>", malformed},
      {"version_2", "<?xml version=\"2.0\"?>" + kRoot + "</Tarih_Date>", malformed},
      {"standalone_maybe", "<?xml version=\"1.0\" standalone=\"maybe\"?>" + kRoot + "</Tarih_Date>", malformed},
      {"instruction_named_xml", withInside("<?xml version=\"1.0\"?>"), malformed},
      // Comments, CDATA, characters.
      {"double_hyphen_in_a_comment", withInside("<!-- a -- b -->"), malformed},
      {"comment_ending_in_three_hyphens", withInside("<!-- a --->"), malformed},
      {"cdata_end_in_text", withInside("<Isim>a]]>b</Isim>"), malformed},
      {"control_character", withInside("<Isim>a\x01</Isim>"), malformed},
      {"utf8_noncharacter", withInside("<Isim>\xEF\xBF\xBF</Isim>"), malformed},
      {"unknown_markup", withInside("<!ELEMENT a ANY>"), malformed},
      // Cut off in transfer, at every kind of place.
      {"cut_in_the_declaration", "<?xml version=\"1.0\" enc", cut},
      {"cut_after_the_declaration", kHead, cut},
      {"cut_in_a_tag_name", kHead + "<Tarih_Da", cut},
      {"cut_in_an_attribute_value", kHead + "<Tarih_Date Tarih=\"04.0", cut},
      {"cut_after_the_root_tag", kHead + kRoot, cut},
      {"cut_in_text", kHead + kRoot + "<Isim>ABD", cut},
      {"cut_in_a_reference", kHead + kRoot + "<Isim>&am", cut},
      {"cut_in_a_comment", kHead + kRoot + "<!-- a -", cut},
      {"cut_in_an_instruction", kHead + kRoot + "<?pi a ?", cut},
      {"cut_in_cdata", kHead + kRoot + "<Isim><![CDATA[a]]", cut},
      {"cut_in_a_cdata_opening", kHead + kRoot + "<![CDA", cut},
      {"cut_in_an_end_tag", kHead + kRoot + "</Tarih_Da", cut},
      {"cut_in_a_character", kHead + kRoot + "<Isim>DAN\xC4", cut},
      {"cut_before_the_last_end_tag", real.substr(0, real.rfind("</Tarih_Date>")), cut},
      // Bytes that are not UTF-8.
      {"stray_continuation_byte", withInside("<Isim>\x80</Isim>"), encoding},
      {"overlong_slash", withInside("<Isim>\xC0\xAF</Isim>"), encoding},
      {"encoded_surrogate", withInside("<Isim>\xED\xA0\x80</Isim>"), encoding},
      {"beyond_unicode", withInside("<Isim>\xF5\x80\x80\x80</Isim>"), encoding},
      {"lead_byte_before_ascii", withInside("<Isim>\xC4I</Isim>"), encoding},
      {"bad_byte_in_a_name", withInside("<Is\xFFim/>"), encoding},
      {"latin5_without_a_declaration", kRoot + "<Isim>DAN\xDDMARKA</Isim></Tarih_Date>", encoding},
      {"eight_bit_byte_in_us_ascii", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>" + kRoot + "\xDD</Tarih_Date>",
       encoding},
      // Encodings the reader does not know.
      {"cyrillic", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>" + kRoot + "</Tarih_Date>",
       encoding + " (windows-1251)"},
      {"latin2", "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>" + kRoot + "</Tarih_Date>",
       encoding + " (ISO-8859-2)"},
      {"shift_jis", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>" + kRoot + "</Tarih_Date>",
       encoding + " (Shift_JIS)"},
      {"byte_order_mark_on_latin5", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>" + kRoot +
                                        "</Tarih_Date>",
       encoding},
  };
  for (const Case& c : cases) {
    const std::string why = reasonOf(c.bytes);
    // Only the start is compared, as some reasons go on with a name or a line number.
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.name << ": " << why;
  }
}

// The counterpart of the refusals: unusual but legal forms must be read, and with the right text,
// so each case checks the code and the name of its single currency.
TEST(BulletinXmlWellFormed, ReadsEveryFormAnXmlParserReads) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* code;  // the currency's code and name as read (UTF-8)
    // Empty for the cases whose Currency has no Isim: an absent name is read as an empty text, not
    // refused.
    const char* isim;
  };
  const std::string root = kRoot;
  // Character references count in Unicode whatever the declared encoding: 85 is U, hexadecimal 44
  // is D, and 304 or hexadecimal 130 is İ, which is how a US-ASCII document can still hold that
  // letter. A comment within Isim adds nothing, not even a blank, so ABD and DOLARI join. Blanks
  // around an attribute's value are dropped, so a tab, USD and a line break give USD.
  const Case cases[] = {
      {"comments_and_instructions_everywhere",
       "<?xml version='1.0' encoding='utf-8' standalone='yes' ?><!-- önce --><?pi x?>\n" + root +
           "<!--a--><Currency Kod='USD'><?pi?><Isim>ABD<!-- - -->DOLARI</Isim></Currency></Tarih_Date>\n<!-- "
           "sonra -->\n<?son?>\n",
       "USD", "ABDDOLARI"},
      {"references", kHead + root + "<Currency Kod=\"&#85;S&#x44;\"><Isim>&lt;&gt;&amp;&apos;&quot;&#304;&#x15F;</Isim>"
                                    "</Currency></Tarih_Date>",
       "USD", "<>&'\"İş"},
      {"cdata", kHead + root + "<Currency Kod=\"USD\"><Isim><![CDATA[<a & b>]]></Isim></Currency></Tarih_Date>", "USD",
       "<a & b>"},
      {"blanks_inside_tags", kHead + "<Tarih_Date\n Tarih = '04.01.2010' ><Currency\tKod=\"USD\" ><Isim >X</Isim\n>"
                                     "</Currency ></Tarih_Date >",
       "USD", "X"},
      {"white_space_in_an_attribute", kHead + root + "<Currency Kod=\"\tUSD\r\n\"/></Tarih_Date>", "USD", ""},
      {"byte_order_mark", "\xEF\xBB\xBF" + kHead + root + "<Currency Kod=\"USD\"/></Tarih_Date>", "USD", ""},
      {"no_declaration", root + "<Currency Kod=\"USD\"><Isim>DAN\xC4\xB0MARKA</Isim></Currency></Tarih_Date>", "USD",
       "DANİMARKA"},
      {"windows_1254", "<?xml version=\"1.0\" encoding=\"windows-1254\"?>" + root +
                           "<Currency Kod=\"USD\"><Isim>DAN\xDDMARKA \x80</Isim></Currency></Tarih_Date>",
       "USD", "DANİMARKA €"},
      // Latin-1 has no İ: the Ý of its byte 0xDD is no letter of code page 1254.
      {"latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + root +
                     "<Currency Kod=\"USD\"><Isim>\xC7\xDD\xE9</Isim></Currency></Tarih_Date>",
       "USD", "Ç?é"},
      {"us_ascii", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>" + root +
                       "<Currency Kod=\"USD\"><Isim>A&#x130;</Isim></Currency></Tarih_Date>",
       "USD", "Aİ"},
      {"element_names_in_turkish", kHead + root + "<Currency Kod=\"USD\"><Açıklama>x</Açıklama></Currency></Tarih_Date>",
       "USD", ""},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<Bulletin> b = readBulletinXml(c.bytes, &why);
    ASSERT_TRUE(b) << c.name << ": " << cp1254ToUtf8(why);
    // Has to stop the test on a wrong count, because the next lines index the first entry.
    ASSERT_EQ(b->currencies.size(), 1u) << c.name;
    EXPECT_EQ(cp1254ToUtf8(b->currencies[0].code), c.code) << c.name;
    EXPECT_EQ(cp1254ToUtf8(b->currencies[0].name), c.isim) << c.name;
  }
}

// Besides the counts and names, this repeats the cutting test on all three files, so breaks inside
// two-byte Turkish letters are met wherever a file is in UTF-8.
TEST(BulletinXmlWellFormed, RealBulletinsReadWholeWithTheirTurkishNames) {
  struct Case {
    const char* file;
    std::size_t currencies;
  };
  for (const Case& c : {Case{"archive-2010-01-04.xml", 13}, Case{"today-2015-12-04.xml", 18},
                        Case{"today-2020-10-08.xml", 20}}) {
    const std::string bytes = dataFile(c.file);
    std::string why;
    const std::optional<Bulletin> b = readBulletinXml(bytes, &why);
    ASSERT_TRUE(b) << c.file << ": " << cp1254ToUtf8(why);
    EXPECT_EQ(b->currencies.size(), c.currencies) << c.file;
    // A name is required of every entry, so a letter that upset the reading of one Isim would show
    // even for currencies not named below.
    for (const BulletinCurrency& entry : b->currencies) EXPECT_FALSE(entry.name.empty()) << c.file << " " << entry.code;
    ASSERT_TRUE(entryOf(*b, "DKK") && entryOf(*b, "GBP") && entryOf(*b, "USD")) << c.file;
    EXPECT_EQ(cp1254ToUtf8(entryOf(*b, "DKK")->name), "DANİMARKA KRONU") << c.file;
    EXPECT_EQ(cp1254ToUtf8(entryOf(*b, "GBP")->name), "İNGİLİZ STERLİNİ") << c.file;
    EXPECT_EQ(entryOf(*b, "USD")->name, "ABD DOLARI") << c.file;

    // Wherever a transfer breaks off, what arrived is refused.
    const std::size_t complete = bytes.rfind("</Tarih_Date>") + std::string_view("</Tarih_Date>").size();
    // Each prefix is a view into the same string, so nothing is copied, but the reader starts
    // afresh each time. Length 0 is the empty answer, and the last length lacks only the closing
    // bracket.
    for (std::size_t length = 0; length < complete; ++length)
      ASSERT_FALSE(readBulletinXml(std::string_view(bytes).substr(0, length), nullptr)) << c.file << " " << length;
  }
  // Kept in a variable because entryOf returns a pointer into it; a temporary bulletin would be
  // gone before the name is read.
  const std::optional<Bulletin> b2020 = readBulletinXml(dataFile("today-2020-10-08.xml"), nullptr);
  ASSERT_TRUE(b2020 && entryOf(*b2020, "XDR"));
  EXPECT_EQ(cp1254ToUtf8(entryOf(*b2020, "XDR")->name), "ÖZEL ÇEKME HAKKI (SDR)");
}

// Under the 1 MiB cap of an answer, no shape of document costs more than a linear pass.
TEST(BulletinXmlWellFormed, LargeDocumentsCostALinearPass) {
  // This is 1,048,576 bytes for the filler alone; the tags around it bring each document slightly
  // above that.
  const std::size_t size = std::size_t{1} << 20;
  // Each shape repeats something a reader could stumble over: one huge attribute value, question
  // marks that each might begin the end of an instruction, bare blanks, a crowd of tiny
  // constructs, and ampersands that each might open a reference.
  const std::string shapes[] = {
      withInside("<Currency Kod=\"" + std::string(size, 'A') + "\"/>"),
      withInside("<?pi " + std::string(size, '?') + "?>"),
      withInside(std::string(size, ' ')),
      withInside([&] {
        // One piece is 17 characters long, so about 61,700 rounds fill the mebibyte, each with an
        // element, a comment and an instruction.
        std::string many;
        while (many.size() < size) many += "<a/><!--x--><?p?>";
        return many;
      }()),
      kHead + "<Tarih_Date Tarih=\"04.01.2010\" Kod=\"" + std::string(size, '&') + "\"/>",
  };
  for (const std::string& bytes : shapes) {
    const std::clock_t start = std::clock();
    // The answer is ignored: an early refusal is as good as a full read here, and only the time
    // counts.
    reasonOf(bytes);
    // std::clock counts processor time of this process, so waiting for other programs does not use
    // up the half second. The message shows only the first 120 bytes, not the whole mebibyte.
    EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 0.5) << bytes.substr(0, 120);
  }
}

// Code page 1254 leaves seven bytes undefined; a document declared windows-1254 with one
// of them is refused with the byte named, wherever it stands, and every other byte
// above 0x7F reads as its character.
TEST(BulletinXmlEncodings, Windows1254RefusesTheBytesItLeavesUndefined) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"windows-1254\"?>\n" + kRoot + "\n";
  // The byte stands between two letters, so trimming the ends of the text cannot remove it and
  // hide a wrong reading.
  const auto inName = [&](char byte) {
    return head + "<Currency Kod=\"USD\"><Isim>A" + byte + "B</Isim></Currency></Tarih_Date>";
  };
  int undefined = 0;
  // The counter is an int because an eight-bit one could not go past 0xFF to end the loop.
  for (int b = 0x80; b <= 0xFF; ++b) {
    const char byte = static_cast<char>(b);
    char hex[8];
    // Written the way the reader's reason writes it, with two capital hexadecimal digits, since
    // the text is compared below.
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(b));
    // Listed by hand instead of asking the conversion code, so that the test does not share a
    // mistake with what it checks.
    const bool defined = b != 0x81 && b != 0x8D && b != 0x8E && b != 0x8F && b != 0x90 && b != 0x9D && b != 0x9E;
    std::string why;
    const std::optional<Bulletin> read = readBulletinXml(inName(byte), &why);
    if (defined) {
      ASSERT_TRUE(read) << hex << ": " << cp1254ToUtf8(why);
      // Names are kept in code page 1254, the document's own encoding here, so the byte must
      // survive as it is: 0x80 goes in and 0x80 comes out, with no conversion on either side.
      EXPECT_EQ(read->currencies.at(0).name, std::string("A") + byte + "B") << hex;
      continue;
    }
    ++undefined;
    EXPECT_FALSE(read) << hex << " read as " << (read ? cp1254ToUtf8(read->currencies.at(0).name) : "");
    // The whole reason is compared, with the byte, the encoding and the line, not just its start.
    EXPECT_EQ(cp1254ToUtf8(why), "XML belgesinin karakter kodlaması okunamıyor (" + std::string(hex) +
                                     " baytı windows-1254'te tanımsız; satır 3)");
    // In an attribute, a comment, after the root: refused all the same.
    for (const std::string& elsewhere :
         {head + "<Currency Kod=\"US" + byte + "\"/></Tarih_Date>", head + "<!-- " + byte + " --></Tarih_Date>",
          head + "</Tarih_Date><!-- " + byte + " -->"})
      EXPECT_EQ(reasonOf(elsewhere).rfind("XML belgesinin karakter kodlaması okunamıyor (" + std::string(hex), 0), 0u)
          << hex << ": " << reasonOf(elsewhere);
  }
  // Makes sure the refusing branch really ran for seven bytes, so the loop cannot pass by treating
  // them all as defined.
  EXPECT_EQ(undefined, 7);
  // ISO-8859-9 gives those bytes C1 controls, which XML allows: read, as before.
  const std::string latin5 = "<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>" + kRoot +
                             "<Currency Kod=\"USD\"><Isim>A\x81</Isim></Currency></Tarih_Date>";
  // Only acceptance is checked here: the same byte 0x81 is refused or read depending on the
  // encoding declared.
  EXPECT_EQ(reasonOf(latin5), "accepted");
}

// The bounds pass and the reader take their encoding names from one list: a name the
// one takes, the other takes too, in any case of its letters.
TEST(BulletinXmlEncodings, TheBoundsPassAndTheReaderTakeTheSameNames) {
  // The bytes are plain ASCII whatever name is declared, so the name alone decides between reading
  // and refusal.
  const auto declared = [](const std::string& name) {
    return "<?xml version=\"1.0\" encoding=\"" + name + "\"?>" + kRoot +
           "<Currency Kod=\"USD\"><Isim>ABD DOLARI</Isim></Currency></Tarih_Date>";
  };
  // Drives XmlPullReader directly, without the bounds pass and with no deadline. It must loop
  // until End or Error, as a problem further on is reported only when the reader gets there;
  // error() is asked for only after Error.
  const auto readerAlone = [](const std::string& bytes) {
    XmlPullReader xml(bytes, std::nullopt);
    XmlPullReader::Token token = xml.next();
    while (token != XmlPullReader::Token::End && token != XmlPullReader::Token::Error) token = xml.next();
    return token == XmlPullReader::Token::End ? std::string("accepted") : cp1254ToUtf8(xml.error());
  };
  for (const char* name : {"UTF-8", "utf8", "ISO-8859-9", "iso8859-9", "ISO_8859-9", "latin5", "LATIN5", "l5", "L5",
                           "windows-1254", "WINDOWS-1254", "cp1254", "ISO-8859-1", "iso_8859-1", "latin1", "l1",
                           "US-ASCII", "ascii"}) {
    const std::string bytes = declared(name);
    // An empty optional means the pass found nothing to object to; otherwise it holds the reason.
    EXPECT_EQ(bulletinMarkupOverBounds(bytes), std::nullopt) << name;
    EXPECT_EQ(readerAlone(bytes), "accepted") << name;
    EXPECT_EQ(reasonOf(bytes), "accepted") << name;
  }
  // Several of these are close to accepted names: windows-1252 beside windows-1254, latin2 beside
  // latin1, and utf-8x, which would slip through if only the start of a name were compared.
  for (const char* name : {"windows-1251", "windows-1252", "cp1252", "ISO-8859-2", "ISO-8859-15", "latin2", "l2",
                           "latin9", "UTF-16", "EBCDIC-US", "KOI8-R", "utf-8x"}) {
    const std::string bytes = declared(name);
    // The reason repeats the name as the document wrote it and has no line number, so it can be
    // compared whole.
    const std::string why = "XML belgesinin karakter kodlaması okunamıyor (" + std::string(name) + ")";
    const std::optional<std::string> bounds = bulletinMarkupOverBounds(bytes);
    // The word "passed" is used when there is no reason, so a name wrongly let through gives a
    // readable mismatch instead of reading an empty optional.
    EXPECT_EQ(bounds ? cp1254ToUtf8(*bounds) : "passed", why) << name;
    EXPECT_EQ(readerAlone(bytes), why) << name;
    EXPECT_EQ(reasonOf(bytes), why) << name;
  }
}

// A value element is its text only while it holds no element: with one inside, its own
// text alone would be another number ("17.8931" of "1<Kod>9</Kod>7.8931"), so it is no
// value of the bank's form and stays empty. Comments, instructions and CDATA are no
// elements and leave the value whole.
TEST(BulletinXmlValues, AValueWithAnElementInsideIsEmpty) {
  struct Case {
    const char* name;
    std::string forexBuying;  // the content of ForexBuying
    const char* read;         // what the reader gives
  };
  // The place and depth of the inner element do not matter: before, after or amid the digits, even
  // the empty br leaves no value. Text split by a comment, an instruction or CDATA is joined
  // again, so 7. and 89 and 31 give 7.8931.
  const Case cases[] = {
      {"plain", "7.8931", "7.8931"},
      {"element_inside", "1<Kod>9</Kod>7.8931", ""},
      {"empty_element_inside", "7.8931<br/>", ""},
      {"element_before", "<x/>7.8931", ""},
      {"value_only_inside_an_element", "<Deger>7.8931</Deger>", ""},
      {"nested_twice", "7<a><b>1</b></a>.8931", ""},
      {"comment_inside", "7.<!-- 5 -->8931", "7.8931"},
      {"instruction_inside", "7.8<?pi 5?>931", "7.8931"},
      {"cdata_inside", "7.<![CDATA[89]]>31", "7.8931"},
  };
  for (const Case& c : cases) {
    // The other three values are the same in each case, so a difference in the result can come
    // only from ForexBuying.
    const std::string bytes = kHead + kRoot + "<Currency Kod=\"USD\"><Unit>1</Unit><ForexBuying>" + c.forexBuying +
                              "</ForexBuying><ForexSelling>7.9073</ForexSelling><BanknoteBuying>7.8876"
                              "</BanknoteBuying><BanknoteSelling>7.9192</BanknoteSelling></Currency></Tarih_Date>";
    std::string why;
    const std::optional<Bulletin> b = readBulletinXml(bytes, &why);
    ASSERT_TRUE(b) << c.name << ": " << cp1254ToUtf8(why);
    EXPECT_EQ(b->currencies.at(0).forexBuying, c.read) << c.name;
    // An element inside one value must not upset the next: leaving ForexBuying has to clear
    // whatever was noted about it.
    EXPECT_EQ(b->currencies.at(0).forexSelling, "7.9073") << c.name;  // the next value is its own
    // The page has a USD row only with a value of the bank's form.
    EXPECT_EQ(bulletinRow(*b, 0).has_value(), std::string(c.read) == "7.8931") << c.name;
  }
}

}  // namespace
}  // namespace zelvo
