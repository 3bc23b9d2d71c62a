// Every caption of every dialog template is shown whole: no static, button, radio
// button, check box or group box cuts its text, with the real font metrics of the
// platform; the main window too, with the texts it shows once started. CTest runs this
// program once per screen scale (QT_SCALE_FACTOR 1, 1.25, 1.5 and 2), as a desktop with
// that scaling runs the window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <cmath>
#include <string>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/qt_text.h"
#include "platform/testing/modal_script.h"
#include "rates/cp1254.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "tests/window/app_fixture.h"

namespace zelvo {
namespace {

using platform::ControlKind;
using platform::Dialog;

// The room a control gives its text, and the width and height the text needs; empty when
// the control shows no caption.
struct TextFit {
  QString text;
  QSize room;
  QSize needed;
};

QSize textSize(const QFontMetrics& metrics, const QString& text) {
  int width = 0;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line.trimmed()));
  return {width, static_cast<int>(lines.size()) * metrics.height()};
}

TextFit fitOf(QWidget* widget) {
  const QFontMetrics metrics = widget->fontMetrics();
  const QString text = platform::withoutMnemonics(platform::controlText(widget)).trimmed();
  if (text.isEmpty()) return {};
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    QSize needed = textSize(metrics, text);
    // A wrapping label may use more lines where its height holds them; a single word
    // must still fit the width.
    if (label->wordWrap()) {
      int word = 0;
      for (const QString& part : text.split(QRegularExpression(QStringLiteral("\\s+"))))
        word = std::max(word, metrics.horizontalAdvance(part));
      needed = {word, label->heightForWidth(label->contentsRect().width())};
    }
    return {text, label->contentsRect().size(), needed};
  }
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return {text, contents.size(), textSize(metrics, text)};
  }
  if (qobject_cast<QRadioButton*>(widget) || qobject_cast<QCheckBox*>(widget)) {
    auto* button = static_cast<QAbstractButton*>(widget);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(widget) != nullptr;
    const QRect contents = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    return {text, contents.size(), textSize(metrics, text)};
  }
  if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxFrame, group);
    // The title stands inside the frame, with a small indent on either side.
    return {text, QSize(frame.width() - 2 * metrics.averageCharWidth(), group->height()),
            textSize(metrics, text)};
  }
  return {};
}

// Checks every caption shown in the client area of `d`.
void expectCaptionsFit(Dialog& d) {
  for (QWidget* widget : d.ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (widget->isHidden()) continue;
    const TextFit fit = fitOf(widget);
    if (fit.text.isEmpty()) continue;
    EXPECT_LE(fit.needed.width(), fit.room.width())
        << d.Caption() << ": \"" << fit.text.toStdString() << "\" is cut at the right";
    EXPECT_LE(fit.needed.height(), fit.room.height())
        << d.Caption() << ": \"" << fit.text.toStdString() << "\" is cut at the bottom";
  }
}

TEST(TemplateTexts, EveryCaptionFitsItsControl) {
  const std::vector<const platform::DialogTemplate*> templates = allDialogTemplates();
  ASSERT_GE(templates.size(), 7u);
  for (const platform::DialogTemplate* dialogTemplate : templates) {
    Dialog dialog(*dialogTemplate);
    platform::ModalScript script;
    script.expectDialog().run(expectCaptionsFit).cancel();
    dialog.DoModal();
  }
}

using MainWindowScale = RunningWindow;

// The main window as the user meets it: its texts fit, it fits a 1920 pixels wide
// screen, and the calculation area shows all four borders.
TEST_F(MainWindowScale, TextsFitAndTheAreaIsWhole) {
  platform::ModalScript script;
  script.expectDialog("Zelvo 1.07b+").run([&](Dialog& d) {
    expectCaptionsFit(d);
    const qreal scale = d.Window()->devicePixelRatioF();
    EXPECT_LE(d.Window()->frameGeometry().width() * scale, 1920.0);

    // The area's frame is drawn on its outermost pixels, all round.
    QWidget* area = d.Control(ids::kCalcArea);
    const QImage image = d.Window()->grab().toImage();
    const QRect inWindow(area->mapTo(d.Window(), QPoint(0, 0)), area->size());
    const QColor background = image.pixelColor(static_cast<int>((inWindow.left() - 3) * scale),
                                               static_cast<int>(inWindow.center().y() * scale));
    const QColor inside = image.pixelColor(static_cast<int>(inWindow.center().x() * scale),
                                           static_cast<int>(inWindow.center().y() * scale));
    // A logical pixel covers one or more device pixels; the line shows in any of them, in
    // a colour of neither the window nor the area's inside.
    const auto drawn = [&](QPoint logical) {
      for (int dx = 0; dx < std::ceil(scale); ++dx)
        for (int dy = 0; dy < std::ceil(scale); ++dy) {
          const QPoint at(static_cast<int>(logical.x() * scale) + dx, static_cast<int>(logical.y() * scale) + dy);
          const QColor c = image.rect().contains(at) ? image.pixelColor(at) : background;
          if (c != background && c != inside) return true;
        }
      return false;
    };
    const int y = inWindow.center().y(), x = inWindow.center().x();
    EXPECT_TRUE(drawn({inWindow.left(), y})) << "left border";
    EXPECT_TRUE(drawn({inWindow.right(), y})) << "right border";
    EXPECT_TRUE(drawn({x, inWindow.top()})) << "top border";
    EXPECT_TRUE(drawn({x, inWindow.bottom()})) << "bottom border";
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

// The date and time texts the loaders put into the window: the stored page's, a bulletin's
// or an archive's (every month, the longest "AĞUSTOS" and "EYLÜL" among them), the manual
// rates', and the clock's. Each fits its control, and a date never runs into its time.
TEST_F(MainWindowScale, EveryDateAndTimeTextFits) {
  const char* const months[] = {"OCAK",   "ŞUBAT", "MART",   "NİSAN", "MAYIS",  "HAZİRAN",
                                "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
  std::vector<std::string> dates = {"El ile 27/08/2004 ", "El ile 27/12/2026", "27/08/2004"};
  for (const char* month : months) {
    dates.push_back(std::string("28 ") + month + " 2004");
    dates.push_back(std::string("T.C.M.B 28 ") + month + " 2004");
  }
  platform::ModalScript script;
  script.expectDialog("Zelvo 1.07b+").run([&](Dialog& d) {
    const std::pair<int, int> pairs[] = {{ids::kUpdateDate, ids::kUpdateTime},
                                         {ids::kClockDate, ids::kClockTime}};
    for (const auto& [dateId, timeId] : pairs) {
      for (const std::string& date : dates) {
        d.SetControlText(dateId, utf8ToCp1254(date));
        d.SetControlText(timeId, "15:30");
        for (int id : {dateId, timeId}) {
          const TextFit fit = fitOf(d.Control(id));
          EXPECT_LE(fit.needed.width(), fit.room.width()) << "\"" << fit.text.toStdString() << "\" is cut";
          EXPECT_LE(fit.needed.height(), fit.room.height()) << "\"" << fit.text.toStdString() << "\" is cut";
        }
        EXPECT_LT(d.Control(dateId)->geometry().right(), d.Control(timeId)->geometry().left()) << date;
        // A readable size: the font never shrinks below seven tenths of the window's.
        EXPECT_GE(d.Control(dateId)->fontInfo().pixelSize() * 10, d.Window()->fontInfo().pixelSize() * 7)
            << date;
      }
      // A short text gets the full font back.
      d.SetControlText(dateId, "01/01/2005");
      EXPECT_EQ(d.Control(dateId)->font(), d.Control(timeId)->font());
    }
    // Inside their frame.
    const QRect frame = d.Control(ids::kSourceGroup)->geometry();
    for (int id : {ids::kUpdateDate, ids::kUpdateTime, ids::kClockDate, ids::kClockTime})
      EXPECT_TRUE(frame.contains(d.Control(id)->geometry())) << id;
  }).closeBox();
  EXPECT_EQ(runApp(), 0);
}

}  // namespace
}  // namespace zelvo
