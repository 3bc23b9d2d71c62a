// The HTTP client (update/http_client.h) against a real HTTP server on 127.0.0.1.
// Every way a fetch can end is asked of fetchHttp directly and of HttpFetch
// (update/qt/http_fetch.h), which runs it on a worker thread for the event loop: each
// must give the FetchedAnswer the case expects, and HttpFetch exactly what fetchHttp
// gives, field by field. The blocking client runs on a thread of its own while the
// test's event loop serves. Then HttpFetch's own contract: one fetch at a time, the
// answer on the caller's event loop, a cancel, and destruction without a call back.

#include "update/http_client.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/http_test_server.h"
#include "update/qt/http_fetch.h"

namespace zelvo {
namespace {

using namespace std::chrono_literals;
using test_support::HttpAnswer;
using test_support::HttpTestServer;
using Delivery = HttpAnswer::Delivery;

// Runs fetchHttp on its own thread while the event loop serves; the answer once it ends.
FetchedAnswer fetchOnThread(const std::string& address, std::chrono::milliseconds deadline,
                            const std::atomic<bool>* cancel = nullptr) {
  std::optional<FetchedAnswer> answer;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    answer = fetchHttp(address, deadline, cancel);
    done = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 20000)) << address;
  worker.join();
  return answer.value_or(FetchedAnswer{});
}

FetchedAnswer fetchWithHttpFetch(const std::string& address, std::chrono::milliseconds deadline) {
  HttpFetch fetch;
  std::optional<FetchedAnswer> answer;
  EXPECT_TRUE(fetch.start(address, deadline, [&](FetchedAnswer a) { answer = std::move(a); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000)) << address;
  return answer.value_or(FetchedAnswer{});
}

HttpAnswer ok(const QByteArray& body) { return HttpAnswer{200, body, {}, Delivery::Whole}; }

HttpAnswer compressed(const QByteArray& body, const char* encoding, Delivery delivery = Delivery::Whole) {
  HttpAnswer answer = test_support::compressedAnswer(body, encoding);
  answer.delivery = delivery;
  return answer;
}

// A redirect with `status` to `location` ("@" stands for the server's base); without a
// Location header when `location` is null.
HttpAnswer redirect(const char* location, int status = 302) {
  HttpAnswer answer = test_support::redirectTo(location ? location : "");
  answer.status = status;
  if (!location) answer.headers.clear();
  return answer;
}

// A text that compresses well but is not a run of one byte.
QByteArray varied(std::size_t size) {
  QByteArray text;
  text.reserve(static_cast<qsizetype>(size));
  for (std::size_t i = 0; text.size() < static_cast<qsizetype>(size); ++i)
    text += "USD " + QByteArray::number(static_cast<qulonglong>(i)) + "\n";
  return text.left(static_cast<qsizetype>(size));
}

std::string show(const FetchedAnswer& a) {
  return "end " + std::to_string(static_cast<int>(a.end)) + ", status " + std::to_string(a.status) + ", " +
         std::to_string(a.body.size()) + " bytes, deadline " + std::to_string(a.deadline.count()) + ", scheme '" +
         a.redirectScheme + "'";
}

bool same(const FetchedAnswer& a, const FetchedAnswer& b) {
  return a.end == b.end && a.status == b.status && a.body == b.body && a.deadline == b.deadline &&
         a.redirectScheme == b.redirectScheme;
}

TEST(HttpClient, EndsEveryFetchAsExpectedDirectAndOnTheEventLoop) {
  const QByteArray small = "<Tarih_Date Tarih=\"08.10.2020\"/>";
  const QByteArray atTheCap = varied(kMaxAnswerBytes);
  const QByteArray pastTheCap = varied(kMaxAnswerBytes + 1);
  const QByteArray bomb(64 * kMaxAnswerBytes, 'x');
  struct Case {
    const char* name;
    std::map<QByteArray, HttpAnswer> answers;  // the fetch asks for /start
    TransferEnd end;
    int status;
    QByteArray body;  // when Answered
    const char* scheme = "";
    std::chrono::milliseconds deadline = 10s;
    int delayMs = 0;
    std::size_t requests = 1;  // how many the client makes
  };
  const Case cases[] = {
      {"ok", {{"/start", ok(small)}}, TransferEnd::Answered, 200, small},
      {"not_found_with_body", {{"/start", HttpAnswer{404, "yok", {}, Delivery::Whole}}}, TransferEnd::Answered, 404,
       "yok"},
      {"status_300_is_no_redirect", {{"/start", HttpAnswer{300, "choose", {}, Delivery::Whole}}},
       TransferEnd::Answered, 300, "choose"},
      {"body_ends_with_the_connection", {{"/start", HttpAnswer{200, small, {}, Delivery::NoLength}}},
       TransferEnd::Answered, 200, small},
      // The cap counts the bytes a body expands to, not those on the wire.
      {"gzip_within_the_cap", {{"/start", compressed(small, "gzip")}}, TransferEnd::Answered, 200, small},
      {"deflate_within_the_cap", {{"/start", compressed(small, "deflate")}}, TransferEnd::Answered, 200, small},
      {"gzip_exactly_the_cap", {{"/start", compressed(atTheCap, "gzip")}}, TransferEnd::Answered, 200, atTheCap},
      {"gzip_one_byte_past_the_cap", {{"/start", compressed(pastTheCap, "gzip")}}, TransferEnd::TooLarge, 200, {}},
      {"deflate_past_the_cap_unannounced", {{"/start", compressed(pastTheCap, "deflate", Delivery::NoLength)}},
       TransferEnd::TooLarge, 200, {}},
      {"gzip_bomb", {{"/start", compressed(bomb, "gzip")}}, TransferEnd::TooLarge, 200, {}},
      {"plain_past_the_cap_unannounced", {{"/start", HttpAnswer{200, pastTheCap, {}, Delivery::NoLength}}},
       TransferEnd::TooLarge, 200, {}},
      // Announced: refused at the head, long before the deadline, though no more comes.
      {"length_past_the_cap_announced", {{"/start", HttpAnswer{200, pastTheCap, {}, Delivery::Stalled}}},
       TransferEnd::TooLarge, 200, {}},
      {"404_length_past_the_cap_announced", {{"/start", HttpAnswer{404, pastTheCap, {}, Delivery::Stalled}}},
       TransferEnd::TooLarge, 404, {}},
      // The transfer broke.
      {"broken_off", {{"/start", HttpAnswer{200, small, {}, Delivery::BrokenOff}}}, TransferEnd::BrokenOff, 200, {}},
      {"reset", {{"/start", HttpAnswer{200, small, {}, Delivery::Reset}}}, TransferEnd::BrokenOff, 200, {}},
      {"gzip_that_does_not_expand", {{"/start", HttpAnswer{200, "not gzip at all", {{"Content-Encoding", "gzip"}},
                                                           Delivery::Whole}}},
       TransferEnd::BrokenOff, 200, {}},
      // The deadline covers the whole fetch.
      {"stalled_body", {{"/start", HttpAnswer{200, small, {}, Delivery::Stalled}}}, TransferEnd::DeadlinePassed, 200,
       {}, "", 300ms},
      {"no_head_in_time", {{"/start", ok(small)}}, TransferEnd::DeadlinePassed, 0, {}, "", 300ms, 2000},
      {"redirects_past_the_deadline", {{"/start", redirect("/b")}, {"/b", redirect("/c")}, {"/c", ok(small)}},
       TransferEnd::DeadlinePassed, 302, {}, "", 1250ms, 500, 3},
      // Redirects.
      {"redirect_chain", {{"/start", redirect("@/b", 301)}, {"/b", redirect("../c/d", 307)}, {"/c/d", ok(small)}},
       TransferEnd::Answered, 200, small, "", 10s, 0, 3},
      {"five_redirects", {{"/start", redirect("/1")}, {"/1", redirect("/2", 303)}, {"/2", redirect("/3", 308)},
                          {"/3", redirect("/4")}, {"/4", redirect("/5")}, {"/5", ok(small)}},
       TransferEnd::Answered, 200, small, "", 10s, 0, 6},
      {"six_redirects", {{"/start", redirect("/1")}, {"/1", redirect("/2")}, {"/2", redirect("/3")},
                         {"/3", redirect("/4")}, {"/4", redirect("/5")}, {"/5", redirect("/6")}, {"/6", ok(small)}},
       TransferEnd::TooManyRedirects, 302, {}, "", 10s, 0, 6},
      {"redirect_to_itself", {{"/start", redirect("@/start")}}, TransferEnd::RedirectLoop, 302, {}},
      {"redirect_to_itself_relative", {{"/start", redirect("start")}}, TransferEnd::RedirectLoop, 302, {}},
      {"loop_between_two", {{"/start", redirect("/b")}, {"/b", redirect("@/start")}}, TransferEnd::RedirectLoop, 302,
       {}, "", 10s, 0, 2},
      {"redirect_to_ftp", {{"/start", redirect("ftp://127.0.0.1/kurlar/today.xml")}}, TransferEnd::RedirectElsewhere,
       302, {}, "ftp"},
      {"redirect_to_a_file_after_a_hop", {{"/start", redirect("/b")}, {"/b", redirect("FILE:///etc/passwd")}},
       TransferEnd::RedirectElsewhere, 302, {}, "file", 10s, 0, 2},
      {"redirect_without_location", {{"/start", redirect(nullptr)}}, TransferEnd::RedirectNowhere, 302, {}},
      {"redirect_to_an_empty_location", {{"/start", redirect("")}}, TransferEnd::RedirectNowhere, 302, {}},
  };
  for (const Case& c : cases) {
    HttpTestServer server;
    const QByteArray base = QByteArray::fromStdString(server.base());
    for (auto [path, answer] : c.answers) {
      for (auto& [name, value] : answer.headers)
        if (name == "Location") value.replace("@", base);
      server.serve(path, answer);
    }
    server.m_delayMs = [delay = c.delayMs] { return delay; };
    const std::string address = server.base() + "/start";

    const FetchedAnswer got = fetchOnThread(address, c.deadline);
    EXPECT_EQ(got.end, c.end) << c.name << ": " << show(got);
    EXPECT_EQ(got.status, c.status) << c.name;
    EXPECT_EQ(got.body, c.body.toStdString()) << c.name;
    EXPECT_EQ(got.redirectScheme, c.scheme) << c.name;
    EXPECT_EQ(got.deadline, c.deadline) << c.name;
    ASSERT_EQ(server.requests().size(), c.requests) << c.name;
    for (const auto& request : server.requests()) {
      EXPECT_EQ(request.method, "GET") << c.name;
      EXPECT_EQ(request.headers.value("user-agent"), "Zelvo/1.07b+") << c.name;
      EXPECT_NE(request.headers.value("accept-encoding").indexOf("gzip"), -1) << c.name;
    }

    const std::size_t asked = server.requests().size();
    const FetchedAnswer wrapped = fetchWithHttpFetch(address, c.deadline);
    EXPECT_TRUE(same(got, wrapped)) << c.name << ":\n  fetchHttp: " << show(got) << "\n  HttpFetch: " << show(wrapped);
    EXPECT_EQ(server.requests().size(), asked + c.requests) << c.name;
  }
}

// Nothing listens, or what answers is no TLS server.
TEST(HttpClient, ConnectionsThatFailEndAlikeDirectAndOnTheEventLoop) {
  // Answers anything at once with plain text and closes: a TLS handshake fails on it.
  QTcpServer plain;
  ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
  QObject::connect(&plain, &QTcpServer::newConnection, &plain, [&] {
    while (QTcpSocket* socket = plain.nextPendingConnection()) {
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
      socket->disconnectFromHost();
    }
  });
  struct Case {
    const char* name;
    std::string address;
    TransferEnd end;
  };
  const Case cases[] = {
      {"refused", HttpTestServer::refusingBase() + "/kurlar/today.xml", TransferEnd::NoConnection},
      {"tls_to_a_plain_server", "https://127.0.0.1:" + std::to_string(plain.serverPort()) + "/kurlar/today.xml",
       TransferEnd::InsecureChannel},
  };
  for (const Case& c : cases) {
    const FetchedAnswer got = fetchOnThread(c.address, 10s);
    EXPECT_EQ(got.end, c.end) << c.name << ": " << show(got);
    EXPECT_EQ(got.status, 0) << c.name;
    const FetchedAnswer wrapped = fetchWithHttpFetch(c.address, 10s);
    EXPECT_TRUE(same(got, wrapped)) << c.name << ":\n  fetchHttp: " << show(got) << "\n  HttpFetch: " << show(wrapped);
  }
}

// A cancel ends the fetch within a moment wherever it stands, and one set before the
// start asks for nothing.
TEST(HttpClient, CancelEndsTheFetchAtOnce) {
  struct Case {
    const char* name;
    HttpAnswer answer;
    int delayMs;  // negative: the head never comes
    int status;
  };
  const Case cases[] = {
      {"waiting_for_the_head", ok("x"), -1, 0},
      {"in_a_stalled_body", HttpAnswer{200, "half of it", {}, Delivery::Stalled}, 0, 200},
  };
  for (const Case& c : cases) {
    HttpTestServer server;
    server.serve("/kurlar/today.xml", c.answer);
    server.m_delayMs = [delay = c.delayMs] { return delay; };
    std::atomic<bool> cancel{false};
    std::optional<FetchedAnswer> answer;
    std::atomic<bool> done{false};
    std::thread worker([&] {
      answer = fetchHttp(server.base() + "/kurlar/today.xml", 20s, &cancel);
      done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().empty(); }, 5000)) << c.name;
    QTest::qWait(200);  // the head, if any, has arrived
    EXPECT_FALSE(done.load()) << c.name;
    const auto cancelledAt = std::chrono::steady_clock::now();
    cancel = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 5000)) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - cancelledAt, 1s) << c.name;
    worker.join();
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->end, TransferEnd::Cancelled) << c.name;
    EXPECT_EQ(answer->status, c.status) << c.name;
    EXPECT_TRUE(answer->body.empty()) << c.name;
  }

  HttpTestServer server;
  const std::atomic<bool> cancelled{true};
  EXPECT_EQ(fetchOnThread(server.base() + "/kurlar/today.xml", 10s, &cancelled).end, TransferEnd::Cancelled);
  EXPECT_TRUE(server.requests().empty());
}

// Fetches on several threads at once each get their own answer.
TEST(HttpClient, FetchesOnSeveralThreadsAtOnce) {
  HttpTestServer server;
  server.m_delayMs = [] { return 100; };  // so that the fetches overlap
  constexpr int kThreads = 4;
  for (int i = 0; i < kThreads; ++i) server.serve("/" + QByteArray::number(i), ok("answer " + QByteArray::number(i)));
  std::vector<FetchedAnswer> answers(kThreads);
  std::atomic<int> done{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < kThreads; ++i)
    workers.emplace_back([&, i] {
      answers[static_cast<std::size_t>(i)] = fetchHttp(server.base() + "/" + std::to_string(i), 10s);
      ++done;
    });
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.load() == kThreads; }, 20000));
  for (std::thread& worker : workers) worker.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(answers[static_cast<std::size_t>(i)].end, TransferEnd::Answered) << i;
    EXPECT_EQ(answers[static_cast<std::size_t>(i)].body, "answer " + std::to_string(i)) << i;
  }
  EXPECT_GT(server.maxConcurrent(), 1);
}

// One fetch at a time; the answer comes once, on the event loop of the thread that
// started the fetch, with running() already false, so the callback may start the next.
TEST(HttpFetch, AnswersOnceOnTheEventLoopOfTheStartingThread) {
  HttpTestServer server;
  server.serve("/a", ok("first"));
  server.serve("/b", ok("second"));
  server.m_delayMs = [] { return 100; };
  HttpFetch fetch;
  std::vector<std::string> bodies;
  std::vector<QThread*> threads;
  bool restarted = false;
  std::function<void(FetchedAnswer)> second = [&](FetchedAnswer answer) {
    bodies.push_back(answer.body);
    threads.push_back(QThread::currentThread());
  };
  ASSERT_TRUE(fetch.start(server.base() + "/a", 10s, [&](FetchedAnswer answer) {
    bodies.push_back(answer.body);
    threads.push_back(QThread::currentThread());
    EXPECT_FALSE(fetch.running());
    restarted = fetch.start(server.base() + "/b", 10s, second);
  }));
  EXPECT_TRUE(fetch.running());
  EXPECT_FALSE(fetch.start(server.base() + "/b", 10s, second)) << "one fetch at a time";
  EXPECT_TRUE(QTest::qWaitFor([&] { return bodies.size() == 2; }, 10000));
  EXPECT_TRUE(restarted);
  QTest::qWait(300);  // nothing more comes
  EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(threads, (std::vector<QThread*>{QThread::currentThread(), QThread::currentThread()}));
  EXPECT_FALSE(fetch.running());
  EXPECT_EQ(server.requests().size(), 2u);

  // Started on another thread with its own event loop, it answers there.
  QThread other;
  other.start();
  QObject onOther;
  onOther.moveToThread(&other);
  std::unique_ptr<HttpFetch> elsewhere;
  std::atomic<QThread*> answeredOn{nullptr};
  QMetaObject::invokeMethod(&onOther, [&] {
    elsewhere = std::make_unique<HttpFetch>();
    elsewhere->start(server.base() + "/a", 10s, [&](FetchedAnswer) { answeredOn = QThread::currentThread(); });
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return answeredOn.load() != nullptr; }, 10000));
  EXPECT_EQ(answeredOn.load(), &other);
  QMetaObject::invokeMethod(&onOther, [&] { elsewhere.reset(); }, Qt::BlockingQueuedConnection);
  other.quit();
  other.wait();
}

// cancel() ends a stalled fetch at once with Cancelled, through the callback; destroying
// a running HttpFetch ends it as quickly and never calls back.
TEST(HttpFetch, CancelAnswersAndDestructionStaysSilent) {
  HttpTestServer server;
  server.serve("/stalled", HttpAnswer{200, "half of it", {}, Delivery::Stalled});
  const std::string address = server.base() + "/stalled";
  {
    HttpFetch fetch;
    std::optional<FetchedAnswer> answer;
    ASSERT_TRUE(fetch.start(address, 20s, [&](FetchedAnswer a) { answer = std::move(a); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().empty(); }, 5000));
    QTest::qWait(200);  // in the stalled body
    const auto cancelledAt = std::chrono::steady_clock::now();
    fetch.cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_LT(std::chrono::steady_clock::now() - cancelledAt, 1s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->end, TransferEnd::Cancelled);
    EXPECT_EQ(answer->status, 200);
    EXPECT_FALSE(fetch.running());
  }
  // Destroyed while the body stalls, and again once the answer is posted but not yet
  // delivered: a refused connection ends without the event loop, which does not run
  // between the end and the destruction.
  for (const bool answerPosted : {false, true}) {
    bool called = false;
    auto fetch = std::make_unique<HttpFetch>();
    ASSERT_TRUE(fetch->start(answerPosted ? HttpTestServer::refusingBase() + "/kurlar/today.xml" : address, 20s,
                             [&](FetchedAnswer) { called = true; }));
    if (answerPosted) {
      std::this_thread::sleep_for(500ms);
    } else {
      ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }, 5000));
      QTest::qWait(200);  // in the stalled body
    }
    const auto destroyedAt = std::chrono::steady_clock::now();
    fetch.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - destroyedAt, 500ms) << answerPosted;
    QTest::qWait(300);
    EXPECT_FALSE(called) << answerPosted;
  }
}

}  // namespace
}  // namespace zelvo
