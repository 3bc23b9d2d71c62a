#include "calc/qt/calc_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include "calc/char_class.h"
#include "rates/cp1254.h"

namespace zelvo::calc {
namespace {

constexpr unsigned char kDelete = 127;  // what Ctrl+Backspace sends; nothing accepts it

// Characters as the area counts them: a line break is CR LF, two.
qsizetype areaLength(const QString& text) {
  qsizetype length = text.size();
  for (QChar c : text)
    if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) ++length;
  return length;
}

// A text of the widget as the automaton reads it: code page 1254, CR LF line breaks.
std::string areaText(const QString& plain) {
  const std::string bytes = utf8ToCp1254(plain.toStdString());
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

QString fromCp1254(std::string_view text) {
  QString s = QString::fromStdString(cp1254ToUtf8(text));
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

bool isNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
      return true;
    default:
      return false;
  }
}

bool isRedoKey(const QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  return (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier) ||
         (event->key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier));
}

// Every change made between its construction and its end is one undo step: the document
// merges nothing across edit blocks, and nested blocks join the outer one. The block is
// begun on a copy of the caret, where undoing the step puts the caret back.
class OneUndoStep {
 public:
  explicit OneUndoStep(QPlainTextEdit& edit) : cursor_(edit.textCursor()) { cursor_.beginEditBlock(); }
  ~OneUndoStep() { cursor_.endEditBlock(); }
  OneUndoStep(const OneUndoStep&) = delete;
  OneUndoStep& operator=(const OneUndoStep&) = delete;

 private:
  QTextCursor cursor_;
};

}  // namespace

void CCalcEdit::sendChars(std::string_view cp1254) {
  // A single character is not grouped: an "=" and the result it inserts stay two steps.
  if (cp1254.size() == 1) {
    input_.OnChar(static_cast<unsigned char>(cp1254[0]));
    return;
  }
  const OneUndoStep step(*this);
  for (char c : cp1254) input_.OnChar(static_cast<unsigned char>(c));
}

void CCalcEdit::clearArea() {
  if (document()->isEmpty()) return;
  QTextCursor cursor(document());
  cursor.select(QTextCursor::Document);
  {
    const OneUndoStep step(*this);
    cursor.removeSelectedText();
  }
  setTextCursor(cursor);
}

CCalcEdit::CCalcEdit(MessageSink& sink, QWidget* parent)
    : QPlainTextEdit(parent), buffer_(*this), input_(buffer_, evaluator_, sink) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabChangesFocus(true);
}

void CCalcEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Ctrl+Enter is a line feed, which the rules drop.
    input_.OnChar(event->modifiers() & Qt::ControlModifier ? kLineFeed : kEnter);
    return;
  }
  if (key == Qt::Key_Backspace) {
    input_.OnChar(event->modifiers() & Qt::ControlModifier ? kDelete : kBackspace);
    return;
  }
  if (key == Qt::Key_Escape) {
    event->ignore();  // the window's, even where the platform gives it a text
    return;
  }
  // Both usual redo keys, whatever the platform's own binding is.
  if (isRedoKey(event)) {
    redo();
    return;
  }
  // The shortcuts the context menu names do what it says. Pasted text goes in as the
  // menu's "Yapıştır" puts it (insertFromMimeData), through the keys' rules; text that
  // undo restores is judged by the checks of the "=" path when the next "=" comes.
  for (const QKeySequence::StandardKey shortcut :
       {QKeySequence::Copy, QKeySequence::SelectAll, QKeySequence::Paste, QKeySequence::Cut,
        QKeySequence::Undo, QKeySequence::Redo}) {
    if (event->matches(shortcut)) {
      QPlainTextEdit::keyPressEvent(event);
      return;
    }
  }
  // Caret movement, selection and Delete carry no character: the control handles them.
  if (isNavigationKey(key)) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  if (!event->text().isEmpty()) {
    sendText(event->text());
    return;
  }
  event->ignore();  // function keys and the like belong to the window
}

void CCalcEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Composed characters go through the rules like typed ones; the preedit is not shown.
  sendText(event->commitString());
  event->accept();
}

void CCalcEdit::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText() || source->text().isEmpty()) return;
  // Pasted text (the menu's "Yapıştır", Ctrl+V, a drop) goes in whole as its keys would
  // type it, or not at all, and then the box says which character the keys refuse and
  // why: a text shortened without a word could read as another calculation.
  const PasteOutcome outcome = input_.paste(utf8ToCp1254(source->text().toStdString()));
  if (!outcome.taken()) input_.sink().show(pasteRefusedMessage(outcome));
}

void CCalcEdit::sendText(const QString& text) { sendChars(utf8ToCp1254(text.toStdString())); }

std::string CCalcEdit::Buffer::text() const { return areaText(edit_.toPlainText()); }

EditBuffer::Selection CCalcEdit::Buffer::selection() const {
  // Document positions count a line break as one character, as toPlainText() does.
  const QTextCursor cursor = edit_.textCursor();
  const QString plain = edit_.toPlainText();
  return {areaText(plain.left(cursor.selectionStart())).size(),
          areaText(plain.left(cursor.selectionEnd())).size()};
}

bool CCalcEdit::Buffer::replaceSelection(std::string_view text) {
  QTextCursor cursor = edit_.textCursor();
  const qsizetype after = areaLength(edit_.toPlainText()) - areaLength(cursor.selectedText()) +
                          static_cast<qsizetype>(text.size());
  if (after > static_cast<qsizetype>(kCalcAreaLimit)) return false;
  const OneUndoStep step(edit_);
  cursor.insertText(fromCp1254(text));
  edit_.setTextCursor(cursor);
  edit_.ensureCursorVisible();
  return true;
}

bool CCalcEdit::Buffer::defaultChar(unsigned char ch) {
  if (ch == kBackspace) {
    QTextCursor cursor = edit_.textCursor();
    if (!cursor.hasSelection() && cursor.atStart()) return false;
    const OneUndoStep step(edit_);
    if (cursor.hasSelection())
      cursor.removeSelectedText();
    else
      cursor.deletePreviousChar();
    edit_.setTextCursor(cursor);
    edit_.ensureCursorVisible();
    return true;
  }
  if (ch == kEnter) return replaceSelection("\r\n");
  if (ch < 32 || ch == kDelete) return false;
  const char c = static_cast<char>(ch);
  return replaceSelection(std::string_view(&c, 1));
}

}  // namespace zelvo::calc
