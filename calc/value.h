#pragma once
// A number of the evaluation: its short form while it has one, so that a chain of
// operations on short values never writes or reads a text, and its text (as normalised
// gives it), written only when something reads it.

#include <optional>
#include <string>

#include "decimal/small_decimal.h"

namespace zelvo::calc {

class Value {
 public:
  Value() : short_(decimal::SmallDecimal{}) {}  // "0"
  explicit Value(const decimal::SmallDecimal& s) : short_(s) {}
  // A result of the decimal routines passed through normalised, or an amount.
  explicit Value(std::string text) : short_(decimal::small_from_text(text)), text_(std::move(text)), written_(true) {}
  // A text the short form writes back unchanged (no leading zeros, as ayik gives it):
  // copied only when it has no short form.
  static Value ofFinalText(std::string_view text) {
    Value v(decimal::SmallDecimal{});
    v.short_ = decimal::small_from_text(text);
    if (!v.short_) {
      v.text_.assign(text);
      v.written_ = true;
    }
    return v;
  }

  const std::optional<decimal::SmallDecimal>& shortForm() const { return short_; }

  const std::string& text() const {
    if (!written_) {
      text_ = decimal::small_to_text(*short_);
      written_ = true;
    }
    return text_;
  }

  // Short forms are never negative.
  bool negative() const { return !short_ && !text_.empty() && text_[0] == '-'; }

 private:
  std::optional<decimal::SmallDecimal> short_;
  mutable std::string text_;
  mutable bool written_ = false;
};

}  // namespace zelvo::calc
