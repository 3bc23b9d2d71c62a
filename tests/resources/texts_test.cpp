/*
 * Checks the dialog texts as CP1254 bytes: how the help text is put together, which phrases the
 * texts contain, that their line breaks are CR LF pairs, and that their lengths stay near the
 * expected ones.
 */
#include "resources/texts.h"

#include <gtest/gtest.h>

#include "rates/cp1254.h"

namespace zelvo {
namespace {

// A break at either end of the text counts as unpaired when its partner is missing, so "a\n" fails
// at index 1, while an empty text passes.
bool onlyCrLfBreaks(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
  }
  return true;
}

TEST(DialogTexts, HelpJoinsItsFourPartsInOrder) {
  const auto& parts = helpTextParts();
  EXPECT_EQ(helpText(), parts[0] + parts[1] + parts[2] + parts[3]);
  EXPECT_TRUE(parts[0].starts_with("KULLANIM:"));
  EXPECT_TRUE(parts[1].starts_with("\r\n\r\nHesap alan\xFDn\xFD temizlemek i\xE7in"));
  EXPECT_TRUE(parts[2].starts_with(utf8ToCp1254("\r\n\r\n    Hesaplamalar menüsünden İşlem Baz seçeneğini")));
  EXPECT_TRUE(parts[3].starts_with("\r\n\r\n"));
  for (const char* example : {"2USD=", "2USD+5EUR=", "100USD*0.9USD=165TRL", "AÇIKLAMALAR:"})
    EXPECT_NE(parts[0].find(utf8ToCp1254(example)), std::string::npos) << example;
  // About the lengths of the texts the dialog's layout was made for.
  const std::size_t lengths[] = {1397, 862, 967, 203};
  for (int i = 0; i < 4; ++i) {
    // The tolerance is a tenth of each length: for 1397 it is 139.7, so sizes from 1258 to 1536
    // pass.
    EXPECT_NEAR(static_cast<double>(parts[static_cast<std::size_t>(i)].size()), lengths[i], lengths[i] * 0.1) << i;
    EXPECT_TRUE(onlyCrLfBreaks(parts[static_cast<std::size_t>(i)])) << i;
  }
}

TEST(DialogTexts, TermsEndWithTheAcceptButtonsMeaning) {
  EXPECT_TRUE(onlyCrLfBreaks(termsText()));
  EXPECT_NE(termsText().find("1.07b+"), std::string::npos);
  EXPECT_NE(termsText().find(utf8ToCp1254("\"Kabul ediyorum\" düğmesine")), std::string::npos);
  EXPECT_NEAR(static_cast<double>(termsText().size()), 836, 84);
}

}  // namespace
}  // namespace zelvo
