// The range fetch against a local server: only missing days, two at a time, 404 as "no
// bulletin", cancelling and resuming, the deadline, answers that are not bulletins.

#include "history/qt/range_fetcher.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include <chrono>
#include <optional>
#include <thread>

#include "history/series_loader.h"
#include "tests/history/bulletin_server.h"
#include "tests/support/test_folder.h"

namespace zelvo::history {
namespace {

using testing::BulletinServer;

// Runs one fetch to its end; `whenProgress` may act after each finished day.
FetchOutcome fetch(RangeFetcher& fetcher, const BulletinServer& server, std::vector<Date> days,
                   const Date& today, std::function<void(int)> whenProgress = nullptr) {
  // The callbacks below capture locals of this call by reference and stay in the fetcher after it
  // returns, so each run must install its own before start().
  std::optional<FetchOutcome> outcome;
  fetcher.onProgress = [&](int done, int) {
    if (whenProgress) whenProgress(done);
  };
  fetcher.onFinished = [&](const FetchOutcome& o) { outcome = o; };
  EXPECT_TRUE(fetcher.start(server.base().toStdString(), std::move(days), today));
  // Refused because the run just begun is still under way; the empty list shows that the refusal
  // does not depend on having days to ask for.
  EXPECT_FALSE(fetcher.start(server.base().toStdString(), {}, today)) << "one run at a time";
  // qWait runs the event loop, without which no reply, timer or callback would arrive. The 20 s
  // limit turns a run that never ends into a failed expectation instead of a hanging test.
  QElapsedTimer clock;
  clock.start();
  while (!outcome && clock.elapsed() < 20000) QTest::qWait(5);
  EXPECT_TRUE(outcome.has_value()) << "the run never ended";
  EXPECT_FALSE(fetcher.running());
  // After a timeout the caller gets a default outcome, so its own expectations still run and no
  // empty optional is read.
  return outcome.value_or(FetchOutcome{});
}

// Gives days the form in which the server records its requests and keys its answers, 5 January
// 2026 being "20260105". In this form the text order is also the date order.
std::vector<std::string> names(const std::vector<Date>& days) {
  std::vector<std::string> result;
  for (const Date& d : days) result.push_back(compactText(d));
  return result;
}

// The cache and the fetcher work on one folder, so a test prepares and inspects through `cache`
// what `fetcher` reads and writes. `folder` must stay the first member: the others are built from
// its path, and members are destroyed in reverse order, so it also outlives them.
class RangeFetch : public ::testing::Test {
 protected:
  test_support::TestFolder folder;
  BulletinCache cache{folder.path()};
  BulletinServer server;
  RangeFetcher fetcher{folder.path()};
};

TEST_F(RangeFetch, FetchesOnlyTheMissingDaysTwoAtATime) {
  // Fourteen days, less the 5th stored and the 10th marked below, leave twelve to ask for. 1
  // January counts as a working day here, since the server has a bulletin for it and answers 404
  // only at weekends and where a test says so.
  const Date from{2026, 1, 1}, to{2026, 1, 14}, today{2026, 1, 14};
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 5}, testing::generatedBulletin({2026, 1, 5}).toStdString()));
  ASSERT_TRUE(cache.markNoBulletin({2026, 1, 10}, today));
  // The delay keeps one request open while the next is sent; with instant answers the two might
  // never overlap and maxConcurrent() could stay at 1.
  server.m_delayMs = 30;
  server.m_answers["20260114"] = {404, "<html>not yet</html>"};  // today, before 15:30
  const std::vector<Date> missing = cache.missingDays(from, to, today);
  ASSERT_EQ(missing.size(), 12u);

  const FetchOutcome outcome = fetch(fetcher, server, missing, today);
  EXPECT_EQ(outcome.stored, 8);      // the other working days
  EXPECT_EQ(outcome.noBulletin, 4);  // 3, 4, 11 and today
  EXPECT_EQ(outcome.notAsked, 0);
  EXPECT_TRUE(outcome.failure.empty()) << outcome.failure;
  EXPECT_EQ(server.maxConcurrent(), 2);
  std::vector<std::string> asked = server.requestedDays();
  // With two requests in flight the order of arrival is not fixed, so the days are sorted before
  // comparing. Equal lists also prove that no day was asked twice and that the 5th and the 10th
  // were not asked at all.
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, names(missing));
  // Everything is known now except today, whose 404 is not remembered.
  EXPECT_EQ(names(cache.missingDays(from, to, today)), std::vector<std::string>{"20260114"});
  // The 404 of a past Saturday, unlike today's, leaves a lasting mark.
  EXPECT_EQ(cache.states({2026, 1, 3}, {2026, 1, 3}), std::vector<DayState>{DayState::NoBulletin});
}

TEST_F(RangeFetch, ACancelledRunKeepsWhatItFetchedAndTheNextRunResumes) {
  // Today lies after the range, so every 404 in it is final and can be marked. The 26 days are
  // four working weeks with the three weekends between them.
  const Date from{2026, 2, 2}, to{2026, 2, 27}, today{2026, 3, 1};
  server.m_delayMs = 40;
  const FetchOutcome cancelled = fetch(fetcher, server, cache.missingDays(from, to, today), today,
                                       [&](int done) {
                                         // Cancels from inside the fetcher's own progress
                                         // callback, so cancel() has to cope with being called
                                         // while the fetcher is still handling a finished day.
                                         if (done == 5) fetcher.cancel();
                                       });
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_GT(cancelled.notAsked, 0);
  const std::vector<Date> left = cache.missingDays(from, to, today);
  // Each day counted as stored or without bulletin must have left the missing list: after 5 stored
  // and 1 without bulletin, 20 would remain. The sum is only bounded below, not fixed, so the test
  // does not depend on how the aborted requests were timed.
  EXPECT_EQ(static_cast<int>(left.size()), 26 - (cancelled.stored + cancelled.noBulletin));
  EXPECT_GE(cancelled.stored + cancelled.noBulletin, 5);
  EXPECT_LT(cancelled.stored + cancelled.noBulletin, 26);
  // No half-written file is left behind by the aborted requests.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(cache.folder()))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

  // The server's list grows over both runs, so only the difference belongs to the second. It
  // equals the days left, which shows that nothing fetched before the cancel was asked again.
  const std::size_t askedBefore = server.requestedDays().size();
  const FetchOutcome resumed = fetch(fetcher, server, left, today);
  EXPECT_FALSE(resumed.cancelled);
  EXPECT_EQ(resumed.stored + resumed.noBulletin, static_cast<int>(left.size()));
  EXPECT_EQ(server.requestedDays().size() - askedBefore, left.size());
  EXPECT_TRUE(cache.missingDays(from, to, today).empty());
  // 26 days less three weekends give 20 points, drawn from the files of both runs.
  EXPECT_EQ(loadSeries(folder.path(), 0, RateType::Alis, from, to).points.size(), 20u);
}

TEST_F(RangeFetch, TheDeadlineEndsARequestAndStopsTheRun) {
  // While the server withholds its answers, only the deadline can end a request.
  server.m_hold = true;
  fetcher.m_deadlineMs = 300;
  QElapsedTimer clock;
  clock.start();
  const FetchOutcome outcome = fetch(fetcher, server, {{2026, 1, 5}, {2026, 1, 6}, {2026, 1, 7}}, {2026, 2, 1});
  // Far above the 300 ms deadline to allow for a slow machine, yet far below the 20 s after which
  // fetch() itself gives up.
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_NE(outcome.failure.find("yanıt vermedi"), std::string::npos) << outcome.failure;
  EXPECT_EQ(outcome.stored, 0);
  // The 5th and 6th fill the two places; the first to time out stops the run while the 7th is
  // still waiting.
  EXPECT_EQ(outcome.notAsked, 1);  // the third day was never asked
  // A timeout says nothing about a day, so it leaves neither a bulletin nor a mark and all three
  // days can be asked again.
  EXPECT_EQ(cache.missingDays({2026, 1, 5}, {2026, 1, 7}, {2026, 2, 1}).size(), 3u);
}

TEST_F(RangeFetch, AnswersThatAreNotBulletinsAreNeverKept) {
  const QByteArray whole = testing::generatedBulletin({2026, 1, 6});
  server.m_answers["20260105"] = {200, "<html><body>Bakım çalışması</body></html>"};
  server.m_answers["20260106"] = {200, whole.left(whole.size() / 2)};  // cut off
  // Well-formed XML with the right date but no currency in it: the date alone does not make a
  // bulletin.
  server.m_answers["20260107"] = {200, "<?xml version=\"1.0\"?><Tarih_Date Tarih=\"07.01.2026\"></Tarih_Date>"};
  const FetchOutcome outcome =
      fetch(fetcher, server, {{2026, 1, 5}, {2026, 1, 6}, {2026, 1, 7}, {2026, 1, 8}}, {2026, 2, 1});
  // Such answers are counted and the run goes on, which is why the 8th is still stored and
  // `failure` stays empty. They leave no mark either, so the three days remain missing.
  EXPECT_EQ(outcome.notBulletins, 3);
  EXPECT_EQ(outcome.stored, 1);
  EXPECT_TRUE(outcome.failure.empty());
  EXPECT_EQ(names(cache.missingDays({2026, 1, 5}, {2026, 1, 8}, {2026, 2, 1})),
            (std::vector<std::string>{"20260105", "20260106", "20260107"}));
}

TEST_F(RangeFetch, AServerErrorOrNoServerStopsTheRunWithItsReason) {
  server.m_answers["20260105"] = {503, "busy"};
  const FetchOutcome busy = fetch(fetcher, server, {{2026, 1, 5}}, {2026, 2, 1});
  EXPECT_NE(busy.failure.find("503"), std::string::npos) << busy.failure;
  // A 503 must not be taken for a 404: a mark would remove the day from missingDays() and it would
  // not be asked for again.
  EXPECT_FALSE(std::filesystem::exists(cache.noBulletinPath({2026, 1, 5})));

  // Listening on port 0 lets the system pick a free port; closing it at once leaves an address
  // where nothing listens, so the connection is refused.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 port = closed.serverPort();
  closed.close();
  std::optional<FetchOutcome> refused;
  fetcher.onFinished = [&](const FetchOutcome& o) { refused = o; };
  // The earlier fetch() left a callback that refers to its ended locals. It has to go before
  // start(), since this run does not pass through the helper that would replace it.
  fetcher.onProgress = nullptr;
  ASSERT_TRUE(fetcher.start("http://127.0.0.1:" + std::to_string(port), {{2026, 1, 5}, {2026, 1, 6}},
                            {2026, 2, 1}));
  QTRY_VERIFY_WITH_TIMEOUT(refused.has_value(), 10000);
  EXPECT_NE(refused->failure.find("bağlantı kurulamadı"), std::string::npos) << refused->failure;
  EXPECT_EQ(refused->stored, 0);
}

TEST_F(RangeFetch, ABulletinOfAnotherDayIsReportedAndNeverKept) {
  const Date from{2026, 1, 5}, to{2026, 1, 9}, today{2026, 2, 1};
  server.m_everyDayAs = Date{2020, 10, 8};  // a mirror that answers every day alike
  const FetchOutcome broken = fetch(fetcher, server, cache.missingDays(from, to, today), today);
  EXPECT_EQ(broken.stored, 0);
  // Each of the five days gets a sound bulletin with the wrong date. That is counted apart from
  // notBulletins and does not stop the run.
  EXPECT_EQ(broken.otherDay, 5);
  EXPECT_TRUE(broken.failure.empty()) << broken.failure;
  ASSERT_EQ(broken.otherDayNotes.size(), 5u);
  std::vector<std::string> notes = broken.otherDayNotes;
  // The notes come in the order the requests end. They differ only in the day at their start, so
  // sorting puts 05.01.2026 first.
  std::sort(notes.begin(), notes.end());
  EXPECT_EQ(notes.front(), "05.01.2026 için gelen bülten 08.10.2020 tarihli; saklanmadı");
  EXPECT_EQ(outcomeSummary(broken),
            "Getirilen: 0 bülten, 0 bültensiz gün, 5 gün başka günün bülteni (saklanmadı)");
  EXPECT_EQ(cache.missingDays(from, to, today).size(), 5u) << "still to be fetched";

  server.m_everyDayAs.reset();  // the mirror is mended
  const FetchOutcome mended = fetch(fetcher, server, cache.missingDays(from, to, today), today);
  EXPECT_EQ(mended.stored, 5);
  EXPECT_EQ(loadSeries(folder.path(), 0, RateType::Alis, from, to).points.size(), 5u);
}

TEST_F(RangeFetch, AConnectionBrokenOffStopsTheRunAndKeepsNothingOfIt) {
  using Delivery = testing::CannedAnswer::Delivery;
  for (const Delivery delivery : {Delivery::BrokenOff, Delivery::Reset}) {
    SCOPED_TRACE(delivery == Delivery::Reset ? "reset" : "closed early");
    // A fresh folder and fetcher for each kind of break, so that files or state from the first row
    // cannot hide a fault in the second. The server is shared, and its two answers are overwritten
    // per row.
    test_support::TestFolder rowFolder;
    RangeFetcher rowFetcher(rowFolder.path());
    // Both days in flight break off, so that whichever ends first stops the run before
    // 08.01 is asked, however the two transfers interleave.
    server.m_answers["20260106"] = {200, testing::generatedBulletin({2026, 1, 6}), delivery};
    server.m_answers["20260107"] = {200, testing::generatedBulletin({2026, 1, 7}), delivery};
    const FetchOutcome outcome =
        fetch(rowFetcher, server, {{2026, 1, 6}, {2026, 1, 7}, {2026, 1, 8}}, {2026, 2, 1});
    EXPECT_NE(outcome.failure.find("bağlantı"), std::string::npos) << outcome.failure;
    EXPECT_NE(outcome.failure.find("kesildi"), std::string::npos) << outcome.failure;
    // A body cut short by the connection is a failed transfer and stops the run. The halved body
    // in AnswersThatAreNotBulletinsAreNeverKept arrives as a complete answer and is merely
    // counted.
    EXPECT_EQ(outcome.notBulletins, 0);
    EXPECT_FALSE(std::filesystem::exists(BulletinCache(rowFolder.path()).bulletinPath({2026, 1, 6})));
    EXPECT_FALSE(std::filesystem::exists(BulletinCache(rowFolder.path()).bulletinPath({2026, 1, 7})));
    EXPECT_EQ(outcome.notAsked, 1);
  }
}

TEST_F(RangeFetch, TheDeadlineCoversTheJudgingOfAnAnswer) {
  fetcher.m_deadlineMs = 300;
  fetcher.m_judge = [](const Date& day, const std::string& body) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // a document costly to read
    return judgeAnswer(day, body);
  };
  QElapsedTimer clock;
  clock.start();
  const FetchOutcome outcome = fetch(fetcher, server, {{2026, 1, 5}}, {2026, 2, 1});
  // Below the judge's 1500 ms sleep: the run has to end while the judging still goes on, which is
  // possible only if the judge does not block the thread running the event loop.
  EXPECT_LT(clock.elapsed(), 1200);
  // The deadline reports the stage it struck in: here the answer came but was not read in time,
  // whereas a silent server gives "yanıt vermedi".
  EXPECT_NE(outcome.failure.find("okunamadı"), std::string::npos) << outcome.failure;
  EXPECT_EQ(outcome.stored, 0);
  QTest::qWait(1500);  // the judging ends: its late answer is not kept
  EXPECT_FALSE(std::filesystem::exists(cache.bulletinPath({2026, 1, 5})));
}

TEST_F(RangeFetch, ACachedDayThatIsNoBulletinOfThatDayIsFetchedAgain) {
  const Date from{2026, 1, 5}, to{2026, 1, 10}, today{2026, 1, 12};
  // storeBulletin() takes the text as it is, so the test can plant bad files: the 5th is cut off,
  // the 6th holds a bulletin of 2020, and Saturday the 10th holds Friday's.
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 5}, "<Tarih_Date Tarih=\"05.01.2026\"><Currency"));  // damaged
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 6}, testing::generatedBulletin({2020, 10, 8}).toStdString()));
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 7}, testing::generatedBulletin({2026, 1, 7}).toStdString()));
  ASSERT_TRUE(cache.storeBulletin({2026, 1, 10}, testing::generatedBulletin({2026, 1, 9}).toStdString()));
  for (int day = 8; day <= 9; ++day)
    ASSERT_TRUE(cache.storeBulletin({2026, 1, day}, testing::generatedBulletin({2026, 1, day}).toStdString()));
  EXPECT_TRUE(cache.missingDays(from, to, today).empty()) << "every file exists";

  // missingDays() is content with a file being there; daysToFetch() also judges what is in it, and
  // so returns the three planted days as well.
  const std::vector<Date> again = daysToFetch(folder.path(), from, to, today);
  EXPECT_EQ(names(again), (std::vector<std::string>{"20260105", "20260106", "20260110"}));
  const FetchOutcome outcome = fetch(fetcher, server, again, today);
  EXPECT_EQ(outcome.stored, 2);
  EXPECT_EQ(outcome.noBulletin, 1);  // Saturday: its wrong bulletin gives way to the mark
  EXPECT_EQ(cache.states({2026, 1, 10}, {2026, 1, 10}), std::vector<DayState>{DayState::NoBulletin});
  EXPECT_TRUE(daysToFetch(folder.path(), from, to, today).empty());
  const LoadedSeries loaded = loadSeries(folder.path(), 0, RateType::Alis, from, to);
  EXPECT_EQ(loaded.points.size(), 5u);
  // No bad file is left for the loader to refuse: the 5th and 6th were overwritten and the 10th no
  // longer counts as a bulletin.
  EXPECT_TRUE(loaded.cache.refused.empty());
  EXPECT_EQ(loaded.points.front().value, testing::usdValue({2026, 1, 5}));
}

TEST_F(RangeFetch, ValuesTheUpdateRefusesAreGapsNeverZeroOrHuge) {
  struct Row {
    const char* name;
    std::string unit;
    std::string value;
  };
  // Each text is made of digits and at most one point, so its form alone does not rule it out. In
  // the last row value and unit are harmless apart; only their quotient, 10^-20, is too small.
  const Row rows[] = {
      {"400 digits", "1", "1" + std::string(399, '0')},
      {"0.000...1", "1", "0." + std::string(30, '0') + "1"},
      {"unit 10^50", "1" + std::string(50, '0'), "1.3"},
      {"zero per unit", "1000000000", "0.00000000001"},
  };
  // The four rows take 5 to 8 January in turn; the 9th keeps the server's own bulletin and must be
  // the only USD point.
  Date day{2026, 1, 5};
  for (const Row& row : rows) {
    QByteArray bulletin = testing::generatedBulletin(day);
    bulletin.replace(testing::usdValue(day).c_str(), row.value.c_str());
    bulletin.replace("<Unit>1</Unit>", QByteArray("<Unit>") + row.unit.c_str() + "</Unit>");  // USD comes first
    server.m_answers[compactText(day)] = {200, bulletin};
    day = dateOfDayNumber(dayNumber(day) + 1);
  }
  const FetchOutcome outcome = fetch(fetcher, server, {{2026, 1, 5}, {2026, 1, 6}, {2026, 1, 7}, {2026, 1, 8}, {2026, 1, 9}},
                                     {2026, 2, 1});
  EXPECT_EQ(outcome.stored, 5) << "the bulletins carry other currencies";
  const LoadedSeries usd = loadSeries(folder.path(), 0, RateType::Alis, {2026, 1, 5}, {2026, 1, 9});
  ASSERT_EQ(usd.points.size(), 1u) << seriesCsv(usd.points);
  EXPECT_EQ(usd.points[0].date, (Date{2026, 1, 9}));
  // Currency 6 is quoted per 100, so the replacement of <Unit>1</Unit> passes it by and all five
  // days give a point.
  EXPECT_EQ(loadSeries(folder.path(), 6, RateType::Alis, {2026, 1, 5}, {2026, 1, 9}).points.size(), 5u);
}

TEST_F(RangeFetch, TheFetchedSeriesIsContinuousAcrossTheNewLira) {
  const Date from{2004, 12, 27}, to{2005, 1, 7}, today{2026, 1, 1};
  fetch(fetcher, server, cache.missingDays(from, to, today), today);
  const LoadedSeries loaded = loadSeries(folder.path(), 0, RateType::Alis, from, to);
  // Two working weeks, Monday 27 December to Friday 7 January, give ten points; index 4 is the
  // last old-lira day and index 5 the first new-lira one.
  ASSERT_EQ(loaded.points.size(), 10u);
  EXPECT_EQ(loaded.points[4].date, (Date{2004, 12, 31}));
  // Pins the server's raw figure so that the next line proves the conversion: 1378300 / 1000000 =
  // 1.3783. The 1.3786 of 3 January must come through undivided.
  EXPECT_EQ(testing::usdValue({2004, 12, 31}), "1378300");
  EXPECT_EQ(loaded.points[4].value, "1.3783");
  EXPECT_EQ(testing::usdValue({2005, 1, 3}), "1.3786");
  EXPECT_EQ(loaded.points[5].value, "1.3786");
  EXPECT_EQ(seriesCsv({loaded.points[4], loaded.points[5]}),
            "date,value,source\n2004-12-31,1.3783,bulletin\n2005-01-03,1.3786,bulletin\n");
  // JPY is per 100 in the bulletin, per 1 in the series; SYP comes from FYP.
  EXPECT_EQ(loadSeries(folder.path(), 6, RateType::Alis, from, to).points[5].value, "0.120786");
  EXPECT_EQ(loadSeries(folder.path(), 15, RateType::EfektifSatis, from, to).points[5].value, "0.03");
  // A kind the bulletin leaves empty gives an empty series, even though another kind of the same
  // currency has values.
  EXPECT_TRUE(loadSeries(folder.path(), 15, RateType::EfektifAlis, from, to).points.empty());
}

}  // namespace
}  // namespace zelvo::history
