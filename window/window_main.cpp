#include "window/window_main.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <cstdlib>
#include <new>
#include <iostream>
#include <optional>

#include "command/command_options.h"
#include "command/working_folder.h"
#include "window/main_dialog.h"
#include "window/zelvo_app.h"
#include "calc/qt/calc_edit.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/file_texts.h"

namespace zelvo {
namespace {

bool displayAvailable() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

struct WindowOptions {
  std::optional<std::string> screenshot;  // empty: end after the first paint, save nothing
  std::string typed;  // UTF-8
};

// Without a user to close them, the boxes of a screenshot run go to standard error.
class StderrAnswerer : public platform::MessageBoxAnswerer {
 public:
  int answer(const Message& box) override {
    std::cerr << cp1254ToUtf8(box.caption) << ": " << cp1254ToUtf8(box.text) << '\n';
    return platform::kIdOk;
  }
};

// Saves a picture of the main window after its first paint (or nothing, for a file name
// left empty), then ends the run.
class Screenshot : public QObject {
 public:
  Screenshot(CZelvoDlg& dialog, QString file, std::string typedCp1254)
      : dialog_(dialog), file_(std::move(file)), typed_(std::move(typedCp1254)) {
    qApp->installEventFilter(this);
    // A start that never reaches the main window (terms not accepted) must not hang.
    QTimer::singleShot(20000, this, [] {
      std::cerr << "zelvo: ana pencere açılamadı; sözleşme kabul edilmiş mi?\n";
      platform::postQuitRequest(3);
    });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!taken_ && event->type() == QEvent::Paint && dialog_.IsOpen() &&
        watched == dialog_.Window()) {
      taken_ = true;
      QTimer::singleShot(0, this, [this] { take(); });
    }
    return false;
  }

 private:
  void take() {
    if (calc::CCalcEdit* area = dialog_.calcEdit())
      for (char ch : typed_) area->sendChar(static_cast<unsigned char>(ch == '\n' ? '\r' : ch));  // LF: Enter
    bool saved = true;
    if (!file_.isEmpty()) {
      // Encoded first, then written as every file the user names is (rates/file_io.h).
      QByteArray encoded;
      QBuffer buffer(&encoded);
      buffer.open(QIODevice::WriteOnly);
      std::string reason;
      saved = dialog_.Window()->grab().save(&buffer, "PNG");
      if (saved) {
        const FileWrite write = writeUserFile(file_.toStdString(), encoded.toStdString());
        saved = write.written;
        if (!saved) reason = failureReason(write.failure);
      }
      if (!saved)
        std::cerr << "zelvo: resim kaydedilemedi: " << file_.toStdString()
                  << (reason.empty() ? "" : ": " + cp1254ToUtf8(reason)) << '\n';
    }
    platform::postQuitRequest(saved ? 0 : 1);
  }

  CZelvoDlg& dialog_;
  QString file_;
  std::string typed_;
  bool taken_ = false;
};

}  // namespace

int runWindow(int argc, char** argv, const std::vector<std::string>& args) {
  if (const std::string malformed = malformedArgumentMessage(args); !malformed.empty()) {
    std::cerr << malformed << '\n';
    return 2;
  }
  CommonOptions common = parseCommonOptions(args);
  WindowOptions options;
  for (std::size_t i = 0; i < common.rest.size(); ++i) {
    const std::string& arg = common.rest[i];
    if ((arg == "--screenshot" || arg == "--type") && i + 1 < common.rest.size()) {
      (arg == "--screenshot" ? options.screenshot.emplace() : options.typed) = common.rest[++i];
    } else if (arg == "--exit-after-paint") {  // start-up benchmarks
      options.screenshot.emplace();
    } else {
      common.error = "Beklenmeyen argüman: " + arg;
    }
  }
  if (!common.error.empty()) {
    std::cerr << common.error << "\nKullanım: zelvo [--workdir KLASÖR] [--screenshot DOSYA.png [--type METİN]]\n";
    return 2;
  }
  if (!displayAvailable()) {
    std::cerr << "zelvo: ekran bulunamadı, pencere açılamıyor; terminalde 'zelvo calc' ya da "
                 "'zelvo rates' kullanılabilir.\n";
    return 1;
  }

  // Tests run this inside their own application object.
  std::optional<QApplication> application;
  if (QCoreApplication::instance() == nullptr) application.emplace(argc, argv);
  StderrAnswerer boxesToStderr;
  if (options.screenshot) platform::setMessageBoxAnswerer(&boxesToStderr);
  struct AnswererReset {
    bool active;
    ~AnswererReset() { if (active) platform::setMessageBoxAnswerer(nullptr); }
  } answererReset{options.screenshot.has_value()};

  // A start from a desktop launcher has no terminal: a folder that cannot be made is
  // shown in a box as well.
  const std::filesystem::path folder = workingFolderPath(common.workdir);
  std::string reason;
  if (!prepareWorkingFolder(folder, &reason)) {
    const std::string text = workingFolderFailureText(folder, reason);
    if (!options.screenshot) std::cerr << "Hata: " << text << '\n';
    platform::messageBox(nullptr, utf8ToCp1254(text), "Hata", MessageIcon::Error);
    return 1;
  }

  CZelvoApp app(folder);
  std::unique_ptr<Screenshot> screenshot;
  if (options.screenshot)
    app.m_beforeRun = [&](CZelvoDlg& dialog) {
      screenshot = std::make_unique<Screenshot>(dialog, QString::fromStdString(*options.screenshot),
                                                utf8ToCp1254(options.typed));
    };
  return app.InitInstance();
}

}  // namespace zelvo
