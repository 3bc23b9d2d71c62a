#pragma once
// A real HTTP server for tests, on 127.0.0.1 and an ephemeral port, running on the
// test's event loop. Each path answers as set with `serve`; every other path answers as
// `m_otherPaths` says, by default 404 with an empty body. Requests are kept in order,
// with their headers, so tests can check what the client sent. Answers may wait, or
// never come, to try the client's deadline.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QTcpServer>

#include <functional>
#include <string>
#include <vector>

namespace zelvo::test_support {

struct HttpAnswer {
  enum class Delivery {
    Whole,        // head with Content-Length, the body, then the connection closes
    NoLength,     // head without Content-Length; the body ends when the connection closes
    BrokenOff,    // Content-Length of the whole body, half of it, then the connection closes
    Stalled,      // head and half of the body, then nothing more while the server lives
    Reset,        // Content-Length of the whole body, half of it, then a reset (RST)
  };
  int status = 200;
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;  // besides Content-Length and Connection
  Delivery delivery = Delivery::Whole;
};

struct HttpRequest {
  QByteArray method, path;
  QMap<QByteArray, QByteArray> headers;  // names in lower case
};

// An answer that redirects to `location` with status 302.
HttpAnswer redirectTo(const QByteArray& location);

// A 200 answer carrying `body` compressed with Content-Encoding `encoding`, "gzip" or
// "deflate" (the zlib stream), as servers send it to a client that accepts it.
HttpAnswer compressedAnswer(const QByteArray& body, const QByteArray& encoding);

class HttpTestServer {
 public:
  HttpTestServer();  // listening when it returns (the test fails otherwise)
  ~HttpTestServer();

  void serve(const QByteArray& path, HttpAnswer answer) { answers_[path] = std::move(answer); }
  quint16 port() const { return server_.serverPort(); }
  // "http://127.0.0.1:<port>"
  std::string base() const;
  const std::vector<HttpRequest>& requests() const { return requests_; }

  // A base address where nothing listens: connections to it are refused.
  static std::string refusingBase();

  // The answer of a path not given to `serve`.
  std::function<HttpAnswer(const HttpRequest&)> m_otherPaths;
  // Milliseconds each answer waits; a negative value holds every answer back.
  std::function<int()> m_delayMs = [] { return 0; };
  // The most connections that were open at once.
  int maxConcurrent() const { return maxOpen_; }

 private:
  void answer(class QTcpSocket* socket, const HttpRequest& request);

  QTcpServer server_;
  QMap<QByteArray, HttpAnswer> answers_;
  std::vector<HttpRequest> requests_;
  int open_ = 0;
  int maxOpen_ = 0;
};

}  // namespace zelvo::test_support
