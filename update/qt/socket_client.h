#pragma once
// The socket client of the rate service (`rateServiceHost`): a host-name lookup (QHostInfo), then
// one TCP connection (QTcpSocket) whose events are handled one at a time in arrival
// order, with the boxes Zelvo 1.07b showed: "baglandi" on connect; "Veri
// Gonderiliyor" and the request text itself before sending; every piece received (at
// most 1023 bytes) in a box of its own; "HATA" for an error event. Nothing in the
// application starts a lookup: the window loads a client from the module
// `zelvo_socket.so` on the first call (update/qt/rate_service_lookup.h), and only tests
// make that call.
//
// Mended: the bytes received are collected in memory and replace kur.raw only on the
// close event, only after the checks of update/rate_service.h (Zelvo 1.07b emptied
// kur.raw on connect and appended as pieces arrived, so a broken connection lost the
// last good page); the whole exchange has a deadline; a connection that reported an
// error replaces nothing.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "rates/message_sink.h"
#include "rates/rate_set.h"
#include "update/qt/rate_service_lookup.h"
#include "update/rate_service.h"

class QHostInfo;
class QTcpSocket;

namespace zelvo {

class RateServiceClient final : public RateServiceLookup {
 public:
  // `loaded` receives the new rates (and the warnings of their load) after a close
  // event whose answer replaced kur.raw.
  RateServiceClient(std::filesystem::path folder, MessageSink& boxes, Loaded loaded);
  ~RateServiceClient() override;
  RateServiceClient(const RateServiceClient&) = delete;
  RateServiceClient& operator=(const RateServiceClient&) = delete;

  // Starts the lookup of `rateServiceHost`; false (and nothing started) when the
  // setting is empty or not a plain host, or an exchange is running. A new lookup after
  // the end of one starts the cycle again with a new socket.
  bool startLookup(std::string_view rateServiceHost,
                   std::chrono::milliseconds deadline = kUpdateDeadline) override;
  bool running() const override { return running_; }

 private:
  enum class Event { Connected, Readable, Closed, Failed };
  void onLookup(const QHostInfo& info);
  void post(Event event);
  void handle(Event event);
  void onConnected();
  void onReadable();
  void onClosed();
  void end();
  void box(const std::string& text, const char* captionUtf8 = "");

  std::filesystem::path folder_;
  MessageSink& boxes_;
  Loaded loaded_;
  QObject context_;
  QTimer deadline_;
  QPointer<QTcpSocket> socket_;
  std::optional<ServiceEndpoint> endpoint_;
  std::string request_;
  std::string received_;
  std::deque<Event> events_;
  bool handling_ = false;
  bool running_ = false;
  bool connected_ = false;
  bool failed_ = false;  // an error event: the close that follows replaces nothing
};

}  // namespace zelvo
