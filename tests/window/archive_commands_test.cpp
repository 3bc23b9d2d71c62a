// "Arşi&ve Kaydet" and "A&rşiv İdare..." on the real window: the manager's list, its
// buttons, and what opening an archive does to the main window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "window/main_dialog.h"
#include "archive/qt/archive_dialog.h"
#include "archive/archive_index.h"
#include "archive/archive_paths.h"
#include "calc/qt/calc_edit.h"
#include "platform/qt_text.h"
#include "platform/testing/modal_script.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/rate_file.h"
#include "resources/resource_ids.h"
#include "tests/window/app_fixture.h"

namespace zelvo {
namespace {

using platform::Dialog;
using platform::ModalScript;

// The fixture header has a function of the same name and signature in the enclosing namespace.
// Calls in this unnamed namespace find this one first and look no further, so they are not
// ambiguous.
std::string cp(const char* utf8) { return utf8ToCp1254(utf8); }

// The script picks its dialogs by caption, and captions are code page 1254 text, so the Turkish
// one is converted before it is compared.
const std::string kMainCaption = "Zelvo 1.07b+";
const std::string kManagerCaption = utf8ToCp1254("Arşiv İdare Panosu");

QTreeWidget* listOf(Dialog& d) { return d.ControlAs<QTreeWidget>(ids::kArchiveList); }

// The texts of every row, column by column, in code page 1254.
std::vector<std::vector<std::string>> rowsOf(Dialog& d) {
  // Rows come in display order, so the result changes after a sort. A row without texts gives
  // three empty strings, not a shorter vector.
  std::vector<std::vector<std::string>> rows;
  QTreeWidget* list = listOf(d);
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    std::vector<std::string> texts;
    for (int column = 0; column < 3; ++column)
      texts.push_back(platform::fromQt(list->topLevelItem(row)->text(column)));
    rows.push_back(texts);
  }
  return rows;
}

// Press, release, double-click, release, as the mouse sends them (QTest::mouseDClick
// sends no release between its press and its double-click).
void doubleClickRow(QTreeWidget* list, int row) {
  // The list's rows are painted on its viewport, and visualItemRect answers in viewport
  // coordinates. Every event therefore goes to the viewport, not to the list widget. `row` must
  // exist, since its item is used unchecked.
  QWidget* viewport = list->viewport();
  const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
  // Built by hand so that it follows a complete click: mouseClick has already sent a press and a
  // release. The global position has to belong to the same point as the local one.
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &doubleClick);
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
}

// Adds archive helpers to the running application. The index and the archive files live below the
// test's own folder_, so a test can prepare them before runApp, change them from a script step
// while the windows are open, and read them back afterwards.
class ArchiveCommands : public RunningWindow {
 protected:
  // "2", "u", "=" typed into a cleared area.
  std::string twoUsd(Dialog& d) {
    // Text left from an earlier calculation would become part of the new one. With a USD rate of
    // 1,496,144 the area ends as "2USD=2,992,288TRL", so the returned text shows which rates the
    // calculator really uses, not just what the panel displays.
    d.SetControlText(ids::kCalcArea, "");
    for (char c : std::string("2u=")) window_->calcEdit()->sendChar(static_cast<unsigned char>(c));
    return window_->calcEdit()->cp1254Text();
  }
  std::filesystem::path archiveDir() const { return archive::archiveFolder(folder_); }
  std::string indexBytes() const { return readFileBytes(archive::indexFilePath(folder_)).value_or("<none>"); }
  // An index of these lines (CR LF) and archive files "rates" for the names given.
  void writeArchive(const std::vector<std::string>& lines, const std::vector<const char*>& files = {}) {
    // The index is written whole, replacing an earlier one. `files` is separate from `lines` on
    // purpose: a line may name an archive that is not on disk. A failed ASSERT here leaves only
    // this helper, and the calling test goes on.
    std::filesystem::create_directories(archiveDir());
    std::string index;
    // The loop variable hides the member function of the same name. An empty string still gets its
    // CR LF and so becomes a blank line of the index.
    for (const std::string& line : lines) index += line + "\r\n";
    ASSERT_TRUE(writeFileAtomically(archive::indexFilePath(folder_), index));
    for (const char* name : files) ASSERT_TRUE(writeFileAtomically(archiveDir() / name, "rates"));
  }
  // One index line without its CR LF: source, date and path, parted by single blanks. The source
  // itself may hold a blank, as "El ile" does.
  static std::string line(const char* source, const char* date, const char* name) {
    return cp(source) + " " + date + " " + archive::indexPathOf(name);
  }
};

// Two stores of the same day must not overwrite each other: the names end in -1 and -2, and the
// index gets one line for each. The stored-manual item is disabled by hand first, so that a store
// which enabled it again would be noticed.
TEST_F(ArchiveCommands, StoreCommandArchivesTheShownRatesAndTouchesNoMenuItem) {
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([](Dialog& d) { d.EnableMenuItem(ids::kMenuStoredManual, false); })
      .chooseMenuItem(ids::kMenuArchiveStore)
      .chooseMenuItem(ids::kMenuArchiveStore)
      .run([&](Dialog& d) {
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuCentralBank));
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuStoredManual));
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  EXPECT_EQ(boxes_.texts(), (std::vector<std::string>{cp("Bilgiler Arşivlendi."), cp("Bilgiler Arşivlendi.")}));
  EXPECT_EQ(indexBytes(), line("T.C.M.B", "27/08/2004", "T27082004-1.ars") + "\r\n" +
                              line("T.C.M.B", "27/08/2004", "T27082004-2.ars") + "\r\n");
}

// While the window shows the 27/08/2004 rates, `zelvo update` in another process
// replaces kur.raw and sonuc.ini with another day's; later the manual rates shown are
// rewritten in elsonuc.ini by another window. Each archive holds what this window shows.
TEST_F(ArchiveCommands, StoreCommandArchivesTheShownRatesWhateverTheRateFilesHoldNow) {
  // A copy that differs from the shown rates in a single value is enough: if a store read the
  // files again, the bytes compared at the end would differ.
  RateSet other = defaultPageRates();
  other.setValue(0, 2, "7.8876");
  std::tm entered{};
  // tm counts months from 0 and years from 1900, so 9 and 105 mean October 2005. The whole is
  // 14/10/2005 09:05, which is where the archive name E14102005-1.ars gets its digits.
  entered.tm_mday = 14, entered.tm_mon = 9, entered.tm_year = 105, entered.tm_hour = 9, entered.tm_min = 5;
  ASSERT_TRUE(writeManualRateFile(folder_ / "elsonuc.ini", defaultPageRates(), entered));
  ModalScript script;
  // The order of the steps is the test. Each file is rewritten after the window has loaded it and
  // before the store that follows. Rewriting elsonuc.ini before the manual rates are chosen would
  // only make the window load the other rates.
  script.expectDialog(kMainCaption)
      .run([&](Dialog&) {
        ASSERT_TRUE(writeFileAtomically(folder_ / "kur.raw", "Trying elsewhere\r\n"));
        ASSERT_TRUE(writeFileAtomically(folder_ / "sonuc.ini", formatRateLines(other, UnitColumn::FromSet)));
      })
      .chooseMenuItem(ids::kMenuArchiveStore)
      .chooseMenuItem(ids::kMenuStoredManual)
      .run([&](Dialog&) { ASSERT_TRUE(writeManualRateFile(folder_ / "elsonuc.ini", other, entered)); })
      .chooseMenuItem(ids::kMenuArchiveStore)
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  EXPECT_EQ(boxes_.texts(), (std::vector<std::string>{cp("Bilgiler Arşivlendi."), cp("Bilgiler Arşivlendi.")}));
  // An archive is the rate lines followed by a last line with source, date and time. The bank's
  // rates keep the units of their set, while manual ones are written with all units as one. A
  // missing file gives an empty optional, which equals no string, so it fails here too.
  EXPECT_EQ(readFileBytes(archiveDir() / "T27082004-1.ars"),
            formatRateLines(defaultPageRates(), UnitColumn::FromSet) + cp("T.C.M.B 27 AĞUSTOS 2004 15:30 \r\n"));
  EXPECT_EQ(readFileBytes(archiveDir() / "E14102005-1.ars"),
            formatRateLines(defaultPageRates(), UnitColumn::AllOnes) + formatManualLastLine(entered));
}

TEST_F(ArchiveCommands, ManagerWithoutIndexSaysSoAndShowsAnEmptyList) {
  ModalScript script;
  // The manager runs inside the main window's menu step, so its own script, registered second, is
  // played before the main window's next step. That step then sees what the manager left behind;
  // here the source is still the bank.
  script.expectDialog(kMainCaption)
      .chooseMenuItem(ids::kMenuArchiveManager)
      .run([&](Dialog&) { EXPECT_EQ(window_->currentRates().source, RateSource::TCMB); })
      .closeBox();
  script.expectDialog(kManagerCaption)
      .run([&](Dialog& d) {
        // The message is already recorded when the manager's first step runs, so it belongs to
        // opening the dialog and not to a button.
        EXPECT_EQ(boxes_.texts(), std::vector<std::string>{cp("Hata:index.dat dosyası bulunamadı.")});
        EXPECT_EQ(listOf(d)->topLevelItemCount(), 0);
        EXPECT_FALSE(d.IsControlEnabled(ids::kArchiveOpen));
        EXPECT_FALSE(d.IsControlEnabled(ids::kArchiveDelete));
        EXPECT_FALSE(d.IsControlEnabled(ids::kArchiveDeleteAll));  // nothing to delete
      })
      .click(platform::kIdCancel);  // "Kapat"
  EXPECT_EQ(runApp(), 0);
}

TEST_F(ArchiveCommands, ListShowsEveryLineAndSortsByTheClickedColumn) {
  // Deliberately out of date order, with a blank line and one that does not parse. Both must keep
  // a row in the list, with empty texts, and neither may raise a message.
  writeArchive({line("T.C.M.B", "31/12/2004", "T31122004-1.ars"), "", line("El ile", "05/01/2005", "E05012005-1.ars"),
                "Q anything", line("T.C.M.B", "30/12/2004", "T30122004-1.ars")});
  const std::vector<std::string> empty = {"", "", ""};
  const std::vector<std::string> dec31 = {"31/12/2004", "T.C.M.B", archive::indexPathOf("T31122004-1.ars")};
  const std::vector<std::string> jan05 = {"05/01/2005", "El ile", archive::indexPathOf("E05012005-1.ars")};
  const std::vector<std::string> dec30 = {"30/12/2004", "T.C.M.B", archive::indexPathOf("T30122004-1.ars")};
  ModalScript script;
  script.expectDialog(kMainCaption).chooseMenuItem(ids::kMenuArchiveManager).closeBox();
  script.expectDialog(kManagerCaption)
      .run([&](Dialog& d) {
        QTreeWidget* list = listOf(d);
        ASSERT_EQ(list->columnCount(), 3);
        EXPECT_EQ(platform::fromQt(list->headerItem()->text(0)), cp("Güncelleme Tarihi"));
        EXPECT_EQ(platform::fromQt(list->headerItem()->text(1)), cp("Güncelleme Şekli"));
        EXPECT_EQ(platform::fromQt(list->headerItem()->text(2)), cp("Dosya Adı"));
        EXPECT_GE(list->header()->sectionSize(0), 100);
        EXPECT_GE(list->header()->sectionSize(1), 130);
        EXPECT_GE(list->header()->sectionSize(2), 130);
        // The mask drops the vertical alignment bits, so only left, centre or right is compared.
        EXPECT_EQ(list->topLevelItem(0)->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_EQ(list->topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
        // Before any click on a heading the rows stand in the order of the index lines.
        EXPECT_EQ(rowsOf(d), (std::vector<std::vector<std::string>>{dec31, empty, jan05, empty, dec30}));
      })
      .clickColumn(ids::kArchiveList, 0)
      .run([&](Dialog& d) {
        // The date column sorts by date, newest first, with empty rows last. Sorting the texts
        // would not give this order: as text, "05/01/2005" comes before both December dates going
        // up and after both going down, yet here it leads while 31/12 still precedes 30/12.
        EXPECT_EQ(rowsOf(d), (std::vector<std::vector<std::string>>{jan05, dec31, dec30, empty, empty}));
      })
      .clickColumn(ids::kArchiveList, 0)  // the same direction again
      .run([&](Dialog& d) {
        EXPECT_EQ(rowsOf(d), (std::vector<std::vector<std::string>>{jan05, dec31, dec30, empty, empty}));
      })
      .clickListRow(ids::kArchiveList, 1)  // 31/12/2004 stays selected through a sort
      .clickColumn(ids::kArchiveList, 2)
      .run([&](Dialog& d) {
        // The file column sorts its texts upwards: empty ones first, then "E05...", "T30..." and
        // "T31...".
        EXPECT_EQ(rowsOf(d), (std::vector<std::vector<std::string>>{empty, empty, jan05, dec30, dec31}));
        // The cast is unchecked; it holds because this script runs only for the dialog with the
        // manager's caption.
        auto& manager = static_cast<CArchiveDlg&>(d);
        // The selection follows the entry, not the position: 31/12/2004 was row 1 when clicked and
        // is row 4 after the sort. A stale index would make the buttons act on another archive.
        EXPECT_EQ(manager.m_selIndex, 4);
        EXPECT_EQ(manager.m_selFile, archive::indexPathOf("T31122004-1.ars"));
        EXPECT_TRUE(d.IsControlEnabled(ids::kArchiveDelete));
      })
      .clickListRow(ids::kArchiveList, -1)  // below the rows: none selected
      .run([&](Dialog& d) {
        EXPECT_EQ(static_cast<CArchiveDlg&>(d).m_selIndex, -1);
        EXPECT_FALSE(d.IsControlEnabled(ids::kArchiveOpen));
        EXPECT_FALSE(d.IsControlEnabled(ids::kArchiveDelete));
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  EXPECT_TRUE(boxes_.texts().empty());
}

TEST_F(ArchiveCommands, SilActsOnTheRowTheKeyboardMovedTo) {
  // The first and third lines are equal and name the same file, so three rows stand for two files.
  // The last deletion depends on this.
  writeArchive({line("T.C.M.B", "27/08/2004", "T27082004-1.ars"), line("T.C.M.B", "27/08/2004", "T27082004-2.ars"),
                line("T.C.M.B", "27/08/2004", "T27082004-1.ars")},
               {"T27082004-1.ars", "T27082004-2.ars"});
  ModalScript script;
  script.expectDialog(kMainCaption).chooseMenuItem(ids::kMenuArchiveManager).closeBox();
  script.expectDialog(kManagerCaption)
      .clickListRow(ids::kArchiveList, 0)
      .pressKey(Qt::Key_Down)  // the highlight moves to T27082004-2.ars
      .run([&](Dialog& d) { EXPECT_EQ(static_cast<CArchiveDlg&>(d).m_selIndex, 1); })
      .click(ids::kArchiveDelete)  // asked first: "Hayır", the default, keeps everything
      .run([&](Dialog& d) {
        // No answer was set for this question, so it got its default. The question names row 1's
        // file, which shows that the button follows the keyboard's move and not the last mouse
        // click.
        EXPECT_EQ(boxes_.questions(), std::vector<std::string>{cp("T27082004-2.ars silinecek. Emin misiniz?")});
        EXPECT_TRUE(std::filesystem::exists(archiveDir() / "T27082004-2.ars"));
        EXPECT_EQ(rowsOf(d).size(), 3u);
        EXPECT_EQ(static_cast<CArchiveDlg&>(d).m_selIndex, 1);
        EXPECT_TRUE(d.IsControlEnabled(ids::kArchiveDelete));
        // Clearing the record lets the next check see only the new question. The answer has to be
        // set before the click, because the question opens and closes within it, and it serves one
        // question only, so it is set again for each deletion.
        boxes_.clear();
        boxes_.answerNextQuestion(platform::kIdYes);
      })
      .click(ids::kArchiveDelete)
      .run([&](Dialog& d) {
        EXPECT_EQ(boxes_.questions(), std::vector<std::string>{cp("T27082004-2.ars silinecek. Emin misiniz?")});
        boxes_.clear();
        boxes_.answerNextQuestion(platform::kIdYes);
        EXPECT_FALSE(std::filesystem::exists(archiveDir() / "T27082004-2.ars"));
        EXPECT_TRUE(std::filesystem::exists(archiveDir() / "T27082004-1.ars"));
        // Only the line of T27082004-2.ars is gone; the two equal lines remain as rows 0 and 1.
        EXPECT_EQ(rowsOf(d).size(), 2u);
        EXPECT_FALSE(d.IsControlEnabled(ids::kArchiveOpen));  // nothing is selected now
        EXPECT_FALSE(d.IsControlEnabled(ids::kArchiveDelete));
      })
      .clickListRow(ids::kArchiveList, 1)
      .click(ids::kArchiveDelete)  // both equal lines go, with both rows
      .run([&](Dialog& d) { EXPECT_TRUE(rowsOf(d).empty()); })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  EXPECT_EQ(indexBytes(), "");
  // One question and nothing else: the second equal line neither asks again nor reports its file
  // as already gone.
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{cp("T27082004-1.ars silinecek. Emin misiniz?")});
}

TEST_F(ArchiveCommands, TumunuSilEmptiesListIndexAndFolderAndDisarmsTheButtons) {
  // Two lines but one file: the manual archive is missing from the folder, to show that deleting
  // everything goes on past it.
  writeArchive({line("T.C.M.B", "27/08/2004", "T27082004-1.ars"), line("El ile", "14/10/2005", "E14102005-1.ars")},
               {"T27082004-1.ars"});
  ModalScript script;
  script.expectDialog(kMainCaption).chooseMenuItem(ids::kMenuArchiveManager).closeBox();
  script.expectDialog(kManagerCaption)
      .clickListRow(ids::kArchiveList, 0)
      .click(ids::kArchiveDeleteAll)  // asked first: "Hayır" keeps everything
      .run([&](Dialog& d) {
        // The number asked about counts the entries of the list, not the files found: it is 2
        // although only one file exists.
        EXPECT_EQ(boxes_.texts(), std::vector<std::string>{cp("2 arşiv dosyası silinecek. Emin misiniz?")});
        EXPECT_EQ(rowsOf(d).size(), 2u);
        EXPECT_TRUE(std::filesystem::exists(archiveDir() / "T27082004-1.ars"));
        EXPECT_TRUE(d.IsControlEnabled(ids::kArchiveDelete));
        boxes_.clear();
        boxes_.answerNextQuestion(platform::kIdYes);
      })
      .click(ids::kArchiveDeleteAll)
      .run([&](Dialog& d) {
        EXPECT_TRUE(rowsOf(d).empty());
        EXPECT_FALSE(d.IsControlEnabled(ids::kArchiveOpen));
        EXPECT_FALSE(d.IsControlEnabled(ids::kArchiveDelete));
        EXPECT_FALSE(d.IsControlEnabled(ids::kArchiveDeleteAll));
      })
      .closeBox();
  EXPECT_EQ(runApp(), 0);
  // The earlier question was cleared, so this is the second round alone: the question answered
  // with "Evet", then the notice for the missing file. Its line leaves the index all the same.
  EXPECT_EQ(boxes_.texts(),
            (std::vector<std::string>{cp("2 arşiv dosyası silinecek. Emin misiniz?"),
                                      archive::indexPathOf("E14102005-1.ars") + cp(" isimli dosya zaten yok.")}));
  EXPECT_EQ(indexBytes(), "");
  EXPECT_FALSE(std::filesystem::exists(archiveDir() / "T27082004-1.ars"));
}

// Whatever the names' length, every column shows its texts whole and the columns
// together leave no part of the list empty.
TEST_F(ArchiveCommands, ListColumnsShowWholeTextsAndFillTheList) {
  // A usual name, one with a two-digit number and a much longer one. None of these files is
  // created, since the list is filled from the index alone.
  const char* const names[] = {"T27082004-1.ars", "E14102005-99.ars", "T01012005-1-kopya-uzun-bir-ad.ars"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    writeArchive({line("T.C.M.B", "27/08/2004", "T27082004-1.ars"), line("El ile", "14/10/2005", name)});
    ModalScript script;
    script.expectDialog(kMainCaption).chooseMenuItem(ids::kMenuArchiveManager).closeBox();
    script.expectDialog(kManagerCaption)
        .run([&](Dialog& d) {
          QTreeWidget* list = listOf(d);
          QHeaderView* header = list->header();
          int total = 0;
          for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(column);
            // QTreeView redeclares sizeHintForColumn as protected, while it is public in
            // QAbstractItemView. The call through the base is virtual and still measures the
            // tree's own contents. The next check does the same for the heading's text.
            EXPECT_GE(header->sectionSize(column), static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column));
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
            total += header->sectionSize(column);
          }
          EXPECT_GE(total, list->viewport()->width());
        })
        .closeBox();
    EXPECT_EQ(runApp(), 0);
  }
}

// A double-click on a row opens it; the Delete key asks as "Sil" does and deletes on
// "Evet" only.
TEST_F(ArchiveCommands, DoubleClickOpensAndDeleteKeyDeletesTheHighlightedRow) {
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([](Dialog& d) { d.EnableMenuItem(ids::kMenuStoredManual, false); })
      .chooseMenuItem(ids::kMenuArchiveStore)
      .chooseMenuItem(ids::kMenuArchiveStore)
      .chooseMenuItem(ids::kMenuArchiveManager)
      .run([&](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("(Arşiv)Güncelleme Tarihi"));
        EXPECT_EQ(window_->currentRates().source, RateSource::Archive);
      })
      .closeBox();
  script.expectDialog(kManagerCaption)
      .clickListRow(ids::kArchiveList, 0)
      .run([&](Dialog& d) { listOf(d)->setFocus(); })
      .pressKey(Qt::Key_Down)
      .run([&](Dialog&) { boxes_.answerNextQuestion(platform::kIdNo); })
      .pressKey(Qt::Key_Delete)
      .run([&](Dialog& d) {
        EXPECT_EQ(boxes_.questions(), std::vector<std::string>{cp("T27082004-2.ars silinecek. Emin misiniz?")});
        EXPECT_EQ(rowsOf(d).size(), 2u);
        EXPECT_TRUE(std::filesystem::exists(archiveDir() / "T27082004-2.ars"));
        boxes_.clear();
        boxes_.answerNextQuestion(platform::kIdYes);
      })
      .pressKey(Qt::Key_Delete)
      .run([&](Dialog& d) {
        EXPECT_EQ(boxes_.questions(), std::vector<std::string>{cp("T27082004-2.ars silinecek. Emin misiniz?")});
        EXPECT_EQ(rowsOf(d).size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(archiveDir() / "T27082004-2.ars"));
        boxes_.clear();
      })
      .pressKey(Qt::Key_Delete)  // nothing highlighted now: no question
      .run([&](Dialog& d) {
        EXPECT_TRUE(boxes_.questions().empty());
        EXPECT_TRUE(d.IsControlEnabled(ids::kArchiveDeleteAll));
        // The manager's script ends here without closing the box: opening an archive closes the
        // dialog itself. If the double-click opened nothing, the main window's next step would not
        // find the archive's heading and source.
        doubleClickRow(listOf(d), 0);
      });
  EXPECT_EQ(runApp(), 0);
  EXPECT_TRUE(std::filesystem::exists(archiveDir() / "T27082004-1.ars"));
}

TEST_F(ArchiveCommands, AcInstallsTheArchivedRatesInTheWindow) {
  ModalScript script;
  script.expectDialog(kMainCaption)
      .run([](Dialog& d) { d.EnableMenuItem(ids::kMenuStoredManual, false); })
      .chooseMenuItem(ids::kMenuArchiveStore)
      .run([&](Dialog&) {
        // The archived USD banknote buying rate differs from the page's.
        std::string bytes = *readFileBytes(archiveDir() / "T27082004-1.ars");
        // The file is changed between storing and opening, so 1,400,000 on the panel can only come
        // from the archive. Both numbers have nine characters, which leaves the rest of the line
        // in its columns. If the old number were absent, find would give npos and replace would
        // throw.
        bytes.replace(bytes.find("1,496,144"), 9, "1,400,000");
        ASSERT_TRUE(writeFileAtomically(archiveDir() / "T27082004-1.ars", bytes));
      })
      .chooseMenuItem(ids::kMenuArchiveManager)
      .run([&](Dialog& d) {
        EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("(Arşiv)Güncelleme Tarihi"));
        // The archive's last line is shown in two parts: source and date here, the time in the
        // next control.
        EXPECT_EQ(d.ControlText(ids::kUpdateDate), cp("T.C.M.B 27 AĞUSTOS 2004"));
        EXPECT_EQ(d.ControlText(ids::kUpdateTime), "15:30");
        EXPECT_EQ(d.ControlText(ids::kEfAlis), "1,400,000");
        // The bank's item can be chosen again, since the window no longer shows the bank's rates.
        // The calculator has changed over too: 2 x 1,400,000 = 2,800,000.
        EXPECT_TRUE(d.IsMenuItemEnabled(ids::kMenuCentralBank));
        EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuStoredManual));  // unchanged
        EXPECT_EQ(twoUsd(d), "2USD=2,800,000TRL");
        EXPECT_EQ(window_->currentRates().pageDate, "27/08/2004");
      })
      .closeBox();
  script.expectDialog(kManagerCaption).clickListRow(ids::kArchiveList, 0).click(ids::kArchiveOpen);
  EXPECT_EQ(runApp(), 0);
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{cp("Bilgiler Arşivlendi.")});
}

TEST_F(ArchiveCommands, AFailedAcKeepsTheDialogOpenAndReplacesNothing) {
  // `prepare` runs after the index is written and puts the named file into the state that makes
  // opening fail. Where the message starts with a blank, the expected text is the path in quotes
  // followed by it.
  struct Case {
    const char* name;
    std::string line;
    std::function<void(const std::filesystem::path& dir)> prepare;
    const char* message;  // UTF-8, after the quoted index path where it starts with a blank
  };
  // In order: no file at all, a file with a single rate line, an index path that leaves the
  // archive folder, and a link to a file outside it. The third line is written out by hand because
  // line() would put the archive path in front of the name.
  const Case cases[] = {
      {"missing_file", line("T.C.M.B", "27/08/2004", "T27082004-1.ars"), [](const std::filesystem::path&) {},
       "Hata:Dosya ya yazılamıyor.Dizin izin ayarlarını kontrol ediniz."},
      {"truncated_file", line("T.C.M.B", "27/08/2004", "T27082004-1.ars"),
       [](const std::filesystem::path& dir) {
         ASSERT_TRUE(writeFileAtomically(dir / "T27082004-1.ars", "USD      1 ABD DOLARI  1,400,000\r\n"));
       },
       " bir kur dosyası olarak okunamıyor (eksik ya da bozuk); kurlar değiştirilmedi."},
      {"outside_the_folder", "T.C.M.B 27/08/2004 ..\\sonuc.ini",
       [](const std::filesystem::path&) {}, " Arşiv klasöründe bir arşiv dosyası adı değil; dosyaya dokunulmadı."},
      {"link_out_of_the_folder", line("T.C.M.B", "27/08/2004", "T27082004-1.ars"),
       [this](const std::filesystem::path& dir) {
         std::filesystem::create_symlink(folder_ / "sonuc.ini", dir / "T27082004-1.ars");
       },
       " düz bir dosya değil (bağlantı ya da klasör); dosyaya dokunulmadı."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one working folder, so the archive of the one before has to go first.
    // remove_all deletes a symbolic link itself and does not follow it to sonuc.ini.
    std::filesystem::remove_all(archiveDir());
    writeArchive({c.line});
    c.prepare(archiveDir());
    boxes_.clear();
    // The message quotes the path as the index parser reads it, so the expected text takes it from
    // the same parser.
    const std::string file = archive::parseIndexLine(c.line).file;
    ModalScript script;
    script.expectDialog(kMainCaption)
        .run([](Dialog& d) { d.EnableMenuItem(ids::kMenuStoredManual, false); })
        .chooseMenuItem(ids::kMenuArchiveManager)
        .run([&](Dialog& d) {
          // All these are the values from before the manager was opened. The calculator's result
          // is 2 x 1,496,144 = 2,992,288, so neither the panel nor the calculation took anything
          // from the failed archive.
          EXPECT_EQ(d.ControlText(ids::kSourceGroup), cp("T.C.M.B. Güncelleme Tarihi"));  // the template's
          EXPECT_EQ(d.ControlText(ids::kUpdateDate), cp("27 AĞUSTOS 2004"));
          EXPECT_EQ(d.ControlText(ids::kUpdateTime), "15:30 ");
          EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuCentralBank));
          EXPECT_FALSE(d.IsMenuItemEnabled(ids::kMenuStoredManual));
          EXPECT_EQ(twoUsd(d), "2USD=2,992,288TRL");
          EXPECT_EQ(window_->currentRates().source, RateSource::TCMB);
        })
        .closeBox();
    script.expectDialog(kManagerCaption)
        .clickListRow(ids::kArchiveList, 0)
        .click(ids::kArchiveOpen)
        .run([](Dialog& d) { EXPECT_TRUE(d.IsOpen()); })
        .click(platform::kIdCancel);
    EXPECT_EQ(runApp(), 0);
    // For the third case this gives "..\sonuc.ini" in quotes and then the message; the missing
    // file's message starts with "Hata" and is expected as it stands.
    const std::string expected = c.message[0] == ' ' ? "\"" + file + "\"" + cp(c.message) : cp(c.message);
    EXPECT_EQ(boxes_.texts(), std::vector<std::string>{expected});
    // The file that two of the cases point at from the archive must still be there.
    EXPECT_TRUE(readFileBytes(folder_ / "sonuc.ini").has_value());
  }
}

}  // namespace
}  // namespace zelvo
