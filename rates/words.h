#pragma once
// Reading text as a sequence of words: maximal runs of bytes other than blank, tab, CR
// and LF. CR counts as white space, so CR LF and CR CR LF line ends read like LF.

#include <optional>
#include <string_view>

namespace zelvo {

inline bool isWordSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class WordCursor {
 public:
  explicit WordCursor(std::string_view text) : text_(text) {}

  // The next word, or nothing at the end of the text.
  std::optional<std::string_view> next() {
    while (pos_ < text_.size() && isWordSeparator(text_[pos_])) ++pos_;
    if (pos_ == text_.size()) return std::nullopt;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !isWordSeparator(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace zelvo
