#include "platform/message_box.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt_text.h"

namespace zelvo::platform {
namespace {

MessageBoxAnswerer* installedAnswerer = nullptr;

QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The window a box belongs to: `parent`, else the innermost running dialog; none while
// that window is not on screen yet (a box during start-up), so that the box is centred
// on the screen and not on a window that has no place yet.
QWidget* boxParent(QWidget* parent) {
  if (!parent && Dialog::ActiveModal()) parent = Dialog::ActiveModal()->Window();
  return parent && parent->isVisible() ? parent : nullptr;
}

// A screen reader announces a box when it opens (Qt sends the alert event for a message
// box) by its name and description: the caption and the whole text.
void announce(QMessageBox& box) {
  box.setAccessibleName(box.windowTitle());
  box.setAccessibleDescription(box.text());
}

}  // namespace

std::string applicationName() {
  if (!QCoreApplication::instance()) return "zelvo";
  QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) name.chop(4);
  return name.isEmpty() ? "zelvo" : fromQt(name);
}

int messageBox(QWidget* parent, std::string_view textCp1254, std::string_view captionCp1254,
               MessageIcon icon) {
  const Message box{std::string(textCp1254),
                    captionCp1254.empty() ? applicationName() : std::string(captionCp1254), icon};
  if (installedAnswerer) return installedAnswerer->answer(box);

  QMessageBox window(qtIcon(icon), toQt(box.caption), toQt(box.text), QMessageBox::Ok, boxParent(parent));
  window.setTextFormat(Qt::PlainText);
  announce(window);
  // Turkish whether or not Qt's own catalogue is installed (it is not yet, or missing).
  window.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
  window.exec();
  return kIdOk;
}

int questionBox(QWidget* parent, std::string_view textCp1254, std::string_view captionCp1254,
                QuestionButtons buttons, int defaultAnswer) {
  const Message box{std::string(textCp1254),
                    captionCp1254.empty() ? applicationName() : std::string(captionCp1254), MessageIcon::None};
  if (installedAnswerer) return installedAnswerer->ask(box, buttons, defaultAnswer);

  QMessageBox window(QMessageBox::Question, toQt(box.caption), toQt(box.text), QMessageBox::NoButton,
                     boxParent(parent));
  window.setTextFormat(Qt::PlainText);
  announce(window);
  struct Choice {
    const char* textUtf8;
    QMessageBox::ButtonRole role;
    int answer;
  };
  const std::vector<Choice> choices =
      buttons == QuestionButtons::YesNo
          ? std::vector<Choice>{{"&Evet", QMessageBox::YesRole, kIdYes}, {"&Hayır", QMessageBox::NoRole, kIdNo}}
          : std::vector<Choice>{{"&Kaydet", QMessageBox::AcceptRole, kIdYes},
                                {"&Vazgeç", QMessageBox::DestructiveRole, kIdNo},
                                {"&İptal", QMessageBox::RejectRole, kIdCancel}};
  std::vector<std::pair<QAbstractButton*, int>> pressed;
  for (const Choice& choice : choices) {
    QPushButton* button = window.addButton(QString::fromUtf8(choice.textUtf8), choice.role);
    pressed.emplace_back(button, choice.answer);
    if (choice.answer == defaultAnswer) window.setDefaultButton(button);
  }
  // Escape and the close box: the answer that changes nothing.
  window.setEscapeButton(pressed.back().first);
  window.exec();
  for (const auto& [button, answer] : pressed)
    if (window.clickedButton() == button) return answer;
  return pressed.back().second;
}

MessageBoxAnswerer* setMessageBoxAnswerer(MessageBoxAnswerer* answerer) {
  MessageBoxAnswerer* previous = installedAnswerer;
  installedAnswerer = answerer;
  return previous;
}

void MessageBoxSink::show(const Message& message) {
  messageBox(parent_, message.text, message.caption, message.icon);
}

}  // namespace zelvo::platform
