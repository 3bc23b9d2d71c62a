#pragma once
// The arithmetic half of the calculation area: the calculator's own copy of the rates,
// turned into TRL prices of one unit, and the evaluation of a whole text. Terms (an
// amount and a currency code) are converted into the result currency with the chosen
// rate kind and combined strictly from left to right. All arithmetic is exact decimal
// string arithmetic; no floating point.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_outcome.h"
#include "calc/value.h"
#include "rates/message_sink.h"
#include "rates/rate_set.h"

namespace zelvo::calc {

// Every amount, rate and running result of an evaluation has at most this many
// characters; the decimal routines keep exact results of any length, the calculator
// refuses longer ones.
inline constexpr std::size_t kMaxNumberLength = 999;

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

  // Evaluates the whole text and returns how it ended: Ok or ZeroDivisor with what to
  // insert behind the "=", or the ending that stopped it with what it names (the text of
  // each is calc/outcome_text.h's). Notices along the way (the substitution of a banknote
  // rate, the reset of a negative result) go to the sink in the order they arise. A term
  // in, or a result currency of, a currency whose rate of the chosen kind (after the
  // substitution) or unit is no rate stops the evaluation with NoRate; a term whose
  // letters are no code (nor "TRL") stops it with UnknownCode, or WithheldCode for a code
  // the stored bulletin names but cannot give. Digits and "." build the term's amount,
  // letters its code, an operator ends the term; anything else is ignored. Reads any text
  // without fault; forms the keys never produce are read as README.md describes.
  CalcOutcome Evaluate(std::string_view text, MessageSink& sink) const;

  // The rate the conversions use for value position `position` (page column order) of
  // the further currency with this code; empty when there is none.
  const std::string& furtherRate(std::string_view code, int position) const;

  // Whether an upper-case code names a currency of these rates: TRL, one of the 18, a
  // further currency, or one a stored kur.xml holds back (withheldFurther), which the
  // evaluation names with its own message.
  bool knowsCode(std::string_view code) const;

  // The rate kind of the conversions; a change applies from the next evaluation.
  void setRateType(RateType type) { m_rateType = type; }
  RateType rateType() const { return m_rateType; }

  // The currency results are written in: its code (one of the 18 or a further currency
  // of the rates, upper case), or nothing for TRL. A code the rates do not carry stops
  // every evaluation that converts a term with NoRate (WithheldCode for one of
  // RateSet::withheldFurther).
  void setResultCurrency(std::optional<std::string> code) { m_resultCode = std::move(code); }
  const std::optional<std::string>& resultCurrency() const { return m_resultCode; }

 private:
  // One row of the currency table: the 18 first, in Currency order, then the further
  // currencies of the bulletin in its order. Values are held in the rate set's column
  // order (a two-value currency has EFEKTİF ALIŞ and EFEKTİF SATIŞ in 0 and 1).
  struct CurrencyRow {
    std::uint32_t packedCode = 0;  // the three letters, as a term's code packs them; 0: none
    std::string code;
    int valueCount = kMaxValues;
    // Per kind (RateType order): the value position of the kind, -1 when the currency
    // does not quote it; and the position that stands in for it (with a notice), -1 when
    // none does. A stand-in replaces a kind not quoted at all, or, for a further
    // currency, a kind it quotes without a usable value.
    std::array<std::int8_t, kRateTypeCount> position{};
    std::array<std::int8_t, kRateTypeCount> standIn{};
    std::array<std::string, kMaxValues> quoted;   // as SetRates took them, no separators
    std::array<Value, kMaxValues> perUnit;        // quoted / unit
    std::array<bool, kMaxValues> quotedValid{};   // the quoted value was a number, not zero
    std::array<bool, kMaxValues> valid{};         // ... and something is left per unit
    std::string unit = "1";
    bool unitValid = true;
    bool unusable = false;  // the unit is zero or not a number
  };
  class Run;

  static CurrencyRow classicRow(Currency c);
  static CurrencyRow furtherRow(const FurtherCurrency& source);
  static void takeUnit(CurrencyRow& row, std::string_view unitText);
  static void divideByUnit(CurrencyRow& row);
  // The row with this packed code (0: none), or nothing.
  const CurrencyRow* row(std::uint32_t packedCode) const;
  // Whether the code is one of RateSet::withheldFurther of the rates last given.
  bool withheld(std::string_view code) const;

  std::vector<CurrencyRow> m_table;
  std::vector<std::string> m_withheld;
  RateType m_rateType = RateType::EfektifAlis;
  std::optional<std::string> m_resultCode;
};

}  // namespace zelvo::calc
