#pragma once
// Answers every message box with OK while it lives, without showing it, and every
// question with the answer the test scripted (answerNextQuestion) or else its default;
// keeps the boxes and questions in the order they came (caption resolved: the application's name where the
// caller gave none). Recorders nest; the innermost one answers.

#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace zelvo::platform {

class MessageBoxRecorder : public MessageBoxAnswerer {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder() override;
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  int answer(const Message& box) override;
  // Records the question with the boxes and gives the next scripted answer, or the
  // question's default answer when none is left.
  int ask(const Message& box, QuestionButtons buttons, int defaultAnswer) override;

  // The answer to the next question (kIdYes, kIdNo, kIdCancel); answers queue up in order.
  void answerNextQuestion(int answer) { answers_.push_back(answer); }
  // Questions asked so far (code page 1254), in order; they are among boxes() too.
  const std::vector<std::string>& questions() const { return questions_; }

  const std::vector<Message>& boxes() const { return boxes_; }
  std::vector<std::string> texts() const;     // code page 1254, in order
  std::vector<std::string> captions() const;  // code page 1254, in order
  // Forgets the boxes, the questions and the answers not yet given.
  void clear() {
    boxes_.clear();
    questions_.clear();
    answers_.clear();
  }

 private:
  std::vector<Message> boxes_;
  std::vector<std::string> questions_;
  std::deque<int> answers_;
  MessageBoxAnswerer* previous_;
};

}  // namespace zelvo::platform
