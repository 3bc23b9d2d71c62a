/*
 * Starts the application in a test folder and checks what the user meets: the first window with
 * its panel, clock, menu and icon, the boxes shown when a start fails, the terms, and the info
 * dialogs. Script entries are queued before the call that blocks, InitInstance(), runWindow() or
 * DoModal(), and are played while it runs. A MessageBoxRecorder, where a test has one, must exist
 * before the start so that it catches the boxes. Files planted in the folder beforehand decide how
 * the start goes, and the exit status and the files left behind are checked afterwards.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "window/desktop_identity.h"
#include "window/info_dialogs.h"
#include "tests/window/app_fixture.h"
#include "window/main_dialog.h"
#include "window/window_main.h"
#include "window/zelvo_app.h"
#include "calc/qt/calc_edit.h"
#include "platform/settings_store.h"
#include "platform/testing/message_box_recorder.h"
#include "platform/testing/modal_script.h"
#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "resources/resource_ids.h"

namespace zelvo {
namespace {

using platform::Dialog;
using platform::MessageBoxRecorder;
using platform::ModalScript;

class MainWindow : public AppTest {
 protected:
  // Runs the application; `inWindow` runs inside the open main window, which then closes.
  int runApp(const std::function<void(CZelvoDlg&)>& inWindow) {
    CZelvoApp app(folder_);
    CZelvoDlg* window = nullptr;
    // The hook runs before the window opens and hands out the dialog object, which belongs to the
    // application. The pointer is used solely inside the script, while that window is alive.
    app.m_beforeRun = [&](CZelvoDlg& dialog) { window = &dialog; };
    ModalScript script;
    script.expectDialog("Zelvo 1.07b+").run([&](Dialog&) { inWindow(*window); }).closeBox();
    // Blocks until the script has closed the window, then returns the exit status. A failed ASSERT
    // in `inWindow` leaves just that function, so closeBox() still follows and the test does not
    // hang.
    return app.InitInstance();
  }
};

TEST_F(MainWindow, FirstStartInAnEmptyFolder) {
  MessageBoxRecorder boxes;
  std::tm fixed{};
  // tm counts months from 0 and years from 1900, so month 0 and year 126 mean January 2026. The
  // window must show this as "07/01/2026" and "09:05".
  fixed.tm_hour = 9, fixed.tm_min = 5, fixed.tm_mday = 7, fixed.tm_mon = 0, fixed.tm_year = 126;
  CZelvoApp app(folder_);
  // The clock is replaced before the window opens, so the first time it shows is already the fixed
  // one.
  app.m_beforeRun = [&](CZelvoDlg& dialog) { dialog.m_clock = Clock([&] { return instantShowing(fixed); }); };
  ModalScript script;
  script.expectDialog("Zelvo 1.07b+").run([&](Dialog& d) {
    EXPECT_EQ(d.ControlText(ids::kBaseText), cp("1  ABD DOLARI"));
    EXPECT_EQ(d.ControlText(ids::kAlis), "1,497,192");
    EXPECT_EQ(d.ControlText(ids::kSatis), "1,504,413");
    EXPECT_EQ(d.ControlText(ids::kEfAlis), "1,496,144");
    EXPECT_EQ(d.ControlText(ids::kEfSatis), "1,506,670");
    EXPECT_EQ(d.ControlText(ids::kLabelEfSatis), cp("EFEKTİF SATIŞ"));
    EXPECT_EQ(d.ControlText(ids::kUpdateDate), cp("27 AĞUSTOS 2004"));
    EXPECT_EQ(d.ControlText(ids::kUpdateTime), "15:30 ");
    EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("T.C.M.B. Güncelleme Tarihi"));
    EXPECT_EQ(d.ControlText(ids::kClockTime), "09:05");
    EXPECT_EQ(d.ControlText(ids::kClockDate), "07/01/2026");
    EXPECT_EQ(d.ControlText(ids::kCalcTitle), "HESAP ALANI");
    EXPECT_EQ(d.ControlText(ids::kBaseCurrencyCombo), "USD");
    EXPECT_EQ(d.ControlText(ids::kResultCurrencyCombo), "TRL");
    EXPECT_EQ(d.ControlText(ids::kRateTypeCombo), cp("EFEKTİF ALIŞ"));
    EXPECT_EQ(d.ControlText(ids::kCodeCombo), "TRL");
    EXPECT_FALSE(d.ControlAs<QLabel>(ids::kBaseFlag)->pixmap().isNull());
    EXPECT_FALSE(d.ControlAs<QLabel>(ids::kResultFlag)->pixmap().isNull());
    EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuCentralBank));
    EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuStoredManual));  // no elsonuc.ini yet
    EXPECT_TRUE(d.Control(ids::kBaseText)->font().bold());
  }).closeBox();
  EXPECT_EQ(app.InitInstance(), 0);

  // ASSERT, because the next lines read element 0. The box is the notice that kur.raw was missing
  // and is being created from the default values.
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.texts()[0], cp("Kur Taban Dosyası bulunamadı\nDosya varsayılan eski değerlerle yaratılıyor"));
  EXPECT_EQ(boxes.captions()[0], "Hata");
  // The new file must be the built-in page byte for byte, with CR LF line ends.
  EXPECT_EQ(*readFileBytes(folder_ / "kur.raw"), withCrLf(defaultPage()));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "sonuc.ini"));
  const auto profile = platform::profileStore(platform::kProfileCompany, platform::kProfileSection);
  EXPECT_EQ(profile.readInt(platform::kMruLengthEntry), 8u);

  boxes.clear();
  // A second application in the same folder finds the kur.raw made by the first one, so it has
  // nothing to report.
  EXPECT_EQ(runApp([](CZelvoDlg&) {}), 0);
  EXPECT_TRUE(boxes.boxes().empty());  // the second start warns no more
}

TEST_F(MainWindow, PanelFollowsComboAndShowsBanknoteOnlyCurrencies) {
  MessageBoxRecorder boxes;
  ModalScript script;
  CZelvoApp app(folder_);
  // The base-currency combo starts with USD at 0 and has no TRL. BGL is therefore 12 here, where
  // the result-currency combo has it at 13.
  script.expectDialog("Zelvo 1.07b+")
      .selectItem(ids::kBaseCurrencyCombo, 12)  // BGL
      .run([](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kBaseText), cp("1  BULGAR LEVASI"));
        EXPECT_EQ(d.ControlText(ids::kAlis), "");  // BGL has no ALIŞ or SATIŞ: no rate
        EXPECT_EQ(d.ControlText(ids::kSatis), "");
        EXPECT_EQ(d.ControlText(ids::kEfAlis), "869,959");
        EXPECT_EQ(d.ControlText(ids::kEfSatis), "981,017");
      })
      .selectItem(ids::kBaseCurrencyCombo, 17)  // ILS
      .run([](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kBaseText), cp("1  YENİ İSRAİL ŞEKELİ"));
        EXPECT_EQ(d.ControlText(ids::kAlis), "");
        EXPECT_EQ(d.ControlText(ids::kEfSatis), "337,615");
      })
      .closeBox();
  EXPECT_EQ(app.InitInstance(), 0);
}

// A currency the page lacks, and a rate of 0 edited into kur.raw by hand, are no rate:
// the panel shows empty fields (never "0") and the calculator refuses both alike.
TEST_F(MainWindow, PanelShowsNoRateAsEmptyFields) {
  std::string page = withCrLf(defaultPage());
  // Cuts the page off at the ILS line, so ILS and whatever follows it have no entry at all, while
  // the currencies before it stay.
  page = page.substr(0, page.find("ILS "));
  page.replace(page.find("1,496,144"), 9, "0");  // USD EFEKTİF ALIŞ
  // Written before the application starts: the page is read at start, and an existing file is not
  // replaced by the default one.
  ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", page));
  MessageBoxRecorder boxes;
  ModalScript script;
  CZelvoApp app(folder_);
  script.expectDialog("Zelvo 1.07b+")
      .selectItem(ids::kBaseCurrencyCombo, 17)  // ILS
      .run([](Dialog& d) {
        // The text normally begins with the unit, as in "1  ABD DOLARI". Without an entry in the
        // page the unit is empty too, and the two blanks after it remain.
        EXPECT_EQ(d.ControlText(ids::kBaseText), cp("  YENİ İSRAİL ŞEKELİ"));  // no unit either
        for (int id : {ids::kAlis, ids::kSatis, ids::kEfAlis, ids::kEfSatis}) EXPECT_EQ(d.ControlText(id), "") << id;
      })
      .selectItem(ids::kBaseCurrencyCombo, 0)  // USD
      .run([](Dialog& d) {
        // Just the rate that is 0 becomes empty. The other rates of the same currency are still
        // shown.
        EXPECT_EQ(d.ControlText(ids::kEfAlis), "");
        EXPECT_EQ(d.ControlText(ids::kAlis), "1,497,192");
      })
      .closeBox();
  EXPECT_EQ(app.InitInstance(), 0);
}

TEST_F(MainWindow, CalculationAreaEvaluatesWithTheLoadedRates) {
  MessageBoxRecorder boxes;
  EXPECT_EQ(runApp([](CZelvoDlg& window) {
              calc::CCalcEdit* area = window.calcEdit();
              ASSERT_NE(area, nullptr);
              // The characters go in one at a time, as if typed. "u" after an amount is completed
              // to "USD", and "=" adds the result, 2 × 1,496,144 = 2,992,288.
              for (char ch : std::string("2u=")) area->sendChar(static_cast<unsigned char>(ch));
              EXPECT_EQ(area->cp1254Text(), "2USD=2,992,288TRL");
              EXPECT_EQ(window.Control(ids::kCalcArea), area);
              // The area must lie wholly inside the window, with no edge cut off.
              EXPECT_TRUE(window.ClientRect().contains(area->geometry()));
            }),
            0);
}

// Every key beside and in the keypad says in a tooltip what it does, each its own text;
// "YS", "Geri" and "000" do not say it in their captions.
TEST_F(MainWindow, KeysCarryTooltipsThatSayWhatTheyDo) {
  MessageBoxRecorder boxes;
  EXPECT_EQ(runApp([](CZelvoDlg& window) {
              QStringList seen;
              for (auto* key : window.ClientArea()->findChildren<QPushButton*>()) {
                // Leaves out hidden buttons and captions longer than four characters. "Geri" has
                // exactly four and stays in.
                if (key->isHidden() || key->text().size() > 4) continue;  // "&Güncelle", "Temizle"
                EXPECT_FALSE(key->toolTip().isEmpty()) << key->text().toStdString();
                // A text seen before means two keys share a tooltip, for instance after one was
                // copied and not changed.
                EXPECT_FALSE(seen.contains(key->toolTip())) << key->toolTip().toStdString();
                seen << key->toolTip();
              }
              // 10 + 1 + 1 + 4 + 1 + 1 + 1 = 19. The count also catches a key that the filter
              // above dropped by mistake, which would otherwise go unchecked.
              EXPECT_EQ(seen.size(), 19);  // ten digits, "000", ".", four operators, "=", "Geri", "YS"
              const auto tip = [&](int id) { return window.Control(id)->toolTip(); };
              EXPECT_TRUE(tip(ids::kKeyNewLine).startsWith(QStringLiteral("Yeni satır")));
              EXPECT_TRUE(tip(ids::kKeyBack).contains(QStringLiteral("siler")));
              EXPECT_TRUE(tip(ids::kKey000).contains(QStringLiteral("Üç sıfır")));
              // "Temizle" is too long for the filter in the loop, so its tooltip is checked
              // separately.
              EXPECT_FALSE(tip(ids::kClearButton).isEmpty());
            }),
            0);
}

// "Güncelle" is the default button; with the focus it shows a frame of its own, not only
// the default button's outline.
TEST_F(MainWindow, GuncelleShowsItsFocusApartFromBeingTheDefault) {
  MessageBoxRecorder boxes;
  EXPECT_EQ(runApp([](CZelvoDlg& window) {
              auto* update = qobject_cast<QPushButton*>(window.Control(ids::kUpdateButton));
              ASSERT_NE(update, nullptr);
              EXPECT_TRUE(update->isDefault());
              // The focus is moved to the area first, so that the first picture shows the button
              // as the default but without focus. The events are processed to let the change take
              // effect before the picture is taken.
              window.calcEdit()->setFocus(Qt::OtherFocusReason);
              QApplication::processEvents();
              ASSERT_FALSE(update->hasFocus());
              const QImage plain = update->grab().toImage();
              update->setFocus(Qt::TabFocusReason);
              QApplication::processEvents();
              ASSERT_TRUE(update->hasFocus());
              const QImage focused = update->grab().toImage();
              EXPECT_NE(plain, focused);
              // The frame stands inside the outline: the middle of the left side changes
              // (a dotted line: one row in three).
              bool inside = false;
              // Looks at three rows around the middle, because a dotted line may leave some of
              // them blank. Starting at x = 2 skips the outermost pixels, where a change of the
              // default button's outline alone would count.
              for (int y = plain.height() / 2 - 1; y < plain.height() / 2 + 2; ++y)
                for (int x = 2; x < plain.width() / 4; ++x)
                  inside = inside || plain.pixelColor(x, y) != focused.pixelColor(x, y);
              EXPECT_TRUE(inside);
            }),
            0);
}

TEST_F(MainWindow, WindowCarriesTheLaunchersIdAndIcon) {
  MessageBoxRecorder boxes;
  EXPECT_EQ(runApp([](CZelvoDlg& window) {
              // Every installed size is there, so no size is scaled from another.
              const QList<QSize> sizes = window.Window()->windowIcon().availableSizes();
              for (int size : {16, 24, 32, 48, 64, 128, 256})
                EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
              // An icon can list a size and still be blank, so the picture itself is fetched, and
              // its centre pixel must be fully opaque.
              const QImage large = window.Window()->windowIcon().pixmap(256).toImage();
              ASSERT_EQ(large.size(), QSize(256, 256));
              EXPECT_EQ(large.pixelColor(128, 128).alpha(), 255);
            }),
            0);
  // The desktop matches the running window with the launcher io.github.zelvo.Zelvo.desktop.
  EXPECT_EQ(QGuiApplication::desktopFileName(), QString(desktopId()));
  // The line above compares two values that could change together. The written-out id pins down
  // the name that the launcher file must have.
  EXPECT_EQ(QString(desktopId()), "io.github.zelvo.Zelvo");
}

TEST_F(MainWindow, ElsonucIniEnablesTheStoredManualRatesItem) {
  MessageBoxRecorder boxes;
  // The content is not a valid rate file on purpose: the existence of elsonuc.ini alone enables
  // the item.
  ASSERT_TRUE(writeFileAtomically(folder_ / "elsonuc.ini", "x"));
  EXPECT_EQ(runApp([](CZelvoDlg& window) { EXPECT_TRUE(window.IsMenuItemEnabled(ids::kMenuStoredManual)); }), 0);
}

// A stored page that cannot be read, or cannot be created, gets one box naming the file
// and the reason (no "being created" box before it), and the application ends with 1.
TEST_F(MainWindow, StoredPageThatCannotBeLoadedEndsWithOneBoxAndStatusOne) {
  struct Case {
    const char* name;
    // Puts the obstacle in place. It runs after kur.raw was removed and before the application
    // starts.
    std::function<void()> plant;
    const char* text;  // UTF-8
  };
  // Reading a fifo that has no writer can wait for ever, so that case also shows that the start
  // does not hang. In the last case kur.raw is absent and the attempt to create it fails.
  const Case cases[] = {
      {"page_is_a_folder", [&] { std::filesystem::create_directories(folder_ / "kur.raw"); },
       "kur.raw okunamıyor: bir klasör, dosya değil."},
      {"page_is_a_fifo", [&] { ASSERT_EQ(::mkfifo((folder_ / "kur.raw").c_str(), 0600), 0); },
       "kur.raw okunamıyor: düzenli bir dosya değil."},
      // A file-size limit below the page's size stands in for a disk that takes no page.
      {"page_cannot_be_created",
       [&] {
         // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
         // signal ignored the write fails with an error instead, which the application can report.
         std::signal(SIGXFSZ, SIG_IGN);
         // The soft limit is 1000 bytes. The hard limit stays unlimited so that the test can raise
         // the soft one again.
         const rlimit small{1000, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       "kur.raw yaratılamadı: dosya boyutu sınırı aşıldı."},
  };
  // The limit applies to the whole test process, so the old one is saved here and put back
  // straight after each start, before anything else needs to write a file.
  rlimit previousLimit{};
  ::getrlimit(RLIMIT_FSIZE, &previousLimit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all() handles a folder, a fifo and a missing entry alike, so each case starts without
    // the obstacle of the one before.
    std::filesystem::remove_all(folder_ / "kur.raw");
    MessageBoxRecorder boxes;
    c.plant();
    CZelvoApp app(folder_);
    // Returns without opening the main window, which is why no script is needed.
    EXPECT_EQ(app.InitInstance(), 1);
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    ASSERT_EQ(boxes.boxes().size(), 1u) << boxes.texts()[0];
    EXPECT_EQ(boxes.texts()[0], cp(c.text));
    EXPECT_EQ(boxes.captions()[0], "Hata");
    // A failed start must not leave a result file behind, as there were no rates to write.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "sonuc.ini"));
  }
}

// Started from a desktop launcher there is no terminal: a working folder that cannot be
// created is shown in a box too.
TEST_F(MainWindow, WorkingFolderThatCannotBeCreatedIsShownInABox) {
  // A plain file stands where a parent folder would be needed, so creating "zelvo" below it has to
  // fail.
  ASSERT_TRUE(writeFileAtomically(folder_ / "file", "x"));
  const std::string folder = (folder_ / "file" / "zelvo").string();
  MessageBoxRecorder boxes;
  // argv holds pointers to writable characters and ends with a null pointer, as main() would
  // receive it. The working folder is passed separately, in the list of options.
  char program[] = "zelvo";
  char* argv[] = {program, nullptr};
  EXPECT_EQ(runWindow(1, argv, {"--workdir", folder}), 1);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.captions()[0], "Hata");
  // Just the beginning is compared, up to the opening bracket, because the reason behind it comes
  // from the system. The box holds cp1254 text and is turned into UTF-8 to match the folder name.
  EXPECT_TRUE(cp1254ToUtf8(boxes.texts()[0]).starts_with("çalışma klasörü yaratılamadı: " + folder + " ("))
      << cp1254ToUtf8(boxes.texts()[0]);
}

TEST_F(MainWindow, TermsAtStart) {
  // `stored` is the value expected in the terms store afterwards. nullopt means that closing the
  // box writes nothing, which differs from a refusal, stored as 0. Both end the start with status
  // 2.
  struct Case { const char* name; std::function<void(ModalScript&)> answer; int status; std::optional<std::uint32_t> stored; };
  const Case cases[] = {
      {"accept", [](ModalScript& s) { s.click(ids::kTermsAccept); }, 0, 1u},
      {"refuse", [](ModalScript& s) { s.click(ids::kTermsRefuse); }, 2, 0u},
      {"close_box", [](ModalScript& s) { s.closeBox(); }, 2, std::nullopt},
  };
  for (const Case& k : cases) {
    // Removes any earlier answer, including that of the previous case, since the question is not
    // asked again once the terms are accepted.
    std::filesystem::remove(platform::termsStore().filePath());
    MessageBoxRecorder boxes;
    CZelvoApp app(folder_);
    ModalScript script;
    script.expectDialog(cp("Sözleşme")).run([](Dialog& d) {
      EXPECT_TRUE(d.ControlText(ids::kTermsText).starts_with(cp("KULLANIM SÖZLEŞMESİ")));
      // Shown before the main window: centred on the screen.
      const QPoint offset = d.Window()->geometry().center() - d.Window()->screen()->availableGeometry().center();
      // The two centres may differ by a pixel in each direction through rounding of odd sizes.
      EXPECT_LE(offset.manhattanLength(), 2);
    });
    // Added after the checks, so that they run while the dialog is still open.
    k.answer(script);
    // The main window follows only on acceptance. Expecting it in the other cases would leave an
    // entry in the script that nothing answers.
    if (k.status == 0) script.expectDialog("Zelvo 1.07b+").closeBox();
    EXPECT_EQ(app.InitInstance(), k.status) << k.name;
    EXPECT_EQ(platform::termsStore().readInt(platform::kTermsValueName), k.stored) << k.name;
  }
  // After a refusal the next start asks again.
  platform::termsStore().writeInt(platform::kTermsValueName, 0);
  EXPECT_FALSE(termsAccepted());
}

// The boxes a start can show before the main window is on screen, as real windows: each
// is centred on the screen and its one button reads "Tamam". The watchdog closes each box
// (and counts it a failure, expected here).
class StartUpBoxes : public AppTest {
 protected:
  struct Seen {
    std::string title;
    QStringList buttons;
    bool centred = false;
  };
  // Notes every message box as it opens.
  class Spy : public QObject {
   public:
    std::vector<Seen> seen;

   protected:
    // Installed on the application object, so it sees the events of all widgets and picks out
    // message boxes being shown. The look is put off by a zero timer, because at the Show event
    // the box may not have its final place. The event itself is passed on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
      // Looked at once placed, before the watchdog closes it.
      if (auto* box = qobject_cast<QMessageBox*>(watched); box && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this, box = QPointer<QMessageBox>(box)] {
          // The box may have been closed and destroyed before the timer fires; QPointer is null
          // then, and nothing is recorded.
          if (!box) return;
          Seen s{box->windowTitle().toStdString(), {}, false};
          for (QAbstractButton* button : box->buttons()) s.buttons << button->text();
          const QPoint offset = box->geometry().center() - box->screen()->availableGeometry().center();
          s.centred = offset.manhattanLength() <= 2;
          seen.push_back(s);
        });
      return QObject::eventFilter(watched, event);
    }
  };
};

TEST_F(StartUpBoxes, AreCentredOnTheScreenWithATurkishButton) {
  struct Case {
    const char* name;
    std::function<int()> start;
    const char* title;
  };
  // No recorder is set up here, since real boxes with a position and buttons are what is being
  // looked at. Each start returns the exit status.
  const Case cases[] = {
      {"stored_page_unreadable",
       [this] {
         std::filesystem::create_directories(folder_ / "kur.raw");
         return CZelvoApp(folder_).InitInstance();
       },
       "Hata"},
      {"working_folder_cannot_be_made",
       [this] {
         EXPECT_TRUE(writeFileAtomically(folder_ / "file", "x"));
         const std::string folder = (folder_ / "file" / "zelvo").string();
         char program[] = "zelvo";
         char* argv[] = {program, nullptr};
         return runWindow(1, argv, {"--workdir", folder});
       },
       "Hata"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Spy spy;
    qApp->installEventFilter(&spy);
    int status = 0;
    // The macro requires exactly one non-fatal failure, and its text must contain the given words.
    // That is the watchdog's complaint about the box. A second failure inside the start, such as a
    // failed EXPECT_TRUE in the case itself, would make this check fail.
    EXPECT_NONFATAL_FAILURE(status = c.start(), "Unexpected modal window");
    // Taken off before the results are checked and before `spy` goes out of scope at the end of
    // the case.
    qApp->removeEventFilter(&spy);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(spy.seen.size(), 1u);
    EXPECT_EQ(spy.seen[0].title, c.title);
    EXPECT_EQ(spy.seen[0].buttons, QStringList{QStringLiteral("Tamam")});
    EXPECT_TRUE(spy.seen[0].centred);
  }
}

TEST(InfoDialogs, HelpAndAboutShowTheirTexts) {
  ModalScript script;
  script.expectDialog("YARDIM").run([](Dialog& d) {
    const std::string text = d.ControlText(ids::kHelpText);
    EXPECT_TRUE(text.starts_with("KULLANIM:"));
    // The whole text must be selected when the dialog opens. Comparing lengths is enough: the
    // selection has a different character for each line break, but still one per break.
    EXPECT_EQ(d.ControlAs<QPlainTextEdit>(ids::kHelpText)->textCursor().selectedText().size(),
              static_cast<int>(d.ControlAs<QPlainTextEdit>(ids::kHelpText)->toPlainText().size()));
  }).click(ids::kHelpOk);
  script.expectDialog("Zelvo 1.07b+").run([](Dialog& d) {
    EXPECT_EQ(d.ControlText(1), "Tamam");
    EXPECT_FALSE(d.ControlText(ids::kAboutCredit).empty());
    EXPECT_FALSE(d.ControlAs<QLabel>(ids::kAboutIcon)->pixmap().isNull());
  }).ok();
  // The dialogs are opened directly, without the application. Help comes first because the script
  // expects it first.
  CHelpDlg help;
  EXPECT_EQ(help.DoModal(), platform::kIdOk);
  CAboutDlg about;
  EXPECT_EQ(about.DoModal(), platform::kIdOk);
}

TEST(InfoDialogs, TermsFromTheMenuRecordEitherAnswer) {
  // The refusal comes first, so that the loop leaves the stored value at 1. The last check of this
  // test relies on that.
  for (const int button : {ids::kTermsRefuse, ids::kTermsAccept}) {
    ModalScript script;
    script.expectDialog(cp("Sözleşme")).click(button);
    CTermsDlg terms;
    terms.DoModal();
    // m_answer is 1 for accepted, -1 for refused and 0 for closed without an answer, whereas the
    // store has 1 and 0 for the two answers.
    EXPECT_EQ(terms.m_answer, button == ids::kTermsAccept ? 1 : -1);
    EXPECT_EQ(platform::termsStore().readInt(platform::kTermsValueName), button == ids::kTermsAccept ? 1u : 0u);
  }
  ModalScript script;
  script.expectDialog(cp("Sözleşme")).pressKey(Qt::Key_Escape);
  CTermsDlg closed;
  closed.DoModal();
  EXPECT_EQ(closed.m_answer, 0);
  EXPECT_EQ(platform::termsStore().readInt(platform::kTermsValueName), 1u);  // unchanged
}

}  // namespace
}  // namespace zelvo
