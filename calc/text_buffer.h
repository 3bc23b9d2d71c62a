#pragma once
// An EditBuffer held in memory: a text with a caret and a selection, behaving like the
// calculation area's control (limit, CR LF line breaks, Backspace over a line break).

#include <cstddef>
#include <string>
#include <string_view>

#include "calc/edit_buffer.h"

namespace zelvo::calc {

class TextBuffer : public EditBuffer {
 public:
  explicit TextBuffer(std::size_t limit = kCalcAreaLimit) : limit_(limit) {}

  std::string text() const override { return text_; }
  Selection selection() const override { return {selectionStart(), selectionEnd()}; }
  std::size_t limit() const override { return limit_; }
  bool replaceSelection(std::string_view text) override;
  bool defaultChar(unsigned char ch) override;

  // Replaces the whole text (not limited, like pasting programmatically) and puts the
  // caret at its end.
  void setText(std::string_view text);

  // Selects [min(anchor, caret), max(anchor, caret)); both are clamped to the text.
  void select(std::size_t anchor, std::size_t caret);
  void setCaret(std::size_t caret) { select(caret, caret); }
  std::size_t caret() const { return caret_; }

 private:
  std::size_t selectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  std::size_t selectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }

  std::string text_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  std::size_t limit_;
};

}  // namespace zelvo::calc
