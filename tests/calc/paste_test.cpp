// Pasting into the calculation area: the text goes in whole as its keys would type it,
// or nothing changes and the outcome names the first character the keys refuse.

#include <gtest/gtest.h>

#include "calc/key_outcome.h"
#include "tests/calc/calc_harness.h"

namespace zelvo::calc {
namespace {

struct PasteCase {
  const char* name;
  const char* area;      // the text before the paste, caret at its end
  const char* pasted;    // UTF-8
  const char* expected;  // the text after it (CR LF line breaks)
  PasteOutcome outcome;
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class Paste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(Paste, TakesTheWholeTextOrNothing) {
  const PasteCase& c = GetParam();
  CalcHarness calc;
  calc.buffer.setText(c.area);
  const std::string before = calc.buffer.text();
  EXPECT_EQ(calc.input.paste(utf8ToCp1254(c.pasted)), c.outcome);
  EXPECT_EQ(utf8(calc.buffer.text()), c.outcome.taken() ? c.expected : before);
  EXPECT_TRUE(calc.sink.messages.empty());  // the caller names a refusal
}

const auto rowName = [](const auto& row) { return std::string(row.param.name); };
constexpr PasteOutcome kTaken{};

INSTANTIATE_TEST_SUITE_P(
    TakenWhole, Paste,
    ::testing::Values(
        PasteCase{"expression_evaluates", "", "2usd+5eur=", "2USD+5EUR=12,042,463TRL", kTaken},
        PasteCase{"codes_as_their_keys", "", "2U+5E=", "2USD+5EUR=12,042,463TRL", kTaken},
        PasteCase{"code_completed_on_the_second_letter", "", "2JPY+1CHF", "2JPY+1CHF", kTaken},
        PasteCase{"operator_after_a_result", "2USD=2,992,288TRL", "+1USD=",
                  "2USD=2,992,288TRL+1USD=4,488,432TRL", kTaken},
        PasteCase{"line_breaks_in_any_form", "", "2usd\n+\r5eur\r\n=\r\n",
                  "2USD\r\n+\r\n5EUR\r\n=12,042,463TRL", kTaken},
        PasteCase{"thousands_and_decimals", "", "1,000.25USD", "1,000.25USD", kTaken}),
    rowName);

// Each used to go in as pasted, or shortened without a word: the pasted "2USD" behind a
// result was then read as part of that result ("…TRL\r\n2USD+5EUR=" shows a false sum).
INSTANTIATE_TEST_SUITE_P(
    RefusedWhole, Paste,
    ::testing::Values(
        PasteCase{"expression_after_a_result", "1USD=1,496,144TRL\r\n", "2USD+5EUR=", "",
                  {KeyOutcome::OnlyOperatorAfterCode, 1, '2'}},
        PasteCase{"closing_equals_after_a_bare_amount", "", "5=", "",
                  {KeyOutcome::OperatorNeedsCode, 2, '='}},
        PasteCase{"equals_inside", "", "2usd=3", "", {KeyOutcome::EqualsBeforeEnd, 5, '='}},
        PasteCase{"after_an_equals_without_result", "2USD+5EUR=", "1EUR=", "",
                  {KeyOutcome::AfterBareEquals, 1, '1'}},
        PasteCase{"blank", "", "2usd 1", "", {KeyOutcome::NotInArea, 5, ' '}},
        PasteCase{"tab_is_no_key", "", "2\tUSD", "", {KeyOutcome::NotInArea, 2, '\t'}},
        PasteCase{"unknown_code", "", "1XYZ+1USD", "", {KeyOutcome::NoSuchCode, 2, 'X'}},
        PasteCase{"letter_other_than_the_completion", "", "2UDS", "",
                  {KeyOutcome::OnlyOperatorAfterCode, 3, 'D'}},
        PasteCase{"third_decimal", "", "2.555USD", "", {KeyOutcome::TwoDecimalsAtMost, 5, '5'}},
        PasteCase{"code_at_the_start", "", "USD", "", {KeyOutcome::CodeNeedsAmount, 1, 'U'}},
        PasteCase{"line_break_counts_one", "", "2USD\r\n+\r\n5 EUR", "",
                  {KeyOutcome::NotInArea, 9, ' '}}),
    rowName);

// Over a selection the keys' rules still read the end of the whole text, as for typed
// keys: after an "=" without a result they take a new amount over the whole text.
TEST(Paste, ReplacesTheSelectionAndTheKeysGoOnFromIt) {
  CalcHarness calc;
  calc.buffer.setText("2USD+5EUR=");
  calc.buffer.select(0, 10);
  EXPECT_TRUE(calc.input.paste("7EUR=").taken());
  EXPECT_EQ(calc.buffer.text(), "7EUR=12,670,245TRL");
  calc.type("+1u=");  // the state the paste left lets the calculation go on
  EXPECT_EQ(calc.buffer.text(), "7EUR=12,670,245TRL+1USD=14,166,389TRL");
}

TEST(Paste, TextTheAreaCannotHoldWholeIsRefused) {
  CalcHarness calc;
  calc.buffer.setText(std::string(4990, '1'));
  const PasteOutcome outcome = calc.input.paste("2345\r\n67890123");  // 5004 characters
  EXPECT_EQ(outcome.outcome, KeyOutcome::AreaFull);
  EXPECT_EQ(calc.buffer.text(), std::string(4990, '1'));
  EXPECT_TRUE(calc.input.paste("2345\r\n6789").taken());  // exactly 5000
  EXPECT_EQ(calc.buffer.text().size(), kCalcAreaLimit);
}

TEST(Paste, RefusalMessageNamesTheCharacterAndTheRule) {
  const Message afterResult = pasteRefusedMessage({KeyOutcome::OnlyOperatorAfterCode, 1, '2'});
  EXPECT_EQ(utf8(afterResult.text),
            "Yapıştırılan metin alınmadı: 1. karakter (\"2\") buraya yazılamaz.\n"
            "Bir para birimi kodundan ya da sonuçtan sonra yalnız bir işlem operatörü "
            "(+ - * / =) gelebilir.");
  EXPECT_EQ(afterResult.icon, MessageIcon::Warning);
  EXPECT_EQ(afterResult.caption, "");
  EXPECT_TRUE(utf8(pasteRefusedMessage({KeyOutcome::NotInArea, 5, ' '}).text)
                  .starts_with("Yapıştırılan metin alınmadı: 5. karakter (boşluk) buraya"));
  EXPECT_TRUE(utf8(pasteRefusedMessage({KeyOutcome::NotInArea, 2, 0xFE}).text)
                  .starts_with("Yapıştırılan metin alınmadı: 2. karakter (\"ş\") buraya"));
  EXPECT_EQ(utf8(pasteRefusedMessage({KeyOutcome::AreaFull, 1, 0}).text),
            "Yapıştırılan metin alınmadı: hesap alanında yeri yok.\nAlan en çok 5000 karakter alır.");
  // Every refusal says why, in a line of its own.
  for (int k = static_cast<int>(KeyOutcome::NotInArea); k <= static_cast<int>(KeyOutcome::EqualsBeforeEnd); ++k) {
    const std::string text = utf8(pasteRefusedMessage({static_cast<KeyOutcome>(k), 1, '1'}).text);
    const std::size_t lineBreak = text.find('\n');
    ASSERT_NE(lineBreak, std::string::npos) << k;
    EXPECT_GT(text.size() - lineBreak, 20u) << k;
  }
}

}  // namespace
}  // namespace zelvo::calc
