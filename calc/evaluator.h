#pragma once
// The arithmetic half of the calculation area: the calculator's own copy of the rates,
// turned into TRL prices of one unit, and the evaluation of a whole text. Terms (an
// amount and a currency code) are converted into the result currency with the chosen
// rate kind and combined strictly from left to right. All arithmetic is exact decimal
// string arithmetic; no floating point.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/value.h"
#include "rates/message_sink.h"
#include "rates/rate_set.h"

namespace zelvo::calc {

// Every amount, rate and running result of an evaluation has at most this many
// characters; the decimal routines keep exact results of any length, the calculator
// refuses longer ones.
inline constexpr std::size_t kMaxNumberLength = 999;

enum class EvaluationStatus {
  Ok,             // text is the grouped result and the result currency's code
  ZeroDivisor,    // text is "Hata:Pozitif sonsuzluk."
  NumberTooLong,  // text is empty; numberTooLongMessage() has been shown
  NoRate,         // text is empty; noRateMessage() has been shown
  UnknownCode,    // text is empty; unknownCodeMessage() has been shown
};

struct Evaluation {
  EvaluationStatus status = EvaluationStatus::Ok;
  std::string text;  // what goes behind the "=", code page 1254
};

class Evaluator {
 public:
  // No currency has a rate and every unit reads "1" until SetRates and SetUnits are
  // called.
  Evaluator();

  // Takes every currency's values as the set holds them (the further currencies of the
  // set, RateSet::further, with their own units at once) ("1,497,192"), drops the ","
  // separators (a text of one character stays as it is) and divides them by the units
  // last given to SetUnits. A value that is not a plain non-negative number (empty,
  // letters, a sign, two points), or is zero ("0", "0.00", "0,000"), or leaves nothing
  // per unit, is no rate: an evaluation that needs it stops.
  void SetRates(const RateSet& rates);

  // Takes every currency's unit and makes its rates per unit (a JPY rate of "13650"
  // for "100" becomes "136.5"). The rates are always divided from the texts SetRates
  // took, so calling SetUnits twice divides only once. A unit that is empty (the unit of
  // a currency without rates) or not a number leaves the currency without rates (an
  // evaluation that needs one stops); a unit of zero with rates that are not zero makes
  // the currency unusable: every evaluation that converts with it ends with
  // "Hata:Pozitif sonsuzluk.".
  void SetUnits(const RateSet& rates);

  // The rate the conversions use for value position `position` of currency c (per
  // unit, no separators); empty for positions the currency does not have. Every digit
  // of the division by the unit is kept (up to 17 fraction digits), however long.
  const std::string& rate(Currency c, int position) const;

  // Evaluates the whole text and returns what to insert behind the "=". Messages (the
  // substitution of a banknote rate, the reset of a negative result, a number too long)
  // go to the sink in the order they arise. A term in, or a result currency of, a
  // currency whose rate of the chosen kind (after the banknote substitution) or unit is
  // no rate stops the evaluation with noRateMessage; a term whose letters are no code
  // (nor "TRL") stops it with unknownCodeMessage. Digits and "." build the term's
  // amount, letters its code, an operator ends the term; anything else is ignored. Reads
  // any text without fault; forms the keys never produce are read as README.md describes.
  Evaluation Evaluate(std::string_view text, MessageSink& sink) const;

  // The rate the conversions use for value position `position` (page column order) of
  // the further currency with this code; empty when there is none.
  const std::string& furtherRate(std::string_view code, int position) const;

  // Whether an upper-case code names a currency of these rates: TRL, one of the 18, a
  // further currency, or one a stored kur.xml holds back (withheldFurther), which the
  // evaluation names with its own message.
  bool knowsCode(std::string_view code) const;

  // Rate kind in RateType order (0 EFEKTİF ALIŞ ... 3 SATIŞ); any other value acts as 0.
  int m_rateType = 0;
  // 0 = TRL, 1..18 = Currency 0..17; -1 (nothing chosen yet) and any other value act
  // as TRL.
  int m_resultCurrency = -1;
  // A further currency of the rates (its code, upper case) as the result currency; when
  // not empty it decides instead of m_resultCurrency. A code the rates do not carry
  // stops every evaluation with noRateMessage.
  std::string m_resultCode;

 private:
  struct CurrencyRates {
    std::array<std::string, kMaxValues> quoted;   // as SetRates took them, no separators
    std::array<Value, kMaxValues> perUnit;  // quoted / unit
    std::array<bool, kMaxValues> quotedValid{};  // the quoted value was a number, not zero
    std::array<bool, kMaxValues> valid{};        // ... and something is left per unit
    std::string unit = "1";
    bool unitValid = true;
    bool unusable = false;  // the unit is zero or not a number
  };
  // A currency of the bulletin beyond the 18: all four values in page column order.
  struct FurtherRates {
    std::uint32_t packedCode = 0;  // the three letters, as a term's code packs them
    std::string code;
    CurrencyRates rates;
  };
  class Run;

  void divideByUnit(Currency c);
  static void divideByUnit(CurrencyRates& r, int valueCount);
  const FurtherRates* further(std::uint32_t packedCode) const;
  // Whether the code is one of RateSet::withheldFurther of the rates last given.
  bool withheld(std::string_view code) const;

  std::array<CurrencyRates, kCurrencyCount> m_rates;
  std::vector<FurtherRates> m_further;
  std::vector<std::string> m_withheld;
};

// "Hata:Pozitif sonsuzluk.", the text that replaces the result after a zero divisor.
const std::string& zeroDivisorText();

// "ILS için geçerli kur yok.", warning icon: currency c has no usable rate.
Message noRateMessage(Currency c);

// The same for a further currency: "AED için geçerli kur yok.".
Message noRateMessage(std::string_view code);

// "XYZ bilinmeyen para birimi.", warning icon: a term's letters name no currency. The
// letters are shown in upper case, at most eight of them.
Message unknownCodeMessage(std::string_view code);

// "kur.xml saklı kurlarla eşleşmiyor; AED kuru kullanılamıyor, güncelleyin.", warning
// icon: the code is one the stored bulletin names but cannot give, since kur.raw does not
// record it (RateSet::withheldFurther). It stands where unknownCodeMessage (a term) or
// noRateMessage (the result currency) would, with the same status.
Message withheldCodeMessage(std::string_view code);

// "Sayı çok uzun!\nBir sayı en çok 999 karakter olabilir.", warning icon.
Message numberTooLongMessage();

}  // namespace zelvo::calc
