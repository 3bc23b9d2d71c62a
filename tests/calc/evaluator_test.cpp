// Evaluation of whole texts with the built-in page's rates: the inserted result and the
// messages, in order.

#include <gtest/gtest.h>

#include <vector>

#include "calc/thousands.h"
#include "tests/calc/calc_harness.h"

namespace zelvo::calc {
namespace {

// Runs whole calculation lines through the evaluator and compares both the text it would insert
// and the messages it shows. Rows of tables feed parameterised tests: a row sets the kind of rate
// and the result currency on a fresh default evaluator, evaluateShowing runs its text, and a
// recording sink keeps the messages in the order they came. Further tests pin the limit on the
// length of a number, on both sides of it, and the grouping of thousands by itself. Expected
// amounts follow from the rates of the built-in page, so a change to that page changes them too.
constexpr RateType kEfektifAlis = RateType::EfektifAlis, kEfektifSatis = RateType::EfektifSatis,
                   kAlis = RateType::Alis, kSatis = RateType::Satis;

// Shown when the chosen kind has no rate of its own for a currency and the matching Efektif rate
// stands in for it. The rows below meet this with BGL.
const char* const kAlisSubstitution =
    "Bu tipin Alış bedeli belli değil Efektif Alış bedeli kullanılıyor.";
const char* const kSatisSubstitution =
    "Bu tipin Satış bedeli belli değil Efektif Satış bedeli kullanılıyor.";
// Matched in full, including the two line breaks, so the evaluator's text and this one must change
// together.
const char* const kNegative =
    "İşlem sonucu Para birimi negatif degere ulaştı.\nPara birimleri negatif değer "
    "taşıyamaz.\nPara değeri sıfrlanıyor.İşlem 0 üzerinden devam edecek.";

// One row of the tables below. The first three fields after the name are the input, the last two
// the expected output.
struct EvalCase {
  const char* name;
  RateType rateType;
  const char* resultCurrency;  // nullptr: none chosen (TRL)
  // Given as the area holds it: line breaks are "\r\n", and the "=" that asks for the result is
  // part of the text.
  const char* text;
  // What goes in behind the "=", currency code included. It is empty when the evaluation stops
  // without a result.
  const char* inserted;
  std::vector<const char*> messages;  // UTF-8, in order
};

// Without this GoogleTest would print a failing row as raw bytes. It is found through the type of
// its argument, so it has to stay in the same namespace as EvalCase.
void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.name; }

// Converts the recorded code page 1254 texts to UTF-8, the encoding of the expected ones. Captions
// and icons are left out, so these rows do not check them.
std::vector<std::string> texts(const RecordingSink& sink) {
  std::vector<std::string> out;
  for (const Message& m : sink.messages) out.push_back(utf8(m.text));
  return out;
}

class Evaluate : public ::testing::TestWithParam<EvalCase> {};

// evaluateShowing does not merge repeated messages, so a message raised twice must be listed twice
// in its row.
TEST_P(Evaluate, InsertsResultAndShowsMessages) {
  Evaluator evaluator = defaultEvaluator();
  evaluator.setRateType(GetParam().rateType);
  // With nullptr the setter is not called at all, which tests the evaluator's initial state; the
  // rows that pass "TRL" test the explicit choice.
  if (GetParam().resultCurrency) evaluator.setResultCurrency(GetParam().resultCurrency);
  RecordingSink sink;
  // EXPECT rather than ASSERT, so that the messages are still compared when the inserted text is
  // wrong.
  EXPECT_EQ(evaluateShowing(evaluator, GetParam().text, sink).text, GetParam().inserted);
  // Copied into strings so that the comparison below is of contents; two const char* would be
  // compared as addresses.
  const std::vector<std::string> expected(GetParam().messages.begin(),
                                          GetParam().messages.end());
  EXPECT_EQ(texts(sink), expected);
}

// GoogleTest builds the test names from this, so names must be unique within an instantiation and
// hold just letters, digits and underscores.
const auto rowName = [](const auto& row) { return std::string(row.param.name); };

// Terms are converted before the operators apply. 2USD+5EUR is 2*1,496,144 + 5*1,810,035 =
// 12,042,463, and 100USD*0.9USD multiplies two lira amounts, 149,614,400 * 1,346,529.6. With a
// result currency the lira value is divided by that currency's rate, so 1,496,144TRL gives 1USD.
// Quotients are cut, not rounded: 2/3 ends in 6, and a quotient below the last kept decimal shows
// as 0.0.
INSTANTIATE_TEST_SUITE_P(
    Conversion, Evaluate,
    ::testing::Values(
        EvalCase{"two_usd", kEfektifAlis, nullptr, "2USD=", "2,992,288TRL", {}},
        EvalCase{"usd_and_eur", kEfektifAlis, nullptr, "2USD+5EUR=", "12,042,463TRL", {}},
        EvalCase{"result_trl_chosen", kEfektifAlis, "TRL", "2USD+5EUR=", "12,042,463TRL", {}},
        EvalCase{"result_usd", kEfektifAlis, "USD", "2USD+5EUR=", "8.04899996257044776USD", {}},
        EvalCase{"efektif_satis", kEfektifSatis, nullptr, "1USD=", "1,506,670TRL", {}},
        EvalCase{"alis", kAlis, nullptr, "1USD=", "1,497,192TRL", {}},
        EvalCase{"satis", kSatis, nullptr, "1USD=", "1,504,413TRL", {}},
        EvalCase{"trl_term_into_usd_divided_only", kEfektifAlis, "USD", "1,496,144TRL=", "1USD", {}},
        EvalCase{"products_of_converted_values", kEfektifAlis, nullptr, "100USD*0.9USD=",
                 "201,460,218,186,240TRL", {}},
        EvalCase{"thousands_separators_ignored", kEfektifAlis, nullptr, "1,000USD=", "1,496,144,000TRL", {}},
        EvalCase{"one_item_per_line", kEfektifAlis, nullptr, "2USD\r\n+\r\n5EUR\r\n=", "12,042,463TRL", {}},
        EvalCase{"quotient_truncated", kEfektifAlis, nullptr, "2TRL/3TRL=", "0.66666666666666666TRL", {}},
        EvalCase{"tiny_quotient", kEfektifAlis, nullptr, "1TRL/1000000000000000000TRL=", "0.0TRL", {}}),
    rowName);

// The result shown behind an earlier "=" is not read as a term; the calculation goes on from the
// expression before it. 2USD=2,992,288TRL+1USD= is 2,992,288 + 1,496,144 = 4,488,432, and with USD
// chosen the same text gives 2 + 1 = 3USD, whatever the lira figure shown.
INSTANTIATE_TEST_SUITE_P(
    Continuation, Evaluate,
    ::testing::Values(
        EvalCase{"shown_result_is_dropped", kEfektifAlis, nullptr, "2USD=2,992,288TRL+1USD=", "4,488,432TRL", {}},
        EvalCase{"switched_to_usd_before_continuing", kEfektifAlis, "USD", "2USD=2,992,288TRL+1USD=",
                 "3USD", {}},
        EvalCase{"results_on_several_lines", kEfektifAlis, nullptr, "1USD=1,496,144TRL\r\n*2TRL=", "2,992,288TRL",
                 {}}),
    rowName);

// A negative running value becomes 0 at once and later terms go on from there: 1USD-2USD+1TRL
// gives 1, not -1,496,143. A substitution is reported at every use of the rate, so 1USD+1EUR into
// BGL reports it twice, once for the conversion of each term, although neither term is in BGL. In
// 1BGL-2BGL both conversions come before the subtraction, hence the reset message last.
INSTANTIATE_TEST_SUITE_P(
    Messages, Evaluate,
    ::testing::Values(
        EvalCase{"negative_reset", kEfektifAlis, nullptr, "1USD-2USD=", "0TRL", {kNegative}},
        EvalCase{"goes_on_from_zero", kEfektifAlis, nullptr, "1USD-2USD+1TRL=", "1TRL", {kNegative}},
        EvalCase{"bgl_alis_once", kAlis, nullptr, "1BGL=", "869,959TRL", {kAlisSubstitution}},
        EvalCase{"bgl_satis_once", kSatis, nullptr, "1BGL=", "981,017TRL", {kSatisSubstitution}},
        EvalCase{"result_bgl_once_per_term", kAlis, "BGL", "1USD+1EUR=", "3.80304704014786903BGL",
                 {kAlisSubstitution, kAlisSubstitution}},
        EvalCase{"substitutions_then_reset_in_order", kAlis, nullptr, "1BGL-2BGL=", "0TRL",
                 {kAlisSubstitution, kAlisSubstitution, kNegative}},
        EvalCase{"efektif_kinds_need_no_substitution", kEfektifAlis, "BGL", "869,959TRL=", "1BGL", {}}),
    rowName);

// The error text takes the place of the result and no message is shown. It outlasts the rest of
// the line: adding 1USD after the division by zero does not bring a number back.
INSTANTIATE_TEST_SUITE_P(
    ZeroDivisor, Evaluate,
    ::testing::Values(
        EvalCase{"division_by_zero_term", kEfektifAlis, nullptr, "5USD/0TRL=", "Hata:Pozitif sonsuzluk.", {}},
        EvalCase{"zero_with_point", kEfektifAlis, nullptr, "5USD/0.0TRL=", "Hata:Pozitif sonsuzluk.", {}},
        EvalCase{"later_terms_do_not_hide_it", kEfektifAlis, nullptr, "5USD/0TRL+1USD=",
                 "Hata:Pozitif sonsuzluk.", {}}),
    rowName);

// Forms the keys never produce (pasted text): each has one defined reading.
INSTANTIATE_TEST_SUITE_P(
    PastedForms, Evaluate,
    ::testing::Values(
        EvalCase{"two_operators_the_later_counts", kEfektifAlis, nullptr, "2USD+*3TRL=", "8,976,864TRL", {}},
        EvalCase{"operator_first", kEfektifAlis, nullptr, "+5TRL=", "5TRL", {}},
        EvalCase{"bare_amount_unconverted", kEfektifAlis, nullptr, "2+3USD=", "4,488,434TRL", {}},
        EvalCase{"bare_amount_into_usd_unconverted", kEfektifAlis, "USD", "2+1USD=", "3USD", {}},
        EvalCase{"unknown_code_stops", kEfektifAlis, nullptr, "7XYZ+1TRL=", "", {"XYZ bilinmeyen para birimi."}},
        EvalCase{"unknown_code_after_a_good_term", kEfektifAlis, nullptr, "1USD+1XYZ=", "", {"XYZ bilinmeyen para birimi."}},
        EvalCase{"unknown_code_lower_case", kEfektifAlis, nullptr, "1xyz=", "", {"XYZ bilinmeyen para birimi."}},
        EvalCase{"two_letters_no_code", kEfektifAlis, nullptr, "1US=", "", {"US bilinmeyen para birimi."}},
        EvalCase{"four_letters_no_code", kEfektifAlis, nullptr, "7USDX+1TRL=", "", {"USDX bilinmeyen para birimi."}},
        EvalCase{"long_run_of_letters_named_in_part", kEfektifAlis, nullptr, "7ABCDEFGHIJ=", "",
                 {"ABCDEFGH... bilinmeyen para birimi."}},
        EvalCase{"unknown_code_after_the_equals_too", kEfektifAlis, nullptr, "1USD=1XYZ+", "", {"XYZ bilinmeyen para birimi."}},
        EvalCase{"lower_case_code", kEfektifAlis, nullptr, "2usd=", "2,992,288TRL", {}},
        EvalCase{"second_point_ends_amount", kEfektifAlis, nullptr, "1.2.9TRL=", "1.2TRL", {}},
        EvalCase{"point_first", kEfektifAlis, nullptr, ".5TRL=", "0.5TRL", {}},
        EvalCase{"point_last", kEfektifAlis, nullptr, "5.TRL=", "5TRL", {}},
        EvalCase{"point_alone", kEfektifAlis, nullptr, "1TRL+.TRL=", "1TRL", {}},
        EvalCase{"digits_after_code_join_amount", kEfektifAlis, nullptr, "2USD3TRL=", "23TRL", {}},
        EvalCase{"three_decimals", kEfektifAlis, nullptr, "1.125TRL*2TRL=", "2.25TRL", {}},
        EvalCase{"no_operator_no_term", kEfektifAlis, nullptr, "2USD", "0TRL", {}},
        EvalCase{"empty", kEfektifAlis, nullptr, "", "0TRL", {}},
        EvalCase{"other_characters_ignored", kEfektifAlis, nullptr, "2 U\tSD=", "2,992,288TRL", {}},
        EvalCase{"result_currency_trl_by_its_code", kEfektifAlis, "TRL", "1USD=", "1,496,144TRL", {}}),
    rowName);

TEST(EvaluateLength, NumbersUpTo999CharactersAreExact) {
  const Evaluator evaluator = defaultEvaluator();
  RecordingSink sink;
  // Exactly at the limit. As a TRL amount with no result currency it is neither multiplied nor
  // divided, so all the digits must come back unchanged.
  const std::string nines(999, '9');
  const CalcOutcome e = evaluateShowing(evaluator, nines + "TRL=", sink);
  EXPECT_EQ(e.status, CalcStatus::Ok);
  // The limit is on the number before grouping: 999 digits gain 332 commas in the shown text and
  // are still accepted.
  EXPECT_EQ(e.text, groupThousands(nines) + "TRL");
  EXPECT_TRUE(sink.messages.empty());
  // Leading zeros do not count against the limit.
  EXPECT_EQ(evaluator.Evaluate(std::string(1500, '0') + "5TRL=", sink).text, "5TRL");
}

// The text is a std::string because the long numbers are built at run time.
struct TooLongCase {
  const char* name;
  std::string text;
};

void PrintTo(const TooLongCase& c, std::ostream* os) { *os << c.name; }

class EvaluateTooLong : public ::testing::TestWithParam<TooLongCase> {};

// Expects the ending's message to be the sole one, which also shows that nothing behind the number
// that is too long was evaluated.
TEST_P(EvaluateTooLong, StopsWithMessageAndInsertsNothing) {
  const Evaluator evaluator = defaultEvaluator();
  RecordingSink sink;
  const CalcOutcome e = evaluateShowing(evaluator, GetParam().text, sink);
  EXPECT_EQ(e.status, CalcStatus::NumberTooLong);
  EXPECT_EQ(e.text, "");
  // ASSERT, because the lines below index the first message.
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0], numberTooLongMessage());
  EXPECT_EQ(utf8(sink.messages[0].text), "Sayı çok uzun!\nBir sayı en çok 999 karakter olabilir.");
}

// The limit holds at every stage. The first row goes on with 1USD-9USD, which would add a
// negative-value message if evaluation continued. 999 nines times the USD rate make 1,006 digits,
// and the product of two 600-digit amounts has 1,200. In the last row the point counts as well: 1
// + 1 + 998 = 1,000 characters, though there are just 999 digits.
INSTANTIATE_TEST_SUITE_P(
    Numbers, EvaluateTooLong,
    ::testing::Values(
        TooLongCase{"amount", std::string(1000, '7') + "TRL=1USD-9USD="},
        TooLongCase{"converted_amount", std::string(999, '9') + "USD="},
        TooLongCase{"running_result", std::string(600, '9') + "TRL*" + std::string(600, '9') +
                                          "TRL="},
        TooLongCase{"amount_with_decimals", "1." + std::string(998, '5') + "TRL="}),
    rowName);

struct GroupCase {
  const char* name;
  const char* number;
  const char* shown;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class Grouping : public ::testing::TestWithParam<GroupCase> {};

// Calls the form without a currency code, so the expected text is the number alone.
TEST_P(Grouping, SeparatesThousandsOfTheIntegerPartOnly) {
  EXPECT_EQ(groupThousands(GetParam().number), GetParam().shown);
}

// Groups are counted from the point, or from the end when there is none, towards the left:
// 1234567.891 becomes 1,234,567.891. The sign is not counted as a digit, and an empty number stays
// empty.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Grouping,
    ::testing::Values(GroupCase{"three_digits", "288", "288"},
                      GroupCase{"four_digits", "2992", "2,992"},
                      GroupCase{"eight_digits", "12042463", "12,042,463"},
                      GroupCase{"fraction_untouched", "1234567.891", "1,234,567.891"},
                      GroupCase{"long_fraction", "8.04899996257044776", "8.04899996257044776"},
                      GroupCase{"zero_point_zero", "0.0", "0.0"},
                      GroupCase{"sign_kept", "-1234", "-1,234"},
                      GroupCase{"empty", "", ""}),
    rowName);

}  // namespace
}  // namespace zelvo::calc
