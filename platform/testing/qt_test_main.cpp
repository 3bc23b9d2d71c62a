// The main of test programs that need widgets: a QApplication on the offscreen
// platform (unless QT_QPA_PLATFORM says otherwise), private configuration and runtime
// folders so no test reads or writes the user's settings, and the modal watchdog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/testing/modal_watchdog.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform says this for every fixed-size window; it means nothing here.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
  defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  defaultHandler = qInstallMessageHandler(quietHandler);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QTemporaryDir config;
  if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  const QTemporaryDir runtime;
  if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && runtime.isValid())
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  zelvo::platform::installModalWatchdog();
  return RUN_ALL_TESTS();
}
