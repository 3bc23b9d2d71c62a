/*
 * Runs a small HTTP server on the loopback address and builds the answers it sends. Bytes gather
 * per connection until a request head is whole; the request is then recorded and answered on the
 * same socket at once, after a delay, or not at all. All of this happens in Qt signal handlers, so
 * the event loop must run for a request to be served, and the counters and the request list need
 * no lock.
 */
#include "tests/support/http_test_server.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <sys/socket.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

namespace zelvo::test_support {
namespace {

QByteArray reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// The request head, once it has arrived whole.
bool parseHead(const QByteArray& received, HttpRequest& request) {
  // The blank line ends the head, and anything after it is ignored. Splitting at '\n' leaves a
  // '\r' on the lines, which trimmed() removes.
  const qsizetype end = received.indexOf("\r\n\r\n");
  if (end < 0) return false;
  const QList<QByteArray> lines = received.left(end).split('\n');
  const QList<QByteArray> first = lines.front().trimmed().split(' ');
  request.method = first.value(0);
  request.path = first.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0) request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
  }
  return true;
}

}  // namespace

HttpAnswer redirectTo(const QByteArray& location) {
  HttpAnswer answer;
  answer.status = 302;
  answer.headers = {{"Location", location}};
  return answer;
}

HttpAnswer compressedAnswer(const QByteArray& body, const QByteArray& encoding) {
  z_stream stream{};
  // windowBits 15 + 16 writes the gzip wrapper, 15 alone the zlib one.
  const int windowBits = encoding == "gzip" ? 15 + 16 : 15;
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound gives the upper limit of the packed size, so one deflate call with Z_FINISH can
  // end the stream; the buffer is then cut to total_out.
  QByteArray packed(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(body.size()))), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.constData()));
  stream.avail_in = static_cast<uInt>(body.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  packed.resize(static_cast<qsizetype>(stream.total_out));
  deflateEnd(&stream);
  HttpAnswer answer;
  answer.body = packed;
  answer.headers = {{"Content-Encoding", encoding}};
  return answer;
}

HttpTestServer::HttpTestServer() {
  EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0)) << server_.errorString().toStdString();
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      // A head may arrive over several readyRead signals, so the handler's captured pointer keeps
      // this buffer alive between them.
      auto received = std::make_shared<QByteArray>();
      maxOpen_ = std::max(maxOpen_, ++open_);
      QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
        --open_;
        socket->deleteLater();
      });
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        received->append(socket->readAll());
        HttpRequest request;
        if (received->isEmpty() || !parseHead(*received, request)) return;
        received->clear();
        requests_.push_back(request);
        // The request is already recorded here, so a test can see it even when a negative delay
        // leaves it unanswered. With a positive delay the socket is the timer's context, so no
        // answer is attempted once the socket is deleted.
        const int delay = m_delayMs();
        if (delay < 0) return;
        if (delay == 0)
          answer(socket, request);
        else
          QTimer::singleShot(delay, socket, [this, socket, request] { answer(socket, request); });
      });
    }
  });
}

HttpTestServer::~HttpTestServer() { server_.close(); }

std::string HttpTestServer::base() const { return "http://127.0.0.1:" + std::to_string(port()); }

std::string HttpTestServer::refusingBase() {
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 port = probe.serverPort();
  probe.close();
  return "http://127.0.0.1:" + std::to_string(port);
}

void HttpTestServer::answer(QTcpSocket* socket, const HttpRequest& request) {
  // The path must match exactly, query string included, and a path given to serve wins over
  // m_otherPaths.
  const auto found = answers_.constFind(request.path);
  const HttpAnswer reply = found != answers_.constEnd() ? *found
                           : m_otherPaths      ? m_otherPaths(request)
                                               : HttpAnswer{404, {}, {}, HttpAnswer::Delivery::Whole};
  QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reasonOf(reply.status) + "\r\n";
  if (reply.delivery != HttpAnswer::Delivery::NoLength)
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
  head += "Connection: close\r\n";
  for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
  socket->write(head + "\r\n");
  // True for BrokenOff, Stalled and Reset: a body of 9 bytes is announced as 9, but only 4 are
  // sent.
  const bool half = reply.delivery != HttpAnswer::Delivery::Whole && reply.delivery != HttpAnswer::Delivery::NoLength;
  socket->write(half ? reply.body.left(reply.body.size() / 2) : reply.body);
  if (reply.delivery == HttpAnswer::Delivery::Reset) {
    // The head and half body must go out first, because abort() discards whatever is still in the
    // socket's write buffer.
    socket->flush();
    socket->waitForBytesWritten(1000);
    // SO_LINGER with a zero timeout makes the close a reset.
    const int descriptor = static_cast<int>(socket->socketDescriptor());
    const struct linger reset {1, 0};
    ::setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    socket->abort();
    return;
  }
  if (reply.delivery != HttpAnswer::Delivery::Stalled) socket->disconnectFromHost();  // after the bytes are written
}

}  // namespace zelvo::test_support
