// The checks an "=" runs before evaluating, and the whole "=" path without the area.

#include <gtest/gtest.h>

#include "calc/calculate.h"
#include "calc/expression_check.h"
#include "tests/calc/calc_harness.h"

namespace zelvo::calc {
namespace {

// Feeds fixed texts to CheckSyntax, CheckCharacters and calculateText and compares what comes
// back. Two table-driven suites carry most rows: one asks only whether a text passes the syntax
// check, the other follows an "=" to its status, inserted text and message. Plain tests between
// them cover the misplaced comma, where the reported amount matters too, and the first character
// not allowed. Rows share no state, so their order is free.
struct SyntaxCase {
  const char* name;
  const char* text;
  bool passes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failure would print the row as raw bytes.
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << c.name; }

class Syntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(Syntax, Decides) { EXPECT_EQ(CheckSyntax(GetParam().text).passed(), GetParam().passes); }

// The generic parameter lets both row types use it, as each has a name field. GoogleTest builds
// test names from the result, so names must be unique within an instantiation and hold only
// letters, digits and underscores.
const auto rowName = [](const auto& row) { return std::string(row.param.name); };

// Line breaks may stand between terms and even inside one. Three decimals pass here, though the
// area's keys drop the third.
INSTANTIATE_TEST_SUITE_P(
    TypedForms, Syntax,
    ::testing::Values(SyntaxCase{"single_term", "2USD=", true},
                      SyntaxCase{"two_terms", "2USD+5EUR=", true},
                      SyntaxCase{"decimals_and_commas", "1,000.25USD*0.5EUR=", true},
                      SyntaxCase{"after_result", "2USD=2,992,288TRL+1USD=", true},
                      SyntaxCase{"one_item_per_line", "2USD\r\n+\r\n5EUR\r\n=", true},
                      SyntaxCase{"line_break_between_amount_and_code", "2.5\r\nUSD=", true},
                      SyntaxCase{"three_decimals_pasted", "1.234USD=", true},
                      SyntaxCase{"points_far_apart_in_two_amounts", "1.5USD+2.5EUR=", true}),
    rowName);

// These rows assert only that the text fails, not with which fault. The last one differs from the
// passing "1.5USD+2.5EUR=" just by its missing operator.
INSTANTIATE_TEST_SUITE_P(
    Faults, Syntax,
    ::testing::Values(SyntaxCase{"empty", "", false},
                      SyntaxCase{"starts_with_point", ".5USD=", false},
                      SyntaxCase{"starts_with_letter", "USD=", false},
                      SyntaxCase{"operator_second", "2+USD=", false},
                      SyntaxCase{"operator_fourth", "2US=", false},
                      SyntaxCase{"code_after_point", "12.USD=", false},
                      SyntaxCase{"code_after_operator", "2USD+EUR=", false},
                      SyntaxCase{"points_too_close", "2USD+1..5USD=", false},
                      SyntaxCase{"point_two_places_after_point", "2USD+1.5.USD=", false},
                      SyntaxCase{"point_after_code", "2USD.5=", false},
                      SyntaxCase{"operator_after_point", "2USD+15.=", false},
                      SyntaxCase{"four_letters", "2USDX=", false},
                      SyntaxCase{"two_points_in_one_amount", "1.23.4USD=", false},
                      SyntaxCase{"two_points_across_code", "1.5USD2.5EUR=", false}),
    rowName);

// A "," of an amount separates thousands only before groups of exactly three digits;
// anything else would change the number ("50,5" read as 505), so the check names the
// amount. Results the area wrote pass when read back.
TEST(CheckSyntax, NamesAnAmountWithAMisplacedComma) {
  struct Case {
    const char* name;
    const char* text;
    const char* amount;  // empty: the text passes
  };
  // A line break does not split a group: "1,0\r\n00" counts as 1,000. The amount is reported
  // whole, with its point, as in "1.5,0", and even when no code follows it, as in "2USD+12,34".
  const Case cases[] = {
      {"thousands", "1,000USD=", ""},
      {"thousands_with_decimals", "1,000,000.25USD=", ""},
      {"results_read_back", "2USD=2,992,288TRL+1USD=4,488,432TRL*1,234,567.891USD=", ""},
      {"amount_over_a_line_break", "1,0\r\n00USD=", ""},
      {"decimal_comma", "50,5USD=", "50,5"},
      {"decimal_comma_in_a_later_term", "2USD+12,34EUR=", "12,34"},
      {"decimal_comma_in_the_last_amount", "2USD+12,34", "12,34"},
      {"groups_of_two", "1,23,4USD=", "1,23,4"},
      {"comma_before_the_code", "1,USD=", "1,"},
      {"comma_after_the_point", "1.5,0USD=", "1.5,0"},
      {"four_digit_group", "1,0000USD=", "1,0000"},
  };
  for (const Case& c : cases) {
    const SyntaxCheck check = CheckSyntax(c.text);
    const bool misplaced = *c.amount != '\0';
    EXPECT_EQ(check.fault, misplaced ? SyntaxFault::MisplacedComma : SyntaxFault::None) << c.name;
    // Compared for passing rows as well, so a text without a fault must leave the amount empty.
    EXPECT_EQ(check.amount, c.amount) << c.name;
  }
  // A fault of the form that comes first is reported as such.
  EXPECT_EQ(CheckSyntax("2+USD50,5EUR=").fault, SyntaxFault::Form);
}

TEST(CheckCharacters, FindsTheFirstCharacterNotAllowed) {
  EXPECT_EQ(CheckCharacters("2USD+5EUR=\r\n1,000.5TRL*-/"), std::nullopt);
  // The letters before the colon are allowed, so the colon is returned and the blank further on is
  // not reached.
  EXPECT_EQ(CheckCharacters("2USD=Hata:Pozitif sonsuzluk."), ':');
  EXPECT_EQ(CheckCharacters("2 USD"), ' ');
  // Ş is the one byte 0xDE in code page 1254. It has to come back unsigned; as a signed char it
  // would be -34 and never equal 0xDE.
  EXPECT_EQ(CheckCharacters(utf8ToCp1254("2ŞUSD")), 0xDE);
}

// Each row expects either inserted text or one message, not both.
struct PathCase {
  const char* name;
  const char* text;
  CalcStatus status;
  const char* inserted;
  const char* message;  // UTF-8; empty: no message
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class EqualsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(EqualsPath, InsertsAndReports) {
  const Evaluator evaluator = defaultEvaluator();
  RecordingSink sink;
  const CalcOutcome outcome = calculateText(evaluator, GetParam().text, sink);
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_EQ(outcome.text, GetParam().inserted);
  const std::string message = GetParam().message;
  // An ASSERT, because the lines below index messages[0], which must not run on an empty list.
  ASSERT_EQ(sink.messages.size(), message.empty() ? 0u : 1u);
  if (!message.empty()) {
    EXPECT_EQ(utf8(sink.messages[0].text), message);
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(sink.messages[0].caption, "");
  }
}

// "2USD+5EUR" without a closing operator gives 2,992,288, the value of 2USD alone: a term counts
// once an operator follows it. A zero divisor inserts its error text without a message, and that
// text read back stops at its colon.
INSTANTIATE_TEST_SUITE_P(
    Texts, EqualsPath,
    ::testing::Values(
        PathCase{"result", "2USD+5EUR=", CalcStatus::Ok, "12,042,463TRL", ""},
        PathCase{"last_term_needs_an_operator", "2USD+5EUR", CalcStatus::Ok, "2,992,288TRL", ""},
        PathCase{"zero_divisor", "5USD/0TRL=", CalcStatus::ZeroDivisor,
                 "Hata:Pozitif sonsuzluk.", ""},
        PathCase{"blank", "2USD +1USD=", CalcStatus::BadCharacter, "", "Hatalı karakter: "},
        PathCase{"earlier_error_text", "5USD/0TRL=Hata:Pozitif sonsuzluk.+1USD=",
                 CalcStatus::BadCharacter, "", "Hatalı karakter::"},
        PathCase{"unknown_code", "1XYZ=", CalcStatus::UnknownCode, "", "XYZ bilinmeyen para birimi."},
        PathCase{"syntax", "USD=", CalcStatus::BadSyntax, "",
                 "Dizim hatası!\nKullanım:ParaMiktarı+Parabirimi+İşlem Operatorü."},
        PathCase{"thousands_comma", "1,000USD=", CalcStatus::Ok, "1,496,144,000TRL", ""},
        PathCase{"decimal_comma", "50,5USD=", CalcStatus::MisplacedComma, "",
                 "Geçersiz miktar: 50,5 (ondalık ayırıcı nokta: 50.5)"},
        PathCase{"misplaced_comma", "2USD+1,23,4EUR=", CalcStatus::MisplacedComma, "",
                 "Geçersiz miktar: 1,23,4 (virgül yalnız üç basamaklı grupları ayırır: 1,000)"}),
    rowName);

}  // namespace
}  // namespace zelvo::calc
