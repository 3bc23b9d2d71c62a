// The keyboard rules of the calculation area: key sequences and the text they leave.

#include <gtest/gtest.h>

#include "calc/char_class.h"
#include "tests/calc/calc_harness.h"

namespace zelvo::calc {
namespace {

struct KeyCase {
  const char* name;
  const char* keys;      // UTF-8; "\b" Backspace, "\r" Enter, "\n" Ctrl+Enter
  const char* expected;  // the area's text, CR LF line breaks
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeySequence : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeySequence, LeavesText) {
  CalcHarness calc;
  calc.type(GetParam().keys);
  EXPECT_EQ(utf8(calc.buffer.text()), GetParam().expected);
}

const auto rowName = [](const auto& row) { return std::string(row.param.name); };

INSTANTIATE_TEST_SUITE_P(
    Completion, KeySequence,
    ::testing::Values(KeyCase{"u_inserts_usd", "2u", "2USD"},
                      KeyCase{"capital_letter_too", "2E", "2EUR"},
                      KeyCase{"c_then_h", "2ch", "2CHF"},
                      KeyCase{"c_then_a", "2ca", "2CAD"},
                      KeyCase{"s_then_y", "2sy", "2SYP"},
                      KeyCase{"s_then_a", "2sa", "2SAR"},
                      KeyCase{"s_then_e", "2se", "2SEK"},
                      KeyCase{"j_then_y_inserts_py", "2jy", "2JPY"},
                      KeyCase{"j_then_o", "2jo", "2JOD"},
                      KeyCase{"i_then_l", "2il", "2ILS"},
                      KeyCase{"i_then_r", "2ir", "2IRR"},
                      KeyCase{"dotless_i_is_i", "2ı", "2I"},
                      KeyCase{"dotless_i_then_r", "2ır", "2IRR"},
                      KeyCase{"typed_dotted_capital_i_inserts_nothing", "2İ", "2"},
                      KeyCase{"letter_without_code_inserts_nothing", "2m", "2"},
                      KeyCase{"no_second_letter_fits", "2cx", "2C"},
                      KeyCase{"letters_locked_after_code", "2ue", "2USD"},
                      KeyCase{"letter_at_start_dropped", "u", ""},
                      KeyCase{"letter_after_point_dropped", "2.u", "2."},
                      KeyCase{"letter_after_operator_dropped", "2u+u", "2USD+"},
                      KeyCase{"after_comma_only_first_letter", "1,ca", "1,C"}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    ThirdLetterAfterBackspace, KeySequence,
    ::testing::Values(KeyCase{"usd_again", "2u\bd", "2USD"},
                      KeyCase{"chf_from_d", "2ch\bd", "2CHF"},
                      KeyCase{"sek_from_d_through_row_k", "2se\bd", "2SEK"},
                      KeyCase{"sar_from_k", "2sa\bk", "2SAR"},
                      KeyCase{"gbp_from_p", "2g\bp", "2GBP"},
                      KeyCase{"jpy_from_y", "2jy\by", "2JPY"},
                      KeyCase{"trl_from_l", "2t\bl", "2TRL"},
                      KeyCase{"ils_from_s", "2il\bs", "2ILS"},
                      KeyCase{"named_first_letter_wrong_second", "2se\bp", "2SE"},
                      KeyCase{"key_without_row", "2u\ba", "2US"}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    Amounts, KeySequence,
    ::testing::Values(KeyCase{"third_decimal_dropped", "2.555", "2.55"},
                      KeyCase{"second_point_dropped", "2.5.5", "2.55"},
                      KeyCase{"two_decimals_then_code", "2.55u", "2.55USD"},
                      KeyCase{"thousands_commas", "1,000u", "1,000USD"},
                      KeyCase{"second_comma_dropped", "1,,", "1,"},
                      KeyCase{"comma_after_point_dropped", "1.5,", "1.5"},
                      KeyCase{"point_after_operator_dropped", "5u+.", "5USD+"},
                      KeyCase{"point_at_start_dropped", ".", ""},
                      KeyCase{"digit_after_code_dropped", "2u5", "2USD"},
                      KeyCase{"blank_dropped", "2 u", "2USD"},
                      KeyCase{"point_again_after_backspace", "125.\b.", "125."},
                      KeyCase{"point_again_after_operator", "5u+5.\b.", "5USD+5."}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    Operators, KeySequence,
    ::testing::Values(KeyCase{"operator_after_bare_amount_dropped", "2+", "2"},
                      KeyCase{"equals_after_single_letter_dropped", "2c=", "2C"},
                      KeyCase{"second_operator_dropped", "2u+-", "2USD+"},
                      KeyCase{"all_four_operators", "1u+2e-3g*4a/5t", "1USD+2EUR-3GBP*4AUD/5TRL"}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    Evaluation, KeySequence,
    ::testing::Values(KeyCase{"two_usd", "2u=", "2USD=2,992,288TRL"},
                      KeyCase{"sum", "2u+5e=", "2USD+5EUR=12,042,463TRL"},
                      KeyCase{"continue_after_result", "2u=+1u=",
                              "2USD=2,992,288TRL+1USD=4,488,432TRL"},
                      KeyCase{"digit_after_result_dropped", "2u=5", "2USD=2,992,288TRL"},
                      KeyCase{"decimals", "1.5u=", "1.5USD=2,244,216TRL"},
                      KeyCase{"one_item_per_line", "2u\r+\r5e\r=",
                              "2USD\r\n+\r\n5EUR\r\n=12,042,463TRL"},
                      KeyCase{"zero_divisor", "5u/0t=", "5USD/0TRL=Hata:Pozitif sonsuzluk."}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    ControlKeys, KeySequence,
    ::testing::Values(KeyCase{"enter_inside_amount", "2\r5", "2\r\n5"},
                      KeyCase{"amount_goes_on_after_line_break", "2\r5u", "2\r\n5USD"},
                      KeyCase{"ctrl_enter_dropped", "2\n", "2"},
                      KeyCase{"backspace_over_line_break", "2\r\b", "2"},
                      KeyCase{"backspace_on_empty_area", "\b\b1", "1"},
                      KeyCase{"control_characters_dropped", "2\x03\x16\x18", "2"}),
    rowName);

TEST(Keyboard, EqualsWithBlankInTextShowsBadCharacterAndWritesNoResult) {
  CalcHarness calc;
  calc.buffer.setText("2USD +1USD");
  calc.type("=");
  EXPECT_EQ(calc.buffer.text(), "2USD +1USD=");
  ASSERT_EQ(calc.sink.messages.size(), 1u);
  EXPECT_EQ(utf8(calc.sink.messages[0].text), "Hatalı karakter: ");
  EXPECT_EQ(calc.sink.messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(calc.sink.messages[0].caption, "");
  // An "=" without a result takes nothing after it: "5USD=" there would show the value
  // of the text before it. Backspace removes the "=", and "=" evaluates anew.
  calc.type("5u.+=");
  EXPECT_EQ(calc.buffer.text(), "2USD +1USD=");
  calc.type("\r\r5");  // line breaks are let through, a digit after them is not
  EXPECT_EQ(calc.buffer.text(), "2USD +1USD=\r\n\r\n");
  calc.type("\b\b\b");
  EXPECT_EQ(calc.buffer.text(), "2USD +1USD");
  calc.sink.messages.clear();
  calc.type("=");
  EXPECT_EQ(calc.buffer.text(), "2USD +1USD=");
  EXPECT_EQ(calc.sink.messages.size(), 1u);
}

// An "=" left bare (a stopped evaluation that new rates would mend, an undone result):
// "1EUR=" typed behind it must not show the value of the expression before it.
TEST(Keyboard, NothingFollowsAnEqualsWithoutAResult) {
  CalcHarness calc;
  calc.buffer.setText("2USD+5EUR=");
  calc.type("1e=");
  EXPECT_EQ(calc.buffer.text(), "2USD+5EUR=");
  calc.type("\b+1e=");  // continued after the "=" was taken back
  EXPECT_EQ(calc.buffer.text(), "2USD+5EUR+1EUR=13,852,498TRL");
  calc.buffer.setText("2USD=2,992,288TRL");  // after a result the chain goes on
  calc.type("+1u=");
  EXPECT_EQ(calc.buffer.text(), "2USD=2,992,288TRL+1USD=4,488,432TRL");
}

// The "=" without a result is judged where the key goes in: a digit typed back inside an
// amount, or over a selection of the whole text, follows no "=" (both were dropped
// while the rule read the end of the text); at the end, behind line breaks too, it does.
TEST(Keyboard, EqualsWithoutAResultIsJudgedAtTheCaret) {
  struct Case {
    const char* name;
    std::size_t anchor, caret;  // the selection in "2USD+5EUR=\r\n"
    const char* keys;
    const char* expected;
    KeyOutcome outcome;
  };
  const Case cases[] = {
      {"caret_back_inside_amount", 6, 6, "5", "2USD+55EUR=\r\n", KeyOutcome::Taken},
      {"over_the_whole_text", 0, 12, "7", "7", KeyOutcome::Taken},
      {"over_the_equals", 9, 12, "3", "2USD+5EUR3", KeyOutcome::Taken},
      {"behind_the_line_break", 12, 12, "1", "2USD+5EUR=\r\n", KeyOutcome::AfterBareEquals},
      {"right_behind_the_equals", 10, 10, "+", "2USD+5EUR=\r\n", KeyOutcome::AfterBareEquals},
      {"enter_still_taken", 12, 12, "\r", "2USD+5EUR=\r\n\r\n", KeyOutcome::Taken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalcHarness calc;
    calc.buffer.setText("2USD+5EUR=\r\n");
    calc.buffer.select(c.anchor, c.caret);
    EXPECT_EQ(calc.input.OnChar(static_cast<unsigned char>(c.keys[0])), c.outcome);
    EXPECT_EQ(calc.buffer.text(), c.expected);
  }
}

// What the keys report: typed keys they refuse are still dropped without a word.
TEST(Keyboard, EachRefusedKeyNamesItsRule) {
  struct Case {
    const char* keys;  // typed before
    unsigned char key;
    KeyOutcome outcome;
  };
  const Case cases[] = {
      {"2", 'u', KeyOutcome::Taken},         {"2u", '5', KeyOutcome::OnlyOperatorAfterCode},
      {"2u", 'e', KeyOutcome::OnlyOperatorAfterCode}, {"2", '+', KeyOutcome::OperatorNeedsCode},
      {"2c", '5', KeyOutcome::CodeIncomplete}, {"2.55", '5', KeyOutcome::TwoDecimalsAtMost},
      {"2u+", 'e', KeyOutcome::CodeNeedsAmount}, {"2", 'm', KeyOutcome::NoSuchCode},
      {"2.5", '.', KeyOutcome::PointNotHere}, {"2.5", ',', KeyOutcome::CommaNotHere},
      {"2", ' ', KeyOutcome::NotInArea},     {"2", 0xFE, KeyOutcome::NotInArea},
  };
  for (const Case& c : cases) {
    CalcHarness calc;
    calc.type(c.keys);
    const std::string before = calc.buffer.text();
    EXPECT_EQ(calc.input.OnChar(c.key), c.outcome) << c.keys << " + " << c.key;
    if (c.outcome != KeyOutcome::Taken) {
      EXPECT_EQ(calc.buffer.text(), before);
    }
  }
  CalcHarness full;
  full.buffer = TextBuffer(3);
  full.buffer.setText("12");
  EXPECT_EQ(full.input.OnChar('u'), KeyOutcome::AreaFull);  // "USD" does not fit
  EXPECT_EQ(full.input.OnChar('3'), KeyOutcome::Taken);
  EXPECT_EQ(full.input.OnChar('4'), KeyOutcome::AreaFull);
  EXPECT_TRUE(full.sink.messages.empty());
}

TEST(Keyboard, PointFirstAfterClearingDependsOnEarlierKeysAndFailsSyntax) {
  CalcHarness calc;
  calc.type(".");
  EXPECT_EQ(calc.buffer.text(), "");  // nothing typed before: a point is refused
  calc.type("25");  // a second character allows a point from now on
  calc.buffer.setText("");  // "Temizle" leaves the input state alone
  calc.type(".5u=");
  EXPECT_EQ(calc.buffer.text(), ".5USD=");
  ASSERT_EQ(calc.sink.messages.size(), 1u);
  EXPECT_EQ(utf8(calc.sink.messages[0].text),
            "Dizim hatası!\nKullanım:ParaMiktarı+Parabirimi+İşlem Operatorü.");
}

TEST(Keyboard, RulesLookAtTheEndOfTheTextButInsertAtTheCaret) {
  CalcHarness calc;
  calc.type("2u+5");
  calc.buffer.setCaret(1);
  calc.type("7");  // the text ends in a digit, so a digit is accepted
  calc.type("e");  // the code completes as if typed at the end
  EXPECT_EQ(calc.buffer.text(), "27EURUSD+5");
}

TEST(Keyboard, PastedDigitsAcceptLetters) {
  CalcHarness calc;
  calc.type("2u");  // letters are locked after a code
  calc.buffer.setText("15");
  calc.type("u");
  EXPECT_EQ(calc.buffer.text(), "15USD");
}

TEST(Keyboard, CompletionReplacesSelection) {
  CalcHarness calc;
  calc.buffer.setText("12");
  calc.buffer.select(1, 2);
  calc.type("u");  // end "12": a first letter, inserted over the selected "2"
  EXPECT_EQ(calc.buffer.text(), "1USD");
}

TEST(Keyboard, FullAreaRefusesCompletionAndEqualsWholly) {
  CalcHarness calc;
  calc.buffer.setText(std::string(kCalcAreaLimit - 2, '1'));
  calc.type("u");  // "USD" does not fit: nothing, not "US"
  EXPECT_EQ(calc.buffer.text().size(), kCalcAreaLimit - 2);
  calc.buffer.setText(std::string(kCalcAreaLimit - 3, '1'));
  calc.type("u=");
  EXPECT_EQ(calc.buffer.text().size(), kCalcAreaLimit);
  // The "=" did not fit: no evaluation, but the user is told why.
  EXPECT_EQ(calc.sink.messages, std::vector<Message>{areaFullMessage()});
}

TEST(Keyboard, FullAreaSaysWhyTheResultIsMissing) {
  CalcHarness calc;
  std::string terms;
  while (terms.size() + 5 < kCalcAreaLimit - 5) terms += "1USD+";
  calc.buffer.setText(terms);
  calc.type("1u=");  // the "=" is the area's last character: the result has no room
  EXPECT_EQ(calc.buffer.text().back(), '=');
  EXPECT_EQ(calc.sink.messages, std::vector<Message>{areaFullMessage()});
  EXPECT_TRUE(utf8(areaFullMessage().text).starts_with("Hesap alanı dolu!"));
  EXPECT_EQ(areaFullMessage().icon, MessageIcon::Warning);
}

// Every "=" evaluates the whole text again: a warning raised by every term is shown once
// per "=", not once per term.
TEST(Keyboard, EachDistinctMessageOncePerEquals) {
  CalcHarness calc;
  calc.evaluator.setRateType(RateType::Alis);
  calc.evaluator.setResultCurrency("BGL");  // BGL quotes no ALIŞ: every term substitutes
  calc.type("1u+1u+1u+1u+1u+1u+1u+1u=");
  ASSERT_EQ(calc.sink.messages.size(), 1u);
  EXPECT_EQ(utf8(calc.sink.messages[0].text),
            "Bu tipin Alış bedeli belli değil Efektif Alış bedeli kullanılıyor.");
  calc.type("+1u=");
  EXPECT_EQ(calc.sink.messages.size(), 2u);

  // Distinct messages each appear once, in the order they first arose.
  CalcHarness mixed;
  mixed.evaluator.setRateType(RateType::Alis);
  mixed.type("1b-2b-3b=");  // substitution for every term, the reset twice
  ASSERT_EQ(mixed.sink.messages.size(), 2u);
  EXPECT_NE(utf8(mixed.sink.messages[0].text).find("Alış bedeli"), std::string::npos);
  EXPECT_NE(utf8(mixed.sink.messages[1].text).find("negatif"), std::string::npos);
}

TEST(Keyboard, StateAfterCodeAndAfterOperator) {
  CalcHarness calc;
  calc.type("2u");
  EXPECT_EQ(calc.input.state(), (InputState{{'U', 'S', 'D'}, 1, 2, 0}));
  calc.type("+");
  EXPECT_EQ(calc.input.state(), (InputState{{'S', 'D', '+'}, 1, 0, 1}));
}

TEST(Keyboard, DotlessIIsPushedTwiceAsItMatchesTwoTableEntries) {
  CalcHarness calc;
  calc.type("2ı");  // as ı, then as the lower case of İ (which completes nothing)
  EXPECT_EQ(calc.input.state(), (InputState{{'2', 'I', 0xFD}, 0, 1, 0}));
}

}  // namespace
}  // namespace zelvo::calc
