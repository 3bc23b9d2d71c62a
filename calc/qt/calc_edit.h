#pragma once
// CCalcEdit: the calculation area ("HESAP ALANI") as a Qt widget. A multi-line, non-
// wrapping text area of at most 5000 characters in which every character, typed or
// sent with sendChar by the window's keypad, goes through the core keyboard automaton
// (CalcInput::OnChar); an accepted "=" evaluates the whole text with the area's own
// Evaluator and inserts the result at the caret. Pasted text (the menu, Ctrl+V, a drop)
// goes in whole as its keys would type it (CalcInput::paste), or not at all with one box
// through the area's message sink saying which character the keys refuse and why.
//
// Undo steps: each accepted key (a character, a completed code, Backspace, Enter), each
// press of the window that sends several characters (sendChars), each paste, each
// result inserted by an "=", and "Temizle" (clearArea). Ctrl+Z undoes one; Ctrl+Y and
// Ctrl+Shift+Z redo one, as do the context menu's entries.

#include <QPlainTextEdit>

#include <string_view>

#include "calc/calc_input.h"
#include "calc/edit_buffer.h"
#include "calc/evaluator.h"
#include "rates/message_sink.h"
#include "rates/rate_set.h"

class QKeyEvent;
class QInputMethodEvent;
class QMimeData;

namespace zelvo::calc {

class CCalcEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  // Messages of the checks and the evaluation go to sink, which must outlive the area.
  explicit CCalcEdit(MessageSink& sink, QWidget* parent = nullptr);

  void setMessageSink(MessageSink& sink) { input_.setMessageSink(sink); }

  // The current rate set's values, then its units (see Evaluator).
  void SetRates(const RateSet& rates) { evaluator_.SetRates(rates); }
  void SetUnits(const RateSet& rates) { evaluator_.SetUnits(rates); }

  // The rate kind and the result currency (a code; nothing: TRL) of the area's
  // evaluator; a change applies from the next "=".
  void setRateType(RateType rateType) { evaluator_.setRateType(rateType); }
  RateType rateType() const { return evaluator_.rateType(); }
  void setResultCurrency(std::optional<std::string> code) { evaluator_.setResultCurrency(std::move(code)); }
  const std::optional<std::string>& resultCurrency() const { return evaluator_.resultCurrency(); }

  const Evaluator& evaluator() const { return evaluator_; }
  const InputState& inputState() const { return input_.state(); }

  // Handles one character (code page 1254: "0".."9", ".", operators, letters, 8 for
  // Backspace, 13 for Enter) exactly as if it had been typed, at the caret or selection
  // as they stand; does not take the focus. Returns after any evaluation it started.
  void sendChar(unsigned char cp1254) { input_.OnChar(cp1254); }

  // Several characters of one press (the keypad's "000", a code chosen in the list) as
  // sendChar each, undone and redone as one step.
  void sendChars(std::string_view cp1254);

  // "Temizle": empties the area as one step that Ctrl+Z brings back.
  void clearArea();

  // The text in code page 1254 with CR LF line breaks, as the automaton sees it.
  std::string cp1254Text() const { return buffer_.text(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // The widget's text seen through the EditBuffer interface.
  class Buffer : public EditBuffer {
   public:
    explicit Buffer(QPlainTextEdit& edit) : edit_(edit) {}
    std::string text() const override;
    Selection selection() const override;
    bool replaceSelection(std::string_view text) override;
    bool defaultChar(unsigned char ch) override;

   private:
    QPlainTextEdit& edit_;
  };

  void sendText(const QString& text);

  Evaluator evaluator_;
  Buffer buffer_;
  CalcInput input_;
};

}  // namespace zelvo::calc
