#pragma once
// The central bank's daily XML bulletin as the system keeps it, and its conversion into
// a page in the layout of the bank's classic rates page (the built-in default page), so
// that everything that reads kur.raw (start-up, the panel, the calculator, the rate
// files, the archive) reads a bulletin unchanged.
//
// The model holds what the bulletin says, unconverted: texts in code page 1254, values
// exactly as the XML gives them ("1.4810"; "1497192" in old-lira bulletins before 2005;
// "" where the bulletin leaves a value empty), only the white space around them
// removed. It knows nothing of XML (update/bulletin_xml.h reads it) or of the network.
//
// The conversion never guesses: a currency is taken from the bulletin's currency of the
// same code only (the Syrian pound also from "FYP", its code in older bulletins; never
// BGL from BGN nor ROL from RON, whose units of account differ), with all of its values
// in the bank's form, else it is left without rates. The six currencies that have
// banknote rates only (BGL..ILS) take BanknoteBuying and BanknoteSelling, never forex
// values.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rates/rate_set.h"
#include "time/date.h"

namespace zelvo {

struct BulletinCurrency {
  std::string code;  // Kod, else CurrencyCode: "USD", "FYP", "XDR"
  std::string name;  // Isim, the Turkish name
  std::string unit, forexBuying, forexSelling, banknoteBuying, banknoteSelling;
};

struct Bulletin {
  Date date;                         // Tarih="DD.MM.YYYY"
  std::string number;                // Bulten_No ("2010/1"); empty when the bulletin has none
  std::vector<BulletinCurrency> currencies;  // in document order
};

// "OCAK" .. "ARALIK" (UTF-8), as the classic page names month 1..12; empty for any
// other number.
std::string_view turkishMonthNameUtf8(int month);

// One of our currencies as the page writes it: the unit ("1", "100") and the values in
// value-position order (four, or the two banknote values of BGL..ILS), each in the
// page's form: the integer part grouped in thousands with ",", the fraction as the
// bulletin gives it ("1497192" -> "1,497,192", "1.4810" stays).
struct BulletinRow {
  std::string unit;
  std::vector<std::string> values;
};

// Currency c's row, or nothing when the bulletin has no currency of that code, or one
// of the values the row needs is empty, zero, not a number of the bank's form (digits
// with at most one "."), or too long for its field once grouped; likewise a unit that
// is not a whole number of at least 1.
std::optional<BulletinRow> bulletinRow(const Bulletin& bulletin, Currency c);

// Every currency of the bulletin beyond the 18, in bulletin order: those whose code is
// three letters "A".."Z", is not one of the 18 (nor "FYP", the Syrian pound's older
// code, nor "TRL") and has not come before. Unit and values are checked as bulletinRow
// checks them, each on its own: a refused value becomes empty, a refused unit leaves
// the unit empty (the currency then has no usable rate). Values are in the page's form.
std::vector<FurtherCurrency> furtherCurrencies(const Bulletin& bulletin);

// The bulletin's further currencies and number, put into a set loaded from its page.
void addBulletinExtras(const Bulletin& bulletin, RateSet& rates);

// Whether the bulletin gives a row for at least one of our currencies: the least a
// bulletin must carry to replace the stored page.
bool bulletinHasOurRates(const Bulletin& bulletin);

// The page of this bulletin (code page 1254, LF line ends): the classic page's title
// line ("<H3>    04 OCAK 2010 GÜNÜ SAAT 15:30'DA ...") and announcement line (time
// "15:30", date 01/04/2010) at their fixed positions, the bulletin number when there
// is one, the column headings, then one row per currency that bulletinRow gives, in
// currency order and the classic columns, and the marker line of the page reader
// (rates/page_parser.h) naming the others.
std::string bulletinPage(const Bulletin& bulletin);

}  // namespace zelvo
