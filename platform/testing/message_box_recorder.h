#pragma once
// Answers every message box with OK while it lives, without showing it, and keeps the
// boxes in the order they came (caption resolved: the application's name where the
// caller gave none). Recorders nest; the innermost one answers.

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

  const std::vector<Message>& boxes() const { return boxes_; }
  std::vector<std::string> texts() const;     // code page 1254, in order
  std::vector<std::string> captions() const;  // code page 1254, in order
  void clear() { boxes_.clear(); }

 private:
  std::vector<Message> boxes_;
  MessageBoxAnswerer* previous_;
};

}  // namespace zelvo::platform
