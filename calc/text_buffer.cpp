/*
 * Edits an in-memory text by funnelling typed characters, Enter and Backspace through
 * replaceSelection, which enforces the limit. Anchor and caret must stay within the text, as the
 * offsets here rely on it.
 */
#include "calc/text_buffer.h"

#include <algorithm>

#include "calc/char_class.h"

namespace zelvo::calc {

bool TextBuffer::replaceSelection(std::string_view text) {
  const std::size_t start = selectionStart();
  const std::size_t end = selectionEnd();
  // Selected characters count as freed: with limit 10, ten characters and two selected, a line
  // break still fits.
  if (text_.size() - (end - start) + text.size() > limit_) return false;
  text_.replace(start, end - start, text);
  anchor_ = caret_ = start + text.size();
  return true;
}

bool TextBuffer::defaultChar(unsigned char ch) {
  if (ch == kBackspace) {
    if (selectionStart() != selectionEnd()) return replaceSelection({});
    if (caret_ == 0) return false;
    // Requiring two characters before the caret keeps caret_ - 2 from wrapping around. In "5\r\n"
    // with the caret at 3, the anchor moves to 1.
    const bool lineBreak = caret_ >= 2 && text_.compare(caret_ - 2, 2, "\r\n") == 0;
    anchor_ = caret_ - (lineBreak ? 2 : 1);
    return replaceSelection({});
  }
  if (ch == kEnter) return replaceSelection("\r\n");
  if (ch < 32 || ch == 127) return false;
  const char c = static_cast<char>(ch);
  return replaceSelection(std::string_view(&c, 1));
}

void TextBuffer::setText(std::string_view text) {
  text_.assign(text);
  anchor_ = caret_ = text_.size();
}

void TextBuffer::select(std::size_t anchor, std::size_t caret) {
  anchor_ = std::min(anchor, text_.size());
  caret_ = std::min(caret, text_.size());
}

}  // namespace zelvo::calc
