#pragma once
// How the core reports to the user without knowing about windows: every message the
// system shows goes through a MessageSink. The Qt layer shows boxes, the command line
// writes to standard error, and tests record the messages in order.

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

}  // namespace zelvo
