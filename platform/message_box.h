#pragma once
// Message boxes: a text, a caption, an icon and one OK button, modal over the innermost
// running dialog. An empty caption stands for the application's name.

#include <string>
#include <string_view>

#include "rates/message_sink.h"

class QWidget;

namespace zelvo::platform {

// The executable's file name without a trailing ".exe" (code page 1254): the caption
// of boxes that name none, and the application part of the profile's key path.
std::string applicationName();

// Shows the box and returns kIdOk once it is closed. `parent` null means the innermost
// running dialog, if any. While an answerer is installed, the box is not shown: the
// answerer receives it (with the caption resolved) and its answer is returned.
int messageBox(QWidget* parent, std::string_view textCp1254, std::string_view captionCp1254,
               MessageIcon icon = MessageIcon::None);

// Answers of a question box (the ids of the classic message box).
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// The buttons of a question box, each with the answer it returns:
// YesNo: "Evet" kIdYes, "Hayır" kIdNo (Escape and the close box: kIdNo);
// SaveDiscardCancel: "Kaydet" kIdYes, "Vazgeç" kIdNo, "İptal" kIdCancel (Escape and the
// close box: kIdCancel).
enum class QuestionButtons { YesNo, SaveDiscardCancel };

// Asks `textCp1254` with a question icon and returns the answer; `defaultAnswer` is the
// button that has the focus and that Enter presses. Parent and caption as messageBox.
// While an answerer is installed, it answers instead (MessageBoxAnswerer::ask).
int questionBox(QWidget* parent, std::string_view textCp1254, std::string_view captionCp1254,
                QuestionButtons buttons, int defaultAnswer);

// Takes boxes instead of the screen (tests install one, see platform/testing).
class MessageBoxAnswerer {
 public:
  virtual ~MessageBoxAnswerer() = default;
  virtual int answer(const Message& box) = 0;
  // A question (caption resolved); by default taken like a box and given the default
  // answer.
  virtual int ask(const Message& box, QuestionButtons /*buttons*/, int defaultAnswer) {
    answer(box);
    return defaultAnswer;
  }
};

// Installs `answerer` (null: boxes are shown again) and returns the one it replaces.
MessageBoxAnswerer* setMessageBoxAnswerer(MessageBoxAnswerer* answerer);

// The core's messages as message boxes.
class MessageBoxSink : public MessageSink {
 public:
  explicit MessageBoxSink(QWidget* parent = nullptr) : parent_(parent) {}
  void show(const Message& message) override;

 private:
  QWidget* parent_;
};

}  // namespace zelvo::platform
