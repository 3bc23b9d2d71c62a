// The manual rates on the real window: dialog 140 opened from "&El ile...", its edits,
// its three buttons and elsonuc.ini, and the stored values reloaded by "El ile
// &Belirlenmiş Değerler", also after a restart. Values are typed with real key presses.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "window/main_dialog.h"
#include "window/zelvo_app.h"
#include "calc/qt/calc_edit.h"
#include "platform/testing/message_box_recorder.h"
#include "platform/testing/modal_script.h"
#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/page_parser.h"
#include "rates/rate_file.h"
#include "resources/resource_ids.h"
#include "tests/window/app_fixture.h"

namespace zelvo {
namespace {

using platform::Dialog;
using platform::ModalScript;

// Indexes into the currency list. From kBgl (12) up, a currency has just two values, the banknote
// pair, while those below it have four, so many checks split at kBgl.
constexpr Currency kUsd = 0, kJpy = 6, kEur = 11, kBgl = 12, kIrr = 13, kIls = 17;
// These number the entries of the kind combo, not the positions in a RateSet. The banknote buying
// rate is kind 0, but USD keeps it at position 2 and its ALIŞ at position 0.
constexpr int kEfektifAlis = 0, kEfektifSatis = 1, kAlis = 2, kSatis = 3;
const std::string kMainCaption = "Zelvo 1.07b+";
// Dialog and box texts are compared as cp1254 bytes while the literals here are UTF-8, so every
// expected text with Turkish letters has to be converted first.
const std::string kManualCaption = utf8ToCp1254("Yeni Değer Belirle");
const Message kNotSaved{utf8ToCp1254("Değerleri kaydetmeden Geçerli Kılamazsınız"), utf8ToCp1254("Uyarı"),
                        MessageIcon::Warning};

int edit(Currency c) { return ids::manualEdit(c); }

// Replaces an edit's text by typing, as the user does: select all, then the keys.
void typeInto(Dialog& d, Currency c, const char* text) {
  auto* line = d.ControlAs<QLineEdit>(edit(c));
  // A fatal assertion needs a function returning void and leaves only this helper. The calling
  // test step goes on, so its later checks will fail as well.
  ASSERT_NE(line, nullptr);
  line->setFocus();
  line->selectAll();
  // With an empty text the loop below presses no key and the old text would merely stay selected;
  // Delete is what empties the edit.
  if (*text == '\0') QTest::keyClick(line, Qt::Key_Delete);
  // Decoding first makes a letter such as "ş", two bytes in UTF-8, arrive as one QChar and
  // therefore as one key event.
  for (const QChar ch : QString::fromUtf8(text)) {
    if (ch.unicode() < 0x80)
      QTest::keyClick(line, static_cast<char>(ch.unicode()));
    else  // QTest knows only ASCII keys; a Turkish letter comes as its text
      QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// Whether the edit is read-only; every call also checks that it looks so (the window's
// colour behind its text) exactly while it is.
bool isReadOnly(const Dialog& d, Currency c) {
  const auto* line = d.ControlAs<QLineEdit>(edit(c));
  // A missing edit is answered as editable, so a check that expects read-only fails instead of
  // crashing.
  if (!line) return false;
  const QPalette& palette = line->palette();
  // Comparing the two booleans catches both mistakes: a read-only edit that looks editable and an
  // editable one painted like the window.
  EXPECT_EQ(palette.color(QPalette::Base) == palette.color(QPalette::Window), line->isReadOnly()) << c;
  return line->isReadOnly();
}

// Only hour and minute vary; the day is fixed. std::tm counts months from 0 and years from 1900,
// so 11 and 126 mean December 2026 and localTime(7, 5) is stamped "15/12/2026  07:05".
std::tm localTime(int hour, int minute) {
  std::tm t{};
  t.tm_mday = 15, t.tm_mon = 11, t.tm_year = 126, t.tm_hour = hour, t.tm_min = minute;
  return t;
}

// The default page's rates as the first opening copies them: its JPY, IRR and ROL are
// per 1 unit and the dialog asks for them per 100.
RateSet pageRatesPer100() {
  // The scaled values are written out rather than computed, so the expectation does not depend on
  // the scaling it checks. For example, 13,599 for 1 JPY becomes 1,359,900 at position 2.
  RateSet rates = defaultPageRates();
  const std::pair<Currency, std::vector<const char*>> per100[] = {
      {kJpy, {"1,365,000", "1,374,100", "1,359,900", "1,379,300"}},
      {kIrr, {"13,700", "20,600"}},
      {14, {"4,100", "4,700"}},
  };
  // The list lengths follow the currency: four positions for JPY, two for IRR and for currency 14.
  // Every other rate stays as the page gives it.
  for (const auto& [c, values] : per100)
    for (std::size_t p = 0; p < values.size(); ++p) rates.setValue(c, static_cast<int>(p), values[p]);
  return rates;
}

// What the window shows of the current rates: the panel for two currencies, two
// calculations, the date and time, the caption and the two menu items.
struct Shown {
  // Compared by position, so two snapshots are equal only if each text matches at the same place;
  // shown() must fill it in one fixed order.
  std::vector<std::string> texts;
  bool operator==(const Shown&) const = default;
};

// The running window with a clock the test sets (the time stamps of elsonuc.ini).
class ManualRates : public RunningWindow {
 protected:
  // Runs the whole program once on folder_ and returns when the main window has closed. The
  // ModalScript must be set up before this call, because its steps run inside it. Calling it again
  // acts as a restart, with the files of the previous run still in the folder.
  int runApp() {
    CZelvoApp app(folder_);
    // The hook hands over the main window before it runs. Without it the script steps could not
    // reach the window through window(), calculate() or shown().
    app.m_beforeRun = [this](CZelvoDlg& dialog) {
      window_ = &dialog;
      // The clock captures the fixture and reads now_ each time it is asked, so a step may change
      // the time while a dialog is open and the next stamp shows the new one.
      dialog.m_clock = Clock([this] { return instantShowing(now_); });
    };
    return app.InitInstance();
  }
  std::string file(const char* name) { return readFileBytes(folder_ / name).value_or("<none>"); }

  // Types `text` (ASCII) into the emptied calculation area through its keyboard rules.
  std::string calculate(const char* text) {
    // The area has to start empty, since the returned text is its whole content: "2USD=" comes
    // back as "2USD=2,992,288TRL", and an expression whose currency has no rate comes back as
    // typed.
    window_->SetControlText(ids::kCalcArea, "");
    for (const char* ch = text; *ch; ++ch) area().sendChar(static_cast<unsigned char>(*ch));
    return area().cp1254Text();
  }

  // Taking a snapshot changes the window: it leaves kIrr as the base currency and the last
  // calculation in the area. Two snapshots stay comparable because each one sets these itself
  // before reading.
  Shown shown(Dialog& d) {
    Shown s;
    // USD is quoted per 1 unit in both sources, JPY per 1 or per 100 depending on the source, and
    // IRR has the banknote pair only, so a wrong unit or a wrong position shows up in one of them.
    for (Currency c : {kUsd, kJpy, kIrr}) {
      d.SelectComboItem(ids::kBaseCurrencyCombo, c);
      window().ShowRates(c);
      for (int id : {ids::kBaseText, ids::kAlis, ids::kSatis, ids::kEfAlis, ids::kEfSatis})
        s.texts.push_back(d.ControlText(id));
    }
    for (const char* text : {"2USD=", "100JPY=", "1000IRR+1ILS="}) s.texts.push_back(calculate(text));
    for (int id : {ids::kUpdateDate, ids::kUpdateTime, ids::kSourceGroup}) s.texts.push_back(d.ControlText(id));
    // The menu states are stored as texts so that a difference names the item when the comparison
    // fails.
    s.texts.push_back(d.IsMenuItemEnabled(ids::kMenuCentralBank) ? "32781 on" : "32781 off");
    s.texts.push_back(d.IsMenuItemEnabled(ids::kMenuStoredManual) ? "32785 on" : "32785 off");
    return s;
  }

  // Every test starts at 07:05 unless it sets the clock, which is why that time appears in the
  // expected stamps.
  std::tm now_ = localTime(7, 5);
};

// The manual dialog's script is written after the main one but runs in the middle of it:
// chooseMenuItem opens the dialog, and the next step of the main script follows once that dialog
// has closed.
TEST_F(ManualRates, FirstOpeningCreatesElsonucFromSonucAndShowsBanknoteBuyingRates) {
  Shown before;
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([&](Dialog& d) {
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuStoredManual));  // no elsonuc.ini yet
        // Kept outside the steps because it is filled before the manual dialog opens and compared
        // after it was cancelled.
        before = shown(d);
      })
      .chooseMenuItem(ids::kMenuManual)
      .run([&](Dialog& d) { EXPECT_EQ(shown(d), before); })  // cancelled: nothing changed
      .closeBox();
  script.expectDialog(kManualCaption)
      .run([&](Dialog& d) {
        // The copy already exists while the dialog has only just opened, before any button. Its
        // stamp line ends with a bare line feed, whereas the file rewritten by the OK button ends
        // with a carriage return and line feed.
        EXPECT_EQ(file("elsonuc.ini"),
                  formatRateLines(pageRatesPer100(), UnitColumn::AllOnes) + "El ile 15/12/2026  07:05\n");
        EXPECT_EQ(d.ControlText(ids::kManualRateTypeCombo), cp("EFEKTİF ALIŞ"));
        const RateSet page = pageRatesPer100();
        for (Currency c = 0; c < kCurrencyCount; ++c) {
          // valuePosition is needed because the same kind sits at position 2 for a currency with
          // four values and within the first two positions for one with the banknote pair.
          EXPECT_EQ(d.ControlText(edit(c)), page.value(c, valuePosition(c, RateType::EfektifAlis))) << c;
          EXPECT_FALSE(isReadOnly(d, c)) << c;
          EXPECT_EQ(d.ControlAs<QLineEdit>(edit(c))->maxLength(), 11) << c;
        }
        // Two literal values back up the loop, which takes its expectation from helper functions
        // and could agree with a shared mistake.
        EXPECT_EQ(d.ControlText(edit(kUsd)), "1,496,144");
        EXPECT_EQ(d.ControlText(edit(kJpy)), "1,359,900");  // 13,599 for 1 JPY on the page
        EXPECT_EQ(d.ControlText(platform::kIdOk), cp("Değerleri Geçerli  Kıl"));
        typeInto(d, kUsd, "123456789012345");  // cut at 11 characters
        EXPECT_EQ(d.ControlText(edit(kUsd)), "12345678901");
      })
      .click(platform::kIdCancel);
  EXPECT_EQ(runApp(), 0);
  // The cut value was still unsaved when Cancel was clicked, so this also shows that Cancel drops
  // typed values without asking.
  EXPECT_TRUE(boxes_.boxes().empty());
}

// QLineEdit's maximum length cuts text set by the program as well as typed text. A plain limit of
// 11 would therefore shorten a longer stored rate, and saving would write the shortened number
// back.
TEST_F(ManualRates, AStoredRateLongerThanTheTypingLimitIsShownAndSavedWhole) {
  RateSet stored = defaultPageRates();
  stored.setValue(kEur, 2, "12,345,678,901");  // 14 characters, as a page may give
  // Writing the file beforehand keeps the opening from copying the page's rates; the dialog reads
  // this one instead.
  ASSERT_TRUE(writeManualRateFile(folder_ / "elsonuc.ini", stored, localTime(6, 0)));
  ModalScript script;
  script.expectDialog(kMainCaption).chooseMenuItem(ids::kMenuManual).closeBox();
  script.expectDialog(kManualCaption)
      .run([&](Dialog& d) {
        EXPECT_EQ(d.ControlText(edit(kEur)), "12,345,678,901");
        clickButton(d, ids::kManualSave);
        // The working set is checked besides the edit, since the loss would matter most in what is
        // saved.
        EXPECT_EQ(window().m_manualRatesDlg.m_workingSet.value(kEur, 2), "12,345,678,901");
        EXPECT_TRUE(boxes_.boxes().empty());
        // The limit has to hold for keys even after a longer value was loaded into another edit.
        typeInto(d, kUsd, "123456789012345");  // typing stays within 11
        EXPECT_EQ(d.ControlText(edit(kUsd)), "12345678901");
      })
      .click(platform::kIdCancel);
  EXPECT_EQ(runApp(), 0);
}

TEST_F(ManualRates, EditsStandInTwoColumnsAndTabWalksDownEach) {
  // USD..CAD and JOD on the left, KWD..SYP and ILS on the right.
  const std::vector<Currency> rowOrder = {0, 1, 2, 3, 4, 5, 6, 7, 16, 8, 9, 10, 11, 12, 13, 14, 15, 17};
  ModalScript script;
  script.expectDialog(kMainCaption).chooseMenuItem(ids::kMenuManual).closeBox();
  script.expectDialog(kManualCaption)
      .run([&](Dialog& d) {
        const QRect usd = d.Control(edit(kUsd))->geometry();
        for (std::size_t row = 0; row < rowOrder.size(); ++row) {
          const QRect at = d.Control(edit(rowOrder[row]))->geometry();
          // The comparison works both ways: the first nine edits must share the left edge of USD
          // and the other nine must not.
          EXPECT_EQ(at.left() == usd.left(), row < 9) << row;
          // row % 9 finds the left-hand neighbour. Row 13, for instance, holds currency 12 and
          // must be level with row 4, currency 4.
          EXPECT_EQ(at.top(), d.Control(edit(rowOrder[row % 9]))->geometry().top()) << row;
          // The top edit of each column has nothing above it to compare with.
          if (row % 9 != 0) {
            EXPECT_GT(at.top(), d.Control(edit(rowOrder[row - 1]))->geometry().bottom()) << row;
          }
        }
        d.Control(edit(kUsd))->setFocus();
        for (std::size_t row = 1; row < rowOrder.size(); ++row) {
          // The key goes to whatever has the focus, so one wrong step in the chain also shows in
          // the rows after it. From the last left edit, Tab must move to the top of the right
          // column.
          QTest::keyClick(d.Window()->focusWidget(), Qt::Key_Tab);
          EXPECT_EQ(d.Window()->focusWidget(), d.Control(edit(rowOrder[row]))) << row;
        }
      })
      .click(platform::kIdCancel);
  EXPECT_EQ(runApp(), 0);
}

TEST_F(ManualRates, ElsonucThatCannotBeReadOrReplacedIsReportedAndKept) {
  const Message cannotWrite{cp("Hata:Dosya ya yazılamıyor.Dizin izin ayarlarını kontrol ediniz."),
                            platform::applicationName(), MessageIcon::Error};
  // A folder with the file's name makes both reading and replacing fail without touching
  // permissions, so the test does not depend on the account it runs under.
  std::filesystem::create_directory(folder_ / "elsonuc.ini");
  ModalScript script;
  script.expectDialog(kMainCaption).chooseMenuItem(ids::kMenuManual).closeBox();
  script.expectDialog(kManualCaption)
      .run([&](Dialog& d) {
        EXPECT_EQ(boxes_.boxes(), std::vector<Message>{cannotWrite});  // the read at opening
        boxes_.clear();
        clickButton(d, platform::kIdOk);  // the write fails, then the warning
        // The order matters: OK tries to write the file before it complains about unsaved values,
        // so the write error comes first.
        EXPECT_EQ(boxes_.boxes(), (std::vector<Message>{cannotWrite, kNotSaved}));
        EXPECT_TRUE(std::filesystem::is_directory(folder_ / "elsonuc.ini"));
      })
      .click(platform::kIdCancel);
  EXPECT_EQ(runApp(), 0);
}

// OK without an earlier save still writes the working set, with a new stamp, but does not put the
// manual rates in force.
TEST_F(ManualRates, OkWithoutSavingWarnsStaysOpenAndHasRewrittenTheFile) {
  ModalScript script;
  script.expectDialog(kMainCaption)
      .chooseMenuItem(ids::kMenuManual)
      .run([&](Dialog& d) {  // cancelled after the warning: still the bank's rates
        EXPECT_EQ(window().currentRates().source, RateSource::TCMB);
        EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("T.C.M.B. Güncelleme Tarihi"));
      })
      .closeBox();
  script.expectDialog(kManualCaption)
      .run([&](Dialog& d) {
        // The clock is moved after the opening has written 07:05; a stamp of 09:42 can then come
        // only from the OK button.
        now_ = localTime(9, 42);
        typeInto(d, kUsd, "5");  // typed, never saved
        clickButton(d, platform::kIdOk);
        EXPECT_EQ(boxes_.boxes(), std::vector<Message>{kNotSaved});
        EXPECT_TRUE(d.IsOpen());
        // The rates are still the copied ones: the typed 5 stayed in the edit and reached neither
        // the working set nor the file.
        EXPECT_EQ(file("elsonuc.ini"),
                  formatRateLines(pageRatesPer100(), UnitColumn::AllOnes) + "El ile 15/12/2026  09:42\r\n");
        // This item becomes enabled when manual rates are in force, so it must still be disabled
        // here.
        EXPECT_FALSE(window().IsMenuItemEnabled(ids::kMenuCentralBank));
      })
      .click(platform::kIdCancel);
  EXPECT_EQ(runApp(), 0);
}

TEST_F(ManualRates, SwitchingKindsMakesTheSixBanknoteOnlyEditsEditableOrReadOnly) {
  ModalScript script;
  script.expectDialog(kMainCaption).chooseMenuItem(ids::kMenuManual).closeBox();
  script.expectDialog(kManualCaption)
      .run([&](Dialog& d) {
        typeInto(d, kUsd, "5");
        // The answer has to be queued in the step before the selection, because the question
        // appears while the combo change is being handled.
        boxes_.answerNextQuestion(platform::kIdNo);  // "Vazgeç": dropped by the switch
      })
      .selectItem(ids::kManualRateTypeCombo, kAlis)
      .run([&](Dialog& d) {
        for (Currency c = 0; c < kCurrencyCount; ++c) {
          // Under ALIŞ the six currencies from kBgl up have no value to edit; the others must stay
          // editable.
          EXPECT_EQ(isReadOnly(d, c), c >= kBgl) << c;
          if (c >= kBgl) {
            EXPECT_EQ(d.ControlText(edit(c)), "") << c;  // no ALIŞ, no rate: never "0"
          }
        }
        EXPECT_EQ(d.ControlText(edit(kUsd)), "1,497,192");
        typeInto(d, kBgl, "9");  // a read-only edit takes no keys
        EXPECT_EQ(d.ControlText(edit(kBgl)), "");
        typeInto(d, kEur, "2,000,000");
        // Saving succeeds although six edits are empty; those belong to currencies that have no
        // ALIŞ at all.
        clickButton(d, ids::kManualSave);
      })
      .selectItem(ids::kManualRateTypeCombo, kEfektifAlis)
      .run([&](Dialog& d) {
        for (Currency c = 0; c < kCurrencyCount; ++c) EXPECT_FALSE(isReadOnly(d, c)) << c;
        // The bank's value is back, which shows that the 5 typed earlier was really dropped.
        EXPECT_EQ(d.ControlText(edit(kUsd)), "1,496,144");
        EXPECT_EQ(d.ControlText(edit(kBgl)), "869,959");
        typeInto(d, kBgl, "900,000");
        boxes_.answerNextQuestion(platform::kIdNo);
      })
      .selectItem(ids::kManualRateTypeCombo, kSatis)
      .run([&](Dialog& d) { EXPECT_TRUE(isReadOnly(d, kIls)); })
      .selectItem(ids::kManualRateTypeCombo, kEfektifSatis)
      .run([&](Dialog& d) { EXPECT_FALSE(isReadOnly(d, kIls)); })
      .selectItem(ids::kManualRateTypeCombo, kAlis)
      .run([&](Dialog& d) { EXPECT_EQ(d.ControlText(edit(kEur)), "2,000,000"); })  // saved
      .selectItem(ids::kManualRateTypeCombo, kEfektifAlis)
      .run([&](Dialog& d) { EXPECT_EQ(d.ControlText(edit(kBgl)), "869,959"); })  // not saved
      .click(platform::kIdCancel);
  EXPECT_EQ(runApp(), 0);
  // The list is complete: of the six switches only the two that followed unsaved typing asked. The
  // switch after saving EUR and those without typing stayed silent.
  EXPECT_EQ(boxes_.texts(), (std::vector<std::string>{cp("EFEKTİF ALIŞ için girilen değerler kaydedilmedi. Kaydedilsin mi?"),
                                                      cp("EFEKTİF ALIŞ için girilen değerler kaydedilmedi. Kaydedilsin mi?")}));
}

// Typed values are never dropped without a word when "Değer Tipi" changes: "Kaydet"
// stores them as "Değerleri Kaydet" does, "Vazgeç" drops them, "İptal" stays on the kind
// with the edits as typed. A refused entry under "Kaydet" is named and the kind stays.
TEST_F(ManualRates, ChangingTheKindWithUnsavedValuesAsksFirst) {
  const std::string question = cp("EFEKTİF ALIŞ için girilen değerler kaydedilmedi. Kaydedilsin mi?");
  const auto combo = [](Dialog& d) { return d.ComboSelection(ids::kManualRateTypeCombo); };
  ModalScript script;
  script.expectDialog(kMainCaption).chooseMenuItem(ids::kMenuManual).closeBox();
  script.expectDialog(kManualCaption)
      .run([&](Dialog& d) {
        typeInto(d, kUsd, "51.25");
        boxes_.answerNextQuestion(platform::kIdCancel);
      })
      .selectItem(ids::kManualRateTypeCombo, kAlis)  // İptal: back, edits as typed
      .run([&](Dialog& d) {
        EXPECT_EQ(boxes_.questions(), std::vector<std::string>{question});
        EXPECT_EQ(combo(d), kEfektifAlis);
        EXPECT_EQ(d.ControlText(edit(kUsd)), "51.25");
        // Position 2 holds the banknote buying rate of USD. It must be untouched, since a
        // cancelled switch stores nothing.
        EXPECT_EQ(window().m_manualRatesDlg.m_workingSet.value(kUsd, 2), "1,496,144");
        EXPECT_FALSE(window().m_manualRatesDlg.m_saved);
        boxes_.clear();
        // USD still holds its valid, unsaved 51.25, so this also shows that one bad edit stops the
        // whole save.
        typeInto(d, kEur, "50,5");  // refused when "Kaydet" tries to store it
        boxes_.answerNextQuestion(platform::kIdYes);
      })
      .selectItem(ids::kManualRateTypeCombo, kAlis)
      .run([&](Dialog& d) {
        // First the question, then the refusal: the entries are checked only after "Kaydet" was
        // chosen.
        EXPECT_EQ(boxes_.texts(),
                  (std::vector<std::string>{question, cp("EUR için geçersiz değer: 50,5 (ondalık ayırıcı nokta: 50.5)")}));
        EXPECT_EQ(combo(d), kEfektifAlis);
        EXPECT_EQ(d.ControlText(edit(kUsd)), "51.25");
        EXPECT_EQ(d.Window()->focusWidget(), d.Control(edit(kEur)));
        EXPECT_FALSE(window().m_manualRatesDlg.m_saved);
        boxes_.clear();
        typeInto(d, kEur, "2,000,000");
        boxes_.answerNextQuestion(platform::kIdYes);
      })
      .selectItem(ids::kManualRateTypeCombo, kAlis)  // Kaydet: stored, then switched
      .run([&](Dialog& d) {
        EXPECT_EQ(boxes_.questions(), std::vector<std::string>{question});
        EXPECT_EQ(combo(d), kAlis);
        // 1,497,192 is the ALIŞ rate of USD, so the edits were reloaded for the new kind and not
        // only the combo changed.
        EXPECT_EQ(d.ControlText(edit(kUsd)), "1,497,192");
        // Saving through the question must count as saving for the OK button too, as the button
        // for saving does.
        EXPECT_TRUE(window().m_manualRatesDlg.m_saved);
        boxes_.clear();
      })
      .selectItem(ids::kManualRateTypeCombo, kEfektifAlis)  // nothing unsaved: no question
      .run([&](Dialog& d) {
        // Filling the edits for another kind changes their texts as well; that must not count as
        // typing, or each switch would ask.
        EXPECT_TRUE(boxes_.boxes().empty());
        EXPECT_EQ(d.ControlText(edit(kUsd)), "51.25");
        EXPECT_EQ(d.ControlText(edit(kEur)), "2,000,000");
        typeInto(d, kUsd, "60");
        boxes_.answerNextQuestion(platform::kIdNo);
      })
      .selectItem(ids::kManualRateTypeCombo, kSatis)  // Vazgeç: dropped
      .selectItem(ids::kManualRateTypeCombo, kEfektifAlis)
      .run([&](Dialog& d) {
        EXPECT_EQ(boxes_.questions(), std::vector<std::string>{question});
        EXPECT_EQ(d.ControlText(edit(kUsd)), "51.25");
      })
      .click(platform::kIdCancel);
  EXPECT_EQ(runApp(), 0);
}

// Both openings happen in one run and use the same m_manualRatesDlg object, so the kind and the
// saved flag of the first would carry over unless each opening resets them.
TEST_F(ManualRates, ReopeningAfterSatisShowsEfektifAlisAgain) {
  ModalScript script;
  script.expectDialog(kMainCaption)
      .chooseMenuItem(ids::kMenuManual)
      .chooseMenuItem(ids::kMenuManual)
      .closeBox();
  script.expectDialog(kManualCaption)
      .selectItem(ids::kManualRateTypeCombo, kSatis)
      .run([&](Dialog& d) {
        typeInto(d, kUsd, "1,600,000");
        clickButton(d, ids::kManualSave);
        // No Cancel step follows, because OK closes the dialog itself once values have been saved.
        clickButton(d, platform::kIdOk);
      });
  script.expectDialog(kManualCaption)
      .run([&](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kManualRateTypeCombo), cp("EFEKTİF ALIŞ"));
        EXPECT_EQ(window().m_manualRatesDlg.m_rateType, kEfektifAlis);
        // The first opening saved only under SATIŞ, so the banknote buying rate is still the
        // copied one.
        EXPECT_EQ(d.ControlText(edit(kUsd)), "1,496,144");
        EXPECT_FALSE(isReadOnly(d, kBgl));
        clickButton(d, platform::kIdOk);  // the saved flag was reset too
        EXPECT_EQ(boxes_.boxes(), std::vector<Message>{kNotSaved});
      })
      .selectItem(ids::kManualRateTypeCombo, kSatis)
      .run([&](Dialog& d) { EXPECT_EQ(d.ControlText(edit(kUsd)), "1,600,000"); })
      .click(platform::kIdCancel);
  EXPECT_EQ(runApp(), 0);
}

TEST_F(ManualRates, AfterOkHundredJpyEqualTheTypedValueInPanelAndCalculator) {
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([&](Dialog& d) { d.SelectComboItem(ids::kBaseCurrencyCombo, kEur); })
      .chooseMenuItem(ids::kMenuManual)
      .run([&](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kBaseText), "1  EURO");  // the panel keeps its currency
        d.SelectComboItem(ids::kBaseCurrencyCombo, kJpy);
        window().ShowRates(kJpy);
        EXPECT_EQ(d.ControlText(ids::kBaseText), cp("100  JAPON YENİ"));
        EXPECT_EQ(d.ControlText(ids::kEfAlis), "13,650");
        EXPECT_EQ(calculate("100JPY="), "100JPY=13,650TRL");
        // The rate is per 100 units, so 1 JPY gives 13,650 / 100 = 136.5. Ignoring the unit would
        // give 13,650 here.
        EXPECT_EQ(calculate("1JPY="), "1JPY=136.5TRL");
        EXPECT_EQ(calculate("2USD="), "2USD=2,992,288TRL");
        EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("El ile Güncelleme Tarihi"));
        // The stamp has two blanks between date and time; the first stays at the end of the date
        // text.
        EXPECT_EQ(d.ControlText(ids::kUpdateDate), "El ile 15/12/2026 ");
        EXPECT_EQ(d.ControlText(ids::kUpdateTime), "07:20");
        // The two items trade places: with manual rates in force one can go back to the bank, and
        // the stored values need no loading.
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuCentralBank));
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuStoredManual));
        EXPECT_EQ(window().currentRates().source, RateSource::Manual);
      })
      .chooseMenuItem(ids::kMenuCentralBank)
      .run([&](Dialog& d) {
        d.SelectComboItem(ids::kBaseCurrencyCombo, kJpy);
        window().ShowRates(kJpy);
        // Going back must restore the unit along with the rates, or the per-1 page rate would be
        // shown as the price of 100 yen.
        EXPECT_EQ(d.ControlText(ids::kBaseText), cp("1  JAPON YENİ"));
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuStoredManual));
      })
      .closeBox();
  script.expectDialog(kManualCaption).run([&](Dialog& d) {
    typeInto(d, kJpy, "13,650");
    clickButton(d, ids::kManualSave);
    // Set between saving and OK, so the expected 07:20 proves that the stamp is taken when OK is
    // clicked.
    now_ = localTime(7, 20);
    clickButton(d, platform::kIdOk);
  });
  EXPECT_EQ(runApp(), 0);
  EXPECT_TRUE(file("elsonuc.ini").ends_with("El ile 15/12/2026  07:20\r\n"));
  EXPECT_TRUE(boxes_.boxes().empty());
}

// The page quotes JPY, IRR and ROL per 1 unit; confirming its copied rates unchanged
// must not make them 100 times cheaper.
TEST_F(ManualRates, ConfirmingTheCopiedRatesKeepsEveryConversion) {
  std::vector<std::string> before;
  // The first three cover the currencies whose unit changes from 1 to 100; the last checks a sum
  // of two whose unit does not.
  const char* const texts[] = {"1JPY=", "1000IRR=", "100ROL=", "2USD+5EUR="};
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([&](Dialog&) {
        for (const char* text : texts) before.push_back(calculate(text));
      })
      .chooseMenuItem(ids::kMenuManual)
      .run([&](Dialog&) {
        EXPECT_EQ(window().currentRates().source, RateSource::Manual);
        // Each returned text holds input and result, so both rate and unit must agree: 1,359,900
        // per 100 JPY has to give the same as 13,599 per 1.
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(calculate(texts[i]), before[i]) << texts[i];
      })
      .closeBox();
  script.expectDialog(kManualCaption).run([&](Dialog& d) {
    clickButton(d, ids::kManualSave);
    clickButton(d, platform::kIdOk);
  });
  EXPECT_EQ(runApp(), 0);
  // A fixed number ensures that the comparison above did not match two equally wrong results.
  EXPECT_EQ(before[0], "1JPY=13,599TRL");
}

TEST_F(ManualRates, EachBadEntryIsRefusedAndNothingIsStored) {
  struct Case {
    const char* name;
    int kind;
    Currency currency;
    const char* typed;  // UTF-8
    const char* message;
  };
  const Case cases[] = {
      // breaks the word numbering of elsonuc.ini
      {"blank_inside", kEfektifAlis, kUsd, "1 5", "USD için geçersiz değer: 1 5"},
      {"two_blanks", kEfektifAlis, kEur, "  ", "EUR için geçersiz değer:   "},
      {"trailing_blank", kAlis, kJpy, "136 ", "JPY için geçersiz değer: 136 "},
      // not a rate
      {"letters", kSatis, kEur, "1,8x0", "EUR için geçersiz değer: 1,8x0"},
      {"minus", kEfektifSatis, kIls, "-5", "ILS için geçersiz değer: -5"},
      {"two_points", kEfektifSatis, kBgl, "1.2.3", "BGL için geçersiz değer: 1.2.3"},
      {"turkish_letter", kEfektifAlis, kIrr, "ş", "IRR için geçersiz değer: ş"},
      // a "," that is no thousands separator: the Turkish decimal comma is never 505
      {"decimal_comma", kEfektifAlis, kUsd, "50,5", "USD için geçersiz değer: 50,5 (ondalık ayırıcı nokta: 50.5)"},
      {"uneven_groups", kAlis, kEur, "1,23,4", "EUR için geçersiz değer: 1,23,4"},
      // a rate of zero would make every amount of the currency worth nothing
      {"zero", kEfektifAlis, kUsd, "0", "USD için kur sıfır olamaz: 0\nKur yoksa kutuyu boş bırakınız."},
      {"zero_decimals", kSatis, kEur, "0.00", "EUR için kur sıfır olamaz: 0.00\nKur yoksa kutuyu boş bırakınız."},
      {"zero_grouped", kEfektifSatis, kIls, "0,000", "ILS için kur sıfır olamaz: 0,000\nKur yoksa kutuyu boş bırakınız."},
  };
  ModalScript script;
  script.expectDialog(kMainCaption).chooseMenuItem(ids::kMenuManual).closeBox();
  script.expectDialog(kManualCaption)
      .run([&](Dialog& d) {
        // A copy, not a reference: the loop compares the live working set with its state before
        // the first refused save.
        const RateSet before = window().m_manualRatesDlg.m_workingSet;
        for (const Case& k : cases) {
          boxes_.clear();
          // The kind chosen as the user does; a good entry elsewhere is not stored either.
          auto* combo = d.ControlAs<QComboBox>(ids::kManualRateTypeCombo);
          boxes_.answerNextQuestion(platform::kIdNo);  // the last case's edits are dropped
          // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
          // sent by hand to make the dialog react as it does to a click.
          combo->setCurrentIndex(k.kind);
          emit combo->activated(k.kind);
          // Removes the question about the previous case's edits, leaving only the refusal in the
          // list compared below.
          boxes_.clear();
          // The valid 7 goes to a currency other than the one under test. Were values stored one
          // by one, it could slip in before the bad entry is found.
          typeInto(d, k.currency == kUsd ? kEur : kUsd, "7");
          typeInto(d, k.currency, k.typed);
          clickButton(d, ids::kManualSave);
          EXPECT_EQ(boxes_.boxes(), (std::vector<Message>{{cp(k.message), cp("Uyarı"), MessageIcon::Warning}}))
              << k.name;
          EXPECT_TRUE(d.IsOpen()) << k.name;
          // The focus must land on the refused edit, so that the user can correct it at once.
          EXPECT_EQ(d.Window()->focusWidget(), d.Control(edit(k.currency))) << k.name;
          // Every position of every currency is compared, which would also reveal the 7 or a value
          // stored under the wrong kind.
          for (Currency c = 0; c < kCurrencyCount; ++c)
            for (int p = 0; p < currencyInfo(c).valueCount; ++p)
              EXPECT_EQ(window().m_manualRatesDlg.m_workingSet.value(c, p), before.value(c, p)) << k.name;
        }
        boxes_.clear();
        // A refused save must leave the saved flag unset; OK therefore still warns.
        clickButton(d, platform::kIdOk);  // nothing was saved
        EXPECT_EQ(boxes_.boxes(), std::vector<Message>{kNotSaved});
      })
      .click(platform::kIdCancel);
  EXPECT_EQ(runApp(), 0);
}

// A bulletin without BGL, IRR, ROL, SYP, JOD and ILS: the first opening shows their
// edits empty, and confirming with only USD typed leaves them without rates in
// elsonuc.ini, the panel and the calculation area, which names the currency instead of
// computing with 0.
TEST_F(ManualRates, CurrenciesWithoutRatesStayWithoutRatesThroughTheDialog) {
  std::string page = withCrLf(defaultPage());
  const std::size_t from = page.find("BGL      1");
  // Cuts from the BGL row up to and including the line feed that ends the ILS row, so the rows
  // around the gap stay whole.
  page.erase(from, page.find('\n', page.find("ILS      1")) + 1 - from);
  // The marker line put in front names the same six currencies that were cut out; the two have to
  // match.
  page = notPublishedMarkerLine({kBgl, kIrr, 14, 15, 16, kIls}) + page;
  ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", page));
  ModalScript script;
  script.expectDialog(kMainCaption)
      .chooseMenuItem(ids::kMenuManual)
      .run([&](Dialog& d) {
        EXPECT_EQ(window().currentRates().source, RateSource::Manual);
        EXPECT_EQ(window().currentRates().value(kUsd, 2), "1,500,000");
        // Two positions are all these currencies have, so this covers each of their values.
        for (Currency c = kBgl; c < kCurrencyCount; ++c)
          for (int p = 0; p < 2; ++p) EXPECT_EQ(window().currentRates().value(c, p), "") << c;
        boxes_.clear();
        EXPECT_EQ(calculate("1ILS="), "1ILS=");  // nothing inserted
        EXPECT_EQ(boxes_.texts(), std::vector<std::string>{cp("ILS için geçerli kur yok.")});
        d.SelectComboItem(ids::kBaseCurrencyCombo, kIls);
        window().ShowRates(kIls);
        EXPECT_EQ(d.ControlText(ids::kEfAlis), "");
        EXPECT_EQ(d.ControlText(ids::kEfSatis), "");
      })
      .closeBox();
  script.expectDialog(kManualCaption).run([&](Dialog& d) {
    const std::string copy = file("elsonuc.ini");
    const std::size_t ils = copy.find(cp("İSRAİL ŞEKELİ"));
    ASSERT_NE(ils, std::string::npos);
    // Takes the line from the currency's name up to its carriage return, which leaves the last
    // column at the end for the check below.
    const std::string ilsLine = copy.substr(ils, copy.find('\r', ils) - ils);
    EXPECT_TRUE(ilsLine.ends_with("  -")) << ilsLine;  // "-", never "0"
    EXPECT_EQ(ilsLine.find(" 0"), std::string::npos) << ilsLine;
    for (Currency c = kBgl; c < kCurrencyCount; ++c) EXPECT_EQ(d.ControlText(edit(c)), "") << c;
    typeInto(d, kUsd, "1,500,000");
    clickButton(d, ids::kManualSave);
    EXPECT_TRUE(boxes_.boxes().empty());  // the empty edits are accepted as no rate
    clickButton(d, platform::kIdOk);
  });
  EXPECT_EQ(runApp(), 0);
  RateSet stored;
  // The file must still read as complete: "-" keeps the place of a missing value, so the words
  // after it keep their numbers.
  ASSERT_TRUE(readValuesByWordNumber(folder_ / "elsonuc.ini", stored).complete());
  for (Currency c = kBgl; c < kCurrencyCount; ++c)
    for (int p = 0; p < 2; ++p) EXPECT_EQ(stored.value(c, p), "") << c;
  EXPECT_EQ(file("elsonuc.ini").find(" 0\r\n"), std::string::npos);
}

// Emptying an edit and saving stores no rate for that currency and kind; the others
// keep theirs.
TEST_F(ManualRates, AnEmptiedEditIsStoredAsNoRate) {
  ModalScript script;
  script.expectDialog(kMainCaption)
      .chooseMenuItem(ids::kMenuManual)
      .run([&](Dialog&) {
        boxes_.clear();
        // The text comes back without a result, because an empty rate stops the calculation with a
        // message instead of counting as zero.
        EXPECT_EQ(calculate("1EUR="), "1EUR=");
        EXPECT_EQ(boxes_.texts(), std::vector<std::string>{cp("EUR için geçerli kur yok.")});
        EXPECT_EQ(calculate("1USD="), "1USD=1,496,144TRL");
      })
      .closeBox();
  script.expectDialog(kManualCaption).run([&](Dialog& d) {
    typeInto(d, kEur, "");
    clickButton(d, ids::kManualSave);
    EXPECT_TRUE(boxes_.boxes().empty());
    // Only position 2, the kind being edited, is emptied; position 0 in the next check is the ALIŞ
    // rate of the same currency and must survive.
    EXPECT_EQ(window().m_manualRatesDlg.m_workingSet.value(kEur, 2), "");
    EXPECT_EQ(window().m_manualRatesDlg.m_workingSet.value(kEur, 0), "1,811,303");
    clickButton(d, platform::kIdOk);
  });
  EXPECT_EQ(runApp(), 0);
}

TEST_F(ManualRates, StoredValuesAfterARestartGiveTheSameResultsAsRightAfterOk) {
  // Declared outside the block so that it outlives the first script and can be compared after the
  // restart.
  Shown afterOk;
  {
    ModalScript script;
    script.expectDialog(kMainCaption)
        .chooseMenuItem(ids::kMenuManual)
        .run([&](Dialog& d) { afterOk = shown(d); })
        .closeBox();
    script.expectDialog(kManualCaption).run([&](Dialog& d) {
      typeInto(d, kJpy, "13,650");
      typeInto(d, kUsd, "1,600,000");
      typeInto(d, kIrr, "170");
      clickButton(d, ids::kManualSave);
      clickButton(d, platform::kIdOk);
    });
    EXPECT_EQ(runApp(), 0);
  }
  // If loading stamped the rates anew, the snapshot would show 18:00 instead of the 07:05 written
  // by OK.
  now_ = localTime(18, 0);  // a later day's start must not change the stored stamp
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([&](Dialog& d) {
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuStoredManual));
        // The start must show something else, or the equality after loading would prove nothing.
        EXPECT_NE(shown(d), afterOk);  // the bank's rates at start
      })
      .chooseMenuItem(ids::kMenuStoredManual)
      .run([&](Dialog& d) { EXPECT_EQ(shown(d), afterOk); })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  EXPECT_TRUE(boxes_.boxes().empty());
  // Fixed results guard against two equal but wrong snapshots: the typed 13,650 is the price of
  // 100 JPY, and 2 USD at 1,600,000 give 3,200,000.
  EXPECT_NE(std::find(afterOk.texts.begin(), afterOk.texts.end(), "100JPY=13,650TRL"), afterOk.texts.end());
  EXPECT_NE(std::find(afterOk.texts.begin(), afterOk.texts.end(), "2USD=3,200,000TRL"), afterOk.texts.end());
  // 170 per 100 IRR makes 1,700 for 1000 IRR; the remaining 321,146 is the unchanged rate of 1
  // ILS.
  EXPECT_NE(std::find(afterOk.texts.begin(), afterOk.texts.end(), "1000IRR+1ILS=322,846TRL"), afterOk.texts.end());
}

TEST_F(ManualRates, StoredValuesThatCannotBeReadChangeNothing) {
  const std::string good = formatRateLines(defaultPageRates(), UnitColumn::AllOnes) + "El ile 01/12/2026  10:00\r\n";
  std::string damaged = good;
  // One character is swapped and the length kept, so only the USD value is bad and every other
  // word stays in its place.
  damaged.replace(damaged.find("1,497,192"), 9, "1,497x192");
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* message;  // UTF-8
  };
  const Case cases[] = {
      {"missing", [] {}, "elsonuc.ini bulunamadı: henüz el ile değer belirlenmedi"},
      {"folder", [&] { std::filesystem::create_directory(folder_ / "elsonuc.ini"); },
       "Hata:Dosya ya yazılamıyor.Dizin izin ayarlarını kontrol ediniz."},
      {"damaged", [&] { ASSERT_TRUE(writeFileAtomically(folder_ / "elsonuc.ini", damaged)); },
       "elsonuc.ini bozuk: USD için geçersiz değer: 1,497x192"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // remove_all deletes a plain file as well as the folder an earlier case left, so each case
    // begins without elsonuc.ini.
    std::filesystem::remove_all(folder_ / "elsonuc.ini");
    boxes_.clear();
    Shown before;
    ModalScript script;
    script.expectDialog(kMainCaption)
        .run([&](Dialog& d) {
          // The file is damaged or created only after the window has started, so the start itself
          // sees none and the command meets the problem first.
          k.prepare();
          // Without elsonuc.ini at the start the item is disabled; it is enabled by hand so that
          // the command can be chosen at all.
          d.EnableMenuItem(ids::kMenuStoredManual, true);
          before = shown(d);
          // Drops whatever the preparation and the snapshot recorded, so the list checked
          // afterwards holds only what the command showed.
          boxes_.clear();
        })
        .chooseMenuItem(ids::kMenuStoredManual)
        .run([&](Dialog& d) {
          EXPECT_EQ(boxes_.texts(), std::vector<std::string>{cp(k.message)});
          EXPECT_EQ(boxes_.captions(), std::vector<std::string>{platform::applicationName()});
          EXPECT_EQ(shown(d), before);  // units, rates, caption and menu items as they were
        })
        .closeBox();
    EXPECT_EQ(runApp(), 0);
  }
}

}  // namespace
}  // namespace zelvo
