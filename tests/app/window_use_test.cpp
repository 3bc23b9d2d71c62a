// The window as a user who has never seen it works it: with the mouse and the keyboard
// only, with the standard shortcuts, and with texts that raise many messages.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <string>

#include "calc/calc_input.h"
#include "platform/testing/modal_script.h"
#include "rates/cp1254.h"
#include "resources/resource_ids.h"
#include "tests/app/app_fixture.h"

namespace zelvo {
namespace {

using platform::Dialog;
using platform::ModalScript;

const std::string kMainCaption = "Zelvo 1.07b+";
constexpr int kAlis = 2, kBgl = 13;

void typeKeys(const char* keys) {
  QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(keys));
}

using WindowUse = RunningWindow;

// Every "=" evaluates the whole text again; a warning that every term raises shows once
// per "=".
TEST_F(WindowUse, EachDistinctMessageShowsOncePerEquals) {
  ModalScript script;
  script.expectDialog(kMainCaption).run([&](Dialog& d) {
    d.ControlAs<QComboBox>(ids::kRateTypeCombo)->setCurrentIndex(kAlis);
    emit d.ControlAs<QComboBox>(ids::kRateTypeCombo)->activated(kAlis);
    d.ControlAs<QComboBox>(ids::kResultCurrencyCombo)->setCurrentIndex(kBgl);
    emit d.ControlAs<QComboBox>(ids::kResultCurrencyCombo)->activated(kBgl);
    typeKeys("1u+1u+1u+1u+1u+1u+1u+1u=");
    ASSERT_EQ(boxes_.texts().size(), 1u);
    EXPECT_EQ(cp1254ToUtf8(boxes_.texts()[0]),
              "Bu tipin Alış bedeli belli değil Efektif Alış bedeli kullanılıyor.");
    typeKeys("+1u=");
    EXPECT_EQ(boxes_.texts().size(), 2u);
    EXPECT_EQ(boxes_.texts()[1], boxes_.texts()[0]);
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

// At the limit the "=" (or the result behind it) has no room: one box says why.
TEST_F(WindowUse, FullAreaSaysWhyEqualsGivesNoResult) {
  ModalScript script;
  script.expectDialog(kMainCaption).run([&](Dialog& d) {
    std::string terms;
    while (terms.size() + 5 < calc::kCalcAreaLimit - 3) terms += "1USD+";
    d.SetControlText(ids::kCalcArea, terms);
    area().moveCursor(QTextCursor::End);
    typeKeys("1u=");  // "=" fits, the result does not
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{calc::areaFullMessage().text});
    EXPECT_EQ(area().cp1254Text().back(), '=');

    boxes_.clear();
    d.SetControlText(ids::kCalcArea, std::string(calc::kCalcAreaLimit - 3, '1'));
    area().moveCursor(QTextCursor::End);
    typeKeys("u=");  // "USD" fills the area: the "=" itself has no room
    EXPECT_EQ(area().cp1254Text().size(), calc::kCalcAreaLimit);
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{calc::areaFullMessage().text});
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

}  // namespace
}  // namespace zelvo
