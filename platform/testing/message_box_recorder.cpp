/*
 * Stands in for the screen while it lives, keeping every box and answering questions from a queue.
 */
#include "platform/testing/message_box_recorder.h"

#include "platform/dialog.h"

namespace zelvo::platform {

MessageBoxRecorder::MessageBoxRecorder() : previous_(setMessageBoxAnswerer(this)) {}

// Puts back the answerer found at construction, so nested recorders must end in reverse order.
MessageBoxRecorder::~MessageBoxRecorder() { setMessageBoxAnswerer(previous_); }

int MessageBoxRecorder::answer(const Message& box) {
  boxes_.push_back(box);
  return kIdOk;
}

int MessageBoxRecorder::ask(const Message& box, QuestionButtons /*buttons*/, int defaultAnswer) {
  boxes_.push_back(box);
  questions_.push_back(box.text);
  // Queued answers are used up first in, first out; once none is left, each question gets its
  // default.
  if (answers_.empty()) return defaultAnswer;
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::vector<std::string> MessageBoxRecorder::texts() const {
  std::vector<std::string> texts;
  for (const Message& box : boxes_) texts.push_back(box.text);
  return texts;
}

std::vector<std::string> MessageBoxRecorder::captions() const {
  std::vector<std::string> captions;
  for (const Message& box : boxes_) captions.push_back(box.caption);
  return captions;
}

}  // namespace zelvo::platform
