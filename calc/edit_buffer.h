#pragma once
// The text control the keyboard automaton works on. The Qt calculation area implements
// it on its widget; TextBuffer implements it in memory for tests and tools.

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvo::calc {

// The calculation area holds at most this many characters (a line break counts as two,
// CR LF, as in the text returned by EditBuffer::text).
inline constexpr std::size_t kCalcAreaLimit = 5000;

class EditBuffer {
 public:
  virtual ~EditBuffer() = default;

  // The whole text in code page 1254; every line break reads as CR LF. Never contains the
  // soft breaks a wrapping control would show.
  virtual std::string text() const = 0;

  // The selection as offsets into text(), start <= end; start == end is the caret alone.
  struct Selection {
    std::size_t start = 0;
    std::size_t end = 0;
  };
  virtual Selection selection() const = 0;

  // The most characters text() may hold.
  virtual std::size_t limit() const { return kCalcAreaLimit; }

  // Replaces the selection (or inserts at the caret when nothing is selected) with text
  // and leaves the caret behind it. When the result would exceed the area's limit nothing
  // changes and false is returned; a text is never inserted in part.
  virtual bool replaceSelection(std::string_view text) = 0;

  // The control's own handling of a character: Backspace deletes the selection or the
  // character (or line break) before the caret, Enter inserts a line break, a printable
  // character replaces the selection. Returns false when nothing was changed (limit
  // reached, nothing to delete, control character).
  virtual bool defaultChar(unsigned char ch) = 0;
};

}  // namespace zelvo::calc
