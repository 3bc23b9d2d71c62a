#pragma once
// Runs the zelvo executable (ZELVO_EXECUTABLE, set by the test's build) as a child
// process while this process's event loop keeps turning, so that a test server living
// in this process goes on answering it.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace zelvo::test_support {

struct ProcessOutcome {
  int status = -1;  // -1 when the process did not end normally
  std::string out, err;
};

// `environment`: variables set (or replaced) for the child, over this process's own
// ({"LC_ALL", "tr_TR.UTF-8"} for a Turkish desktop).
inline ProcessOutcome runZelvoWithEventLoop(const std::vector<std::string>& args,
                                            const std::vector<std::pair<QString, QString>>& environment = {}) {
  QProcess process;
  if (!environment.empty()) {
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) variables.insert(name, value);
    process.setProcessEnvironment(variables);
  }
  QStringList arguments;
  for (const std::string& a : args) arguments << QString::fromStdString(a);
  process.start(QStringLiteral(ZELVO_EXECUTABLE), arguments);
  EXPECT_TRUE(process.waitForStarted(10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

}  // namespace zelvo::test_support
