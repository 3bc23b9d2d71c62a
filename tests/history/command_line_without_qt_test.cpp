// The command line never loads Qt: `zelvo update` against the local bank, `zelvo
// history --csv` from the cache and `zelvo calc --date` fetching a day each run with
// the loader reporting every library it opens (LD_DEBUG=libs), and none of them may be
// a libQt6 one. `zelvo history --png`, which the window module draws, shows that the
// check sees Qt when it is loaded.

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/history/bulletin_server.h"
#include "tests/support/test_folder.h"
#include "tests/support/zelvo_process.h"

namespace zelvo::history {
namespace {

using Outcome = test_support::ProcessOutcome;

// The lines of the loader's report that name a library of `name`.
std::vector<std::string> linesNaming(const std::string& loaderReport, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(loaderReport);
  for (std::string line; std::getline(in, line);)
    if (line.find(name) != std::string::npos) lines.push_back(line);
  return lines;
}
std::vector<std::string> qtLines(const std::string& loaderReport) { return linesNaming(loaderReport, "libQt6"); }
std::vector<std::string> curlLines(const std::string& loaderReport) { return linesNaming(loaderReport, "libcurl"); }

class CommandLineWithoutQt : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ZELVO_TEST_NOW", "1790000000", 1);  // 21.09.2026 (Monday)
    QFile file(QStringLiteral(ZELVO_UPDATE_TEST_DATA "/today-2015-12-04.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    server.m_answers["20151204"] = {200, file.readAll()};
  }
  void TearDown() override { unsetenv("ZELVO_TEST_NOW"); }

  // The run with the loader's report on standard error.
  Outcome traced(std::vector<std::string> args) {
    args.insert(args.end(), {"--workdir", scratch.path().string()});
    return test_support::runZelvoWithEventLoop(args, {{QStringLiteral("LD_DEBUG"), QStringLiteral("libs")}});
  }
  std::string host() const { return server.base().toStdString(); }

  test_support::TestFolder scratch;
  testing::BulletinServer server;
};

TEST_F(CommandLineWithoutQt, UpdateHistoryAndADatedFetchLoadNoQtLibrary) {
  const std::size_t before = server.requestedDays().size();
  const Outcome update = traced({"update", "--date", "2015-12-04", "--host", host()});
  EXPECT_EQ(update.status, 0) << update.err;
  EXPECT_NE(update.out.find("USD  1      ABD DOLARI"), std::string::npos) << update.out;
  EXPECT_EQ(qtLines(update.err), std::vector<std::string>{});

  const Outcome dated = traced({"calc", "1USD=", "--kind", "alis", "--date", "2015-12-06", "--host", host()});
  EXPECT_EQ(dated.status, 0) << dated.err;
  EXPECT_EQ(dated.out, "2.8921TRL\n");
  EXPECT_EQ(server.requestedDays().size(), before + 4);  // the update's day, then 06, 05 and 04.12.2015
  EXPECT_EQ(qtLines(dated.err), std::vector<std::string>{});
  EXPECT_NE(curlLines(dated.err), std::vector<std::string>{});  // a fetch loads libcurl

  // Answered from the cache, a command loads no libcurl either: it is loaded on the
  // first fetch only, so that `zelvo calc` starts as fast as without a network.
  const Outcome cached = traced({"calc", "1USD=", "--kind", "alis", "--date", "2015-12-04", "--offline"});
  EXPECT_EQ(cached.status, 0) << cached.err;
  EXPECT_EQ(cached.out, "2.8921TRL\n");
  EXPECT_EQ(curlLines(cached.err), std::vector<std::string>{});
  EXPECT_EQ(curlLines(traced({"calc", "1USD="}).err), std::vector<std::string>{});

  const Outcome history = traced({"history", "USD", "--kind", "alis", "--from", "2015-12-04", "--to", "2015-12-06",
                                  "--csv", "-"});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_EQ(history.out, "date,value,source\n2015-12-04,2.8921,bulletin\n");
  EXPECT_EQ(qtLines(history.err), std::vector<std::string>{});

  // The chart is drawn by the window module: there the report names Qt.
  const Outcome png = traced({"history", "USD", "--from", "2015-12-04", "--to", "2015-12-06", "--png",
                              (scratch.path() / "usd.png").string()});
  EXPECT_EQ(png.status, 0) << png.err;
  EXPECT_NE(qtLines(png.err), std::vector<std::string>{});
}

}  // namespace
}  // namespace zelvo::history
