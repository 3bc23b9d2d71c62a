// The dormant socket client against a raw TCP server on 127.0.0.1: the request byte for
// byte, the client's boxes in order, a page that arrives in pieces, and kur.raw
// replaced only by a whole rates page on the close event.

#include "update/qt/socket_client.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "rates/cp1254.h"
#include "rates/default_page.h"
#include "rates/file_io.h"
#include "rates/startup_load.h"
#include "tests/support/test_folder.h"
#include "update/rate_service.h"
#include "update/stored_update.h"

namespace zelvo {
namespace {

// Reads one request head, then writes `answer` and closes (or stays silent).
class RawServer {
 public:
  // Port 0 lets the system pick a free port, so tests running side by side do not collide; host()
  // reports the one chosen.
  explicit RawServer(QByteArray answer, bool silent = false) : answer_(std::move(answer)) {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this, silent] {
      QTcpSocket* socket = server_.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, silent] {
        // readyRead may deliver the head in parts, so the bytes are gathered and the answer waits
        // for the blank line that ends an HTTP head. A silent server still records the request but
        // leaves the connection open.
        request_ += socket->readAll();
        if (!request_.contains("\r\n\r\n") || silent) return;
        socket->write(answer_);
        // Closes after the written bytes have gone out, so a long answer is not cut short. With an
        // empty answer the client just sees the connection close.
        socket->disconnectFromHost();
      });
    });
  }
  std::string host() const { return "127.0.0.1:" + std::to_string(server_.serverPort()); }
  const QByteArray& request() const { return request_; }

 private:
  QTcpServer server_;
  QByteArray answer_;
  QByteArray request_;
};

class SocketClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(writeFileAtomically(folder_.path() / kStoredPageFile, withCrLf(defaultPage())));
  }
  // Runs one exchange to its end; the boxes it showed.
  std::vector<Message> exchange(const std::string& host, std::chrono::milliseconds deadline = kUpdateDeadline) {
    RecordingSink boxes;
    RateServiceClient client(folder_.path(), boxes, [&](const RateSet& rates, const std::vector<Message>& notes) {
      loaded_ = rates;
      notes_ = notes;
    });
    EXPECT_TRUE(client.startLookup(host, deadline));
    // The client and RawServer both live on this thread, so the wait has to run the event loop; a
    // blocking wait would stall both ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.running(); }, 20000));
    return boxes.messages;
  }
  std::string storedPage() { return readFileBytes(folder_.path() / kStoredPageFile).value_or(""); }

  test_support::TestFolder folder_;
  std::optional<RateSet> loaded_;
  std::vector<Message> notes_;
};

std::vector<std::string> textsOf(const std::vector<Message>& boxes) {
  std::vector<std::string> texts;
  for (const Message& m : boxes) texts.push_back(m.text);
  return texts;
}

TEST_F(SocketClientTest, APageInPiecesReplacesTheStoredPageOnClose) {
  std::string page = defaultPage();
  // Both numbers are nine characters long, so the page keeps its length, and the new value tells
  // the received page from the stored one.
  page.replace(page.find("1,497,192"), 9, "1,700,000");
  const QByteArray answer = QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n") + page.c_str();
  RawServer server(answer);
  const std::vector<Message> boxes = exchange(server.host());

  EXPECT_EQ(server.request().toStdString(), rateServiceRequest(server.host()));
  // The comparison above uses rateServiceRequest itself, so a header added there would still
  // match; this line catches that one.
  EXPECT_EQ(server.request().indexOf("Accept-Encoding"), -1);
  // Three boxes come before the answer, plus at least three pieces; this also keeps the indexes
  // below within range.
  ASSERT_GE(boxes.size(), 6u);  // the page is more than four pieces of 1023 bytes
  EXPECT_EQ(boxes[0].text, "baglandi");
  EXPECT_EQ(boxes[1].text, "Veri Gonderiliyor");
  EXPECT_EQ(boxes[2].text, rateServiceRequest(server.host()));
  std::string pieces;
  // Everything from the fourth box on must be answer text: joined, it has to equal the answer, so
  // an extra closing box would fail the comparison.
  for (std::size_t i = 3; i < boxes.size(); ++i) {
    EXPECT_LE(boxes[i].text.size(), 1023u);
    EXPECT_EQ(boxes[i].caption, "");  // the application's name
    pieces += boxes[i].text;
  }
  EXPECT_EQ(pieces, answer.toStdString());

  ASSERT_TRUE(loaded_);
  EXPECT_EQ(loaded_->value(0, 0), "1,700,000");
  EXPECT_EQ(loaded_->dateText, utf8ToCp1254("27 AĞUSTOS 2004"));
  EXPECT_TRUE(notes_.empty());
  EXPECT_EQ(storedPage(), withCrLfLines(answer.toStdString()));  // head included, as received
}

TEST_F(SocketClientTest, WhatIsNotAWholeRatesPageLeavesTheStoredPage) {
  const std::string before = storedPage();
  struct Case {
    const char* name;
    QByteArray answer;
    const char* lastBox;  // UTF-8, the start of the last box
  };
  const Case cases[] = {
      {"not_found", "HTTP/1.0 404 Not Found\r\n\r\n<html>yok</html>", "127.0.0.1"},
      {"error_page_with_200", "HTTP/1.0 200 OK\r\n\r\n<html><body>Hata</body></html>", "127.0.0.1"},
      {"no_http_head", "<html>", "127.0.0.1"},
      {"closed_without_a_byte", "", "127.0.0.1"},
  };
  for (const Case& c : cases) {
    RawServer server(c.answer);
    // The fixture is shared by the four cases, so a set delivered in one must not count for the
    // next.
    loaded_.reset();
    const std::vector<Message> boxes = exchange(server.host());
    ASSERT_FALSE(boxes.empty()) << c.name;
    EXPECT_EQ(cp1254ToUtf8(boxes.back().text).rfind(c.lastBox, 0), 0u) << c.name << ": " << cp1254ToUtf8(boxes.back().text);
    EXPECT_NE(cp1254ToUtf8(boxes.back().text).find("Kurlar değiştirilmedi."), std::string::npos) << c.name;
    EXPECT_FALSE(loaded_) << c.name;
    EXPECT_EQ(storedPage(), before) << c.name;
  }
}

TEST_F(SocketClientTest, NoConnectionOrNoAnswerInTimeLeavesTheStoredPage) {
  const std::string before = storedPage();
  // Listening and closing at once yields a port number that was free a moment ago, where a
  // connection is refused.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const std::string refusing = "127.0.0.1:" + std::to_string(probe.serverPort());
  probe.close();
  EXPECT_EQ(textsOf(exchange(refusing)), std::vector<std::string>{"HATA"});

  // Here the connection succeeds and the request arrives, but no answer follows, so the 300 ms
  // deadline has to end the exchange. Earlier boxes may have been shown, so just the last one is
  // checked.
  RawServer silent("", true);
  const std::vector<Message> boxes = exchange(silent.host(), std::chrono::milliseconds(300));
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, utf8ToCp1254("Internet bağlantısı sağlanamadı"));
  EXPECT_EQ(boxes.back().caption, "Info");
  EXPECT_FALSE(loaded_);
  EXPECT_EQ(storedPage(), before);
}

TEST_F(SocketClientTest, StaysInertWithoutAPlainHost) {
  RecordingSink boxes;
  RateServiceClient client(folder_.path(), boxes, nullptr);
  // Refused settings: empty or blank, a line break that would add a line to the request head, a
  // path, ports outside 1 to 65535, a port with a letter, and an unclosed IPv6 bracket.
  for (const char* setting : {"", "  ", "h.example\r\nX-Injected: 1", "h.example/path", "h:0", "h:65536", "h:8x", "[::1"})
    EXPECT_FALSE(client.startLookup(setting)) << setting;
  EXPECT_TRUE(boxes.messages.empty());
}

TEST(ServiceEndpoint, HostLineLookupNameAndPort) {
  struct Case {
    const char* setting;
    const char* name;
    int port;
  };
  // `host` keeps the setting as written, for the Host line, while `name` drops port and brackets
  // for the lookup: [::1]:81 gives the name ::1 and port 81. Without a port it is 80.
  const Case cases[] = {{"kur.example.org", "kur.example.org", 80},
                        {"127.0.0.1:8080", "127.0.0.1", 8080},
                        {"[::1]:81", "::1", 81},
                        {"[::1]", "::1", 80}};
  for (const Case& c : cases) {
    const std::optional<ServiceEndpoint> endpoint = serviceEndpoint(c.setting);
    ASSERT_TRUE(endpoint) << c.setting;
    EXPECT_EQ(endpoint->host, c.setting);
    EXPECT_EQ(endpoint->name, c.name);
    EXPECT_EQ(endpoint->port, c.port);
  }
  // Spelled out in full because the exchange test compares the request only with this same
  // function.
  EXPECT_EQ(rateServiceRequest("h"),
            "GET /kurlar/today.php HTTP/1.0\r\n"
            "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows 98 6.1)\r\n"
            "Host: h\r\n"
            "Accept: text/html, application/xml;q=0.9, application/xhtml+xml;q=0.9, image/png, image/jpeg, "
            "image/gif, image/x-xbitmap, */*;q=0.1\r\n"
            "Accept-Language: en\r\n"
            "Accept-Charset: windows-1252, utf-8, utf-16, iso-8859-1;q=0.6, *;q=0.1\r\n"
            "Pragma: no-cache\r\n"
            "Cache-Control: no-cache\r\n"
            "Connection: keep-alive\r\n\r\n");
}

}  // namespace
}  // namespace zelvo
