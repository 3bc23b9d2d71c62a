/*
 * Carries one exchange with the rate service from name lookup to stored page, driven by Qt
 * signals. startLookup resolves the host, onLookup opens the socket, and the socket's signals go
 * through post into a queue that handle works off. Pieces gather in received_, and onClosed
 * checks, stores and loads them. Every path finishes in end, which stops the deadline and drops
 * the socket; running_ tells late handlers that the exchange is over.
 */
#include "update/qt/socket_client.h"

#include <QHostInfo>
#include <QTcpSocket>

#include <variant>

#include "rates/cp1254.h"
#include "update/stored_update.h"

namespace zelvo {
namespace {

constexpr qint64 kReceiveBuffer = 1023;  // pieces as Zelvo 1.07b showed them: 1024 bytes less the NUL

}  // namespace

RateServiceClient::RateServiceClient(std::filesystem::path folder, MessageSink& boxes, Loaded loaded)
    : folder_(std::move(folder)), boxes_(boxes), loaded_(std::move(loaded)) {
  deadline_.setSingleShot(true);
  QObject::connect(&deadline_, &QTimer::timeout, &context_, [this] {
    if (!running_) return;
    box(utf8ToCp1254("Internet bağlantısı sağlanamadı"), "Info");
    end();
  });
}

RateServiceClient::~RateServiceClient() {
  if (socket_) {
    // Disconnected first, because abort can emit disconnected, which would post an event into an
    // object being destroyed.
    QObject::disconnect(socket_, nullptr, &context_, nullptr);
    socket_->abort();
  }
}

void RateServiceClient::box(const std::string& text, const char* captionUtf8) {
  boxes_.show({text, utf8ToCp1254(captionUtf8), MessageIcon::None});
}

bool RateServiceClient::startLookup(std::string_view rateServiceHost, std::chrono::milliseconds deadline) {
  if (running_) return false;
  endpoint_ = serviceEndpoint(rateServiceHost);
  if (!endpoint_) return false;
  running_ = true;
  request_ = rateServiceRequest(endpoint_->host);
  deadline_.start(deadline);
  QHostInfo::lookupHost(QString::fromStdString(endpoint_->name), &context_,
                        [this](const QHostInfo& info) { onLookup(info); });
  return true;
}

// The lookup's finished handler.
void RateServiceClient::onLookup(const QHostInfo& info) {
  // end does not abort a pending lookup, so its answer can come after the deadline; with no
  // exchange running it is dropped.
  if (!running_) return;
  if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
    box(utf8ToCp1254("Bağlantı hatası"), "Info");
    if (info.error() == QHostInfo::HostNotFound) box(utf8ToCp1254("Merkez bankası sitesi bulunamadı"), "Info");
    end();
    return;
  }
  QHostAddress address = info.addresses().front();
  for (const QHostAddress& candidate : info.addresses())
    if (candidate.protocol() == QAbstractSocket::IPv4Protocol) {
      address = candidate;
      break;
    }
  received_.clear();
  events_.clear();
  connected_ = failed_ = false;
  socket_ = new QTcpSocket(&context_);
  QObject::connect(socket_, &QTcpSocket::connected, &context_, [this] { post(Event::Connected); });
  QObject::connect(socket_, &QTcpSocket::readyRead, &context_, [this] { post(Event::Readable); });
  QObject::connect(socket_, &QTcpSocket::disconnected, &context_, [this] { post(Event::Closed); });
  QObject::connect(socket_, &QTcpSocket::errorOccurred, &context_, [this](QAbstractSocket::SocketError error) {
    // The peer closing is the close event, not an error.
    if (error != QAbstractSocket::RemoteHostClosedError) post(Event::Failed);
  });
  socket_->connectToHost(address, static_cast<quint16>(endpoint_->port));
}

// Socket events are handled one at a time in arrival order,
// also when a box of one event lets the next arrive meanwhile.
void RateServiceClient::post(Event event) {
  events_.push_back(event);
  // A nested call only queues its event. If Readable arrives while a box of Connected is open, the
  // outer loop handles it after onConnected has returned.
  if (handling_) return;
  handling_ = true;
  while (!events_.empty() && running_) {
    const Event next = events_.front();
    events_.pop_front();
    handle(next);
  }
  // The loop also stops when a handler has called end; what is still queued then belongs to the
  // finished exchange.
  events_.clear();
  handling_ = false;
}

void RateServiceClient::handle(Event event) {
  switch (event) {
    case Event::Connected:
      onConnected();
      break;
    case Event::Readable:
      onReadable();
      break;
    case Event::Failed:
      box("HATA");
      failed_ = true;
      if (!connected_) end();  // no connection was made; kur.raw is left alone
      break;
    case Event::Closed:
      onClosed();
      break;
  }
}

void RateServiceClient::onConnected() {
  connected_ = true;
  box("baglandi");
  // The write event that follows a connection.
  box("Veri Gonderiliyor");
  box(request_);
  // The socket buffers the request and sends it from the event loop, so a count other than the
  // full size means the write was refused, not that the network is slow.
  if (socket_->write(request_.data(), static_cast<qint64>(request_.size())) != static_cast<qint64>(request_.size())) {
    box(utf8ToCp1254("Hata:send.Lütfen Güncelleme için bekleyeniz."));
    end();
  }
}

void RateServiceClient::onReadable() {
  // socket_ is tested again on each round: while a box is open the deadline may fire, and end then
  // clears it.
  while (socket_ && socket_->bytesAvailable() > 0) {
    const QByteArray piece = socket_->read(kReceiveBuffer);
    if (piece.isEmpty()) {
      box(utf8ToCp1254("Hata:recv.Lütfen Güncelleme için bekleyeniz."));
      end();
      return;
    }
    box(piece.toStdString());
    // The limit is tested before appending, so received_ can pass kMaxAnswerBytes by at most one
    // piece of 1023 bytes. That excess is what lets checkedServiceAnswer recognise an answer as
    // too large; later pieces are shown but not kept.
    if (received_.size() <= kMaxAnswerBytes) received_.append(piece.constData(), static_cast<std::size_t>(piece.size()));
  }
}

void RateServiceClient::onClosed() {
  if (socket_) onReadable();  // what arrived with the close
  // Tested after onReadable, which may itself have ended the exchange.
  if (failed_ || !running_) {
    end();
    return;
  }
  const std::variant<std::string, Message> page = checkedServiceAnswer(*endpoint_, received_);
  if (const Message* failure = std::get_if<Message>(&page)) {
    boxes_.show(*failure);
    end();
    return;
  }
  RecordingSink notes;
  RateSet rates;
  const std::optional<Message> failure = storeAndLoad(folder_, {std::get<std::string>(page), std::nullopt}, notes, rates);
  // Ended before the message or callback, so that loaded_ can start a new lookup and the deadline
  // cannot fire during either.
  end();
  if (failure) {
    boxes_.show(*failure);
    return;
  }
  if (loaded_) loaded_(rates, notes.messages);
}

void RateServiceClient::end() {
  running_ = false;
  deadline_.stop();
  events_.clear();
  if (socket_) {
    // socket_ is cleared before abort, and the signals are cut so that abort posts no Closed
    // event. Deletion is deferred because this can run inside a signal of the same socket. A
    // second call finds no socket and does nothing more.
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    QObject::disconnect(socket, nullptr, &context_, nullptr);
    socket->abort();
    socket->deleteLater();
  }
}

}  // namespace zelvo
