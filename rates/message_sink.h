#pragma once
// How the core reports to the user without knowing about windows: every message the
// system shows goes through a MessageSink. The Qt layer shows boxes, the command line
// writes to standard error, and tests record the messages in order.

#include <algorithm>
#include <string>
#include <vector>

namespace zelvo {

enum class MessageIcon { None, Information, Warning, Error };

struct Message {
  std::string text;     // code page 1254
  std::string caption;  // code page 1254; empty means the application's name
  MessageIcon icon = MessageIcon::None;
  bool operator==(const Message&) const = default;
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void show(const Message& message) = 0;
};

// Keeps every message in the order shown.
class RecordingSink : public MessageSink {
 public:
  void show(const Message& message) override { messages.push_back(message); }
  std::vector<Message> messages;
};

// Passes each distinct message on once, in the order first shown, and drops repeats
// (text, caption and icon all equal). One lives for one operation, so a calculation that
// raises the same warning for every term shows it once, not once per term.
class DistinctSink : public MessageSink {
 public:
  explicit DistinctSink(MessageSink& target) : target_(target) {}
  void show(const Message& message) override {
    if (std::find(shown_.begin(), shown_.end(), message) != shown_.end()) return;
    shown_.push_back(message);
    target_.show(message);
  }

 private:
  MessageSink& target_;
  std::vector<Message> shown_;
};

}  // namespace zelvo
