// The windows as a screen reader meets them, through Qt's accessibility interfaces
// offscreen: every control the keyboard reaches in every window has a name, the combo
// boxes of the main window carry their roles, the rate panel's values are named with
// their column, and message boxes announce themselves with their caption and text.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>

#include <tuple>

#include "history/qt/history_window.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/testing/modal_script.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "tests/window/app_fixture.h"

namespace zelvo {
namespace {

using platform::Dialog;

// Every focusable, shown control below `root` has a name: a combo box, which this
// platform reads by its current text, has its role in the description instead when it
// shows nothing. Returns how many were checked.
int expectEveryControlNamed(QWidget* root, const std::string& window) {
  int checked = 0;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(root) || widget->focusProxy()) continue;
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(reader, nullptr);
    if (!reader) continue;
    QString name = reader->text(QAccessible::Name).trimmed();
    if (name.isEmpty() && qobject_cast<QComboBox*>(widget)) name = reader->text(QAccessible::Description);
    EXPECT_FALSE(name.isEmpty()) << window << ": a " << widget->metaObject()->className() << " at "
                                 << widget->x() << "," << widget->y() << " has no name";
    ++checked;
  }
  return checked;
}

QString nameOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }
QString descriptionOf(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// The dialogs as their templates make them.
TEST(Accessibility, EveryControlOfEveryDialogHasAName) {
  for (const platform::DialogTemplate* dialogTemplate : allDialogTemplates()) {
    Dialog dialog(*dialogTemplate);
    platform::ModalScript script;
    script.expectDialog().run([&](Dialog& d) {
      EXPECT_GT(expectEveryControlNamed(d.Window(), cp1254ToUtf8(d.Caption())), 0) << cp1254ToUtf8(d.Caption());
    }).cancel();
    dialog.DoModal();
  }
}

using MainWindowAccessibility = RunningWindow;

// The main window once started, and the history window opened from its menu.
TEST_F(MainWindowAccessibility, TheMainAndTheHistoryWindowAreNamedInTurkish) {
  platform::ModalScript script;
  script.expectDialog("Zelvo 1.07b+").run([&](Dialog& d) {
    EXPECT_GT(expectEveryControlNamed(d.Window(), "Zelvo"), 20);
    const std::pair<int, const char*> roles[] = {{ids::kRateTypeCombo, "İşlem Baz"},
                                                 {ids::kResultCurrencyCombo, "Sonuç Kuru"},
                                                 {ids::kCodeCombo, "Para birimi"}};
    for (const auto& [id, role] : roles) {
      EXPECT_EQ(d.Control(id)->accessibleName(), QString::fromUtf8(role));
      EXPECT_TRUE(descriptionOf(d.Control(id)).startsWith(QString::fromUtf8(role))) << role;
    }
    EXPECT_EQ(nameOf(d.Control(ids::kCalcArea)), QStringLiteral("Hesap alanı"));
    EXPECT_EQ(nameOf(d.Control(ids::kUpdateButton)), QStringLiteral("Güncelle"));  // no "&"
    EXPECT_EQ(nameOf(d.Control(ids::kKeyMultiply)), QStringLiteral("Çarpı"));
    EXPECT_FALSE(descriptionOf(d.Control(ids::kKeyNewLine)).isEmpty());

    // The rate panel: each value with its column, an absent one as "yok".
    const auto heading = [&](int id) { return static_cast<QLabel*>(d.Control(id))->text(); };
    const auto value = [&](int id) { return static_cast<QLabel*>(d.Control(id))->text(); };
    EXPECT_EQ(nameOf(d.Control(ids::kAlis)), heading(ids::kLabelAlis) + QStringLiteral(": ") + value(ids::kAlis));
    EXPECT_FALSE(value(ids::kAlis).isEmpty());
    window().ShowRates(currencyByCode("ILS"));
    EXPECT_EQ(nameOf(d.Control(ids::kAlis)), heading(ids::kLabelAlis) + QStringLiteral(": yok"));

    d.SendCommand(ids::kMenuHistory);
    history::HistoryWindow* history = history::HistoryWindow::openIn(d.Window());
    ASSERT_NE(history, nullptr);
    EXPECT_GT(expectEveryControlNamed(history, "Kur Geçmişi"), 10);
    history->close();
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

// A box that opens is announced: Qt sends an alert for a message box as it is shown (to
// the platform's screen reader bridge, which an offscreen run has not), and the reader
// reads the box by its caption and its whole text.
class BoxWatcher : public QObject {
 public:
  std::vector<std::tuple<QAccessible::Role, QString, QString>> shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
        shown.emplace_back(reader->role(), reader->text(QAccessible::Name), reader->text(QAccessible::Description));
      }
    return QObject::eventFilter(watched, event);
  }
};

TEST(Accessibility, MessageBoxesAreReadByTheirCaptionAndText) {
  BoxWatcher watcher;
  qApp->installEventFilter(&watcher);
  EXPECT_NONFATAL_FAILURE(platform::messageBox(nullptr, cp("Dosya okunamıyor."), "Hata", MessageIcon::Error),
                          "Unexpected modal window");
  EXPECT_NONFATAL_FAILURE(
      platform::questionBox(nullptr, cp("6 arşiv dosyası silinecek. Emin misiniz?"), cp("Arşiv"),
                            platform::QuestionButtons::YesNo, platform::kIdNo),
      "Unexpected modal window");
  qApp->removeEventFilter(&watcher);
  ASSERT_EQ(watcher.shown.size(), 2u);
  EXPECT_EQ(std::get<0>(watcher.shown[0]), QAccessible::AlertMessage);
  EXPECT_EQ(std::get<1>(watcher.shown[0]), QStringLiteral("Hata"));
  EXPECT_EQ(std::get<2>(watcher.shown[0]), QStringLiteral("Dosya okunamıyor."));
  EXPECT_EQ(std::get<1>(watcher.shown[1]), QStringLiteral("Arşiv"));
  EXPECT_EQ(std::get<2>(watcher.shown[1]), QStringLiteral("6 arşiv dosyası silinecek. Emin misiniz?"));
}

}  // namespace
}  // namespace zelvo
