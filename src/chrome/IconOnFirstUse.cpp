/*
 * Wraps a maker function in an icon engine that calls it the first time the icon is painted,
 * measured or asked for a pixmap, then passes every later request on to the icon it made. Qt
 * copies an engine through clone, and each copy holds the same shared record, so the maker runs at
 * most once for all of them.
 */
#include "chrome/IconOnFirstUse.h"

#include <QApplication>
#include <QIconEngine>

#include <memory>

namespace {
class OnFirstUseEngine : public QIconEngine {
public:
  // The copies Qt makes share one picture, made once.
  struct Shared {
    std::function<QIcon()> make;
    QIcon icon;
    bool made = false;
  };

  explicit OnFirstUseEngine(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

  // Drawn centred in `rect`, whatever size the made icon picks.
  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    // `size` is in device pixels here. Dividing by the scale gives the logical size QIcon::pixmap
    // expects: 32x32 at scale 2 asks for 16x16 at ratio 2.
    return icon().pixmap(size / scale, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  // Always false, even before first use, so Qt keeps the icon instead of treating it as empty.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("IconOnFirstUse"); }
  QIconEngine *clone() const override { return new OnFirstUseEngine(m_shared); }

private:
  QIcon &icon() {
    // `made` is set before `make` runs, so a call made from inside `make` returns the still-empty
    // icon and does not call `make` again.
    if (!m_shared->made) {
      m_shared->made = true;
      m_shared->icon = m_shared->make();
    }
    return m_shared->icon;
  }

  std::shared_ptr<Shared> m_shared;
};
} // namespace

QIcon IconOnFirstUse(std::function<QIcon()> make) {
  auto shared = std::make_shared<OnFirstUseEngine::Shared>();
  shared->make = std::move(make);
  return QIcon(new OnFirstUseEngine(std::move(shared)));
}

QIcon StandardIconOnFirstUse(QStyle::StandardPixmap which) {
  // The style is read when the icon is first used, not when it is created.
  return IconOnFirstUse([which] { return QApplication::style()->standardIcon(which); });
}
