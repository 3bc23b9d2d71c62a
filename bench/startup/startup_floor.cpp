// A minimal Qt dialog of the main window's size and make-up (a menu bar, about 70
// widgets) that quits once it has painted: the floor for the window's start-up time and
// memory. It does nothing else: no files, no settings, no rates.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class QuitAfterPaint : public QObject {
 public:
  explicit QuitAfterPaint(QWidget* window) : window_(window) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && watched == window_ && event->type() == QEvent::Paint) {
      seen_ = true;
      QTimer::singleShot(0, window_, [this] { static_cast<QDialog*>(window_)->done(0); });
    }
    return false;
  }

 private:
  QWidget* window_;
  bool seen_ = false;
};

QComboBox* combo(QWidget* parent, int x, int y, int items) {
  auto* box = new QComboBox(parent);
  for (int i = 0; i < items; ++i) box->addItem(QString("K%1").arg(i));
  box->setGeometry(x, y, 60, 22);
  return box;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle("Floor");
  dialog.setFixedSize(555, 345);

  auto* menus = new QMenuBar(&dialog);
  for (int m = 0; m < 4; ++m) {
    QMenu* menu = menus->addMenu(QString("Menu &%1").arg(m));
    for (int i = 0; i < 3; ++i) menu->addAction(QString("Item %1").arg(i));
  }
  QWidget* client = new QWidget(&dialog);
  client->setGeometry(0, menus->sizeHint().height(), 555, 323);

  new QGroupBox("Group", client);
  new QGroupBox("Group", client);
  for (int i = 0; i < 30; ++i) (new QLabel(QString("Label %1").arg(i), client))->move(10 + (i % 6) * 70, 20 + (i / 6) * 18);
  for (int i = 0; i < 2; ++i) {
    QPixmap flag(20, 12);
    flag.fill(Qt::red);
    (new QLabel(client))->setPixmap(flag);
  }
  combo(client, 20, 20, 18);
  combo(client, 400, 130, 4);
  combo(client, 450, 160, 19);
  combo(client, 350, 190, 19);
  for (int i = 0; i < 30; ++i)
    (new QPushButton(QString::number(i), client))->setGeometry(410 + (i % 4) * 28, 190 + (i / 4) * 22, 24, 20);
  (new QPlainTextEdit(client))->setGeometry(10, 140, 330, 160);

  QuitAfterPaint quit(&dialog);
  dialog.installEventFilter(&quit);
  return dialog.exec();
}
