#include "window/desktop_identity.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <array>
#include <iterator>

// A static library's compiled-in resources stay out of the program unless something
// names them; Q_INIT_RESOURCE does, and must stand outside any namespace.
static void initIconResources() { Q_INIT_RESOURCE(zelvo_icons); }

namespace zelvo {

const char* desktopId() { return ZELVO_APP_ID; }

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The compiled-in PNGs, each read the first time a size near it is asked for. QIcon's
// own engine reads every file as it is added: the seven sizes, read twice (for the
// application and for the window), were a quarter of the window's start before its
// first paint, though a window shows one or two of them.
class ResourceIconEngine final : public QIconEngine {
 public:
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int wanted = std::max(size.width(), size.height());
    std::size_t index = std::size(kIconSizes) - 1;
    for (std::size_t i = 0; i < std::size(kIconSizes); ++i)
      if (kIconSizes[i] >= wanted) {
        index = i;
        break;
      }
    QPixmap& read = read_[index];
    if (read.isNull()) read.load(QStringLiteral(":/icons/zelvo_%1.png").arg(kIconSizes[index]));
    QPixmap shown = read.size() == size || size.isEmpty()
                        ? read
                        : read.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode == QIcon::Disabled) return QIcon(shown).pixmap(shown.size(), QIcon::Disabled, state);
    return shown;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min({size.width(), size.height(), kIconSizes[std::size(kIconSizes) - 1]});
    return {side, side};
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int side : kIconSizes) sizes.append(QSize(side, side));
    return sizes;
  }
  QIconEngine* clone() const override { return new ResourceIconEngine(*this); }
  QString key() const override { return QStringLiteral("ZelvoResourceIcon"); }

 private:
  std::array<QPixmap, std::size(kIconSizes)> read_;
};

}  // namespace

QIcon windowIcon() {
  initIconResources();
  static const QIcon icon(new ResourceIconEngine);  // one engine: each size is read once
  return icon;
}

void applyDesktopIdentity() {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopId()));
  QGuiApplication::setWindowIcon(windowIcon());
}

}  // namespace zelvo
