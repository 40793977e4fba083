#include "navigation/TravelMenu.h"

#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

QString TravelMenuCaption(const QString &title) {
  QString caption = title;
  if (caption.size() > kTravelCaptionLength) {
    int cut = kTravelCaptionLength;
    if (caption.at(cut - 1).isHighSurrogate())
      --cut;
    caption = caption.left(cut) + QStringLiteral("...");
  }
  // Cut first, then doubled: the cut counts what the user reads, and can
  // never leave half of a doubled "&" to mark the next letter.
  caption.replace(QLatin1Char('&'), QLatin1String("&&"));
  return caption;
}

TravelMenu::TravelMenu(TabManager &tabs, TravelLog::Direction direction, QWidget *parent)
    : QMenu(parent), m_tabs(tabs), m_direction(direction) {
  setObjectName(direction == TravelLog::Back ? QStringLiteral("pmGoBack")
                                             : QStringLiteral("pmGoForward"));
  // Each entry's address is its hint, shown where the pointer rests.
  setToolTipsVisible(true);
  connect(this, &QMenu::aboutToShow, this, &TravelMenu::Refill);
}

void TravelMenu::Refill() {
  TovWebBrowser *view = m_tabs.CurrentView();
  if (!view)
    return;
  const QList<TravelEntry> entries = TravelLog::Entries(view, m_direction);
  // Nothing to offer: the button is disabled then, and the list keeps what
  // it had rather than open empty.
  if (entries.isEmpty())
    return;
  QList<QAction *> items = actions();
  for (int k = int(items.size()); k < entries.size(); ++k) {
    QAction *a = addAction(QString());
    connect(a, &QAction::triggered, this, [this, k] { travel(k); });
    items.append(a);
  }
  for (int k = 0; k < items.size(); ++k) {
    QAction *a = items[k];
    if (k >= entries.size()) {
      a->setVisible(false);
      continue;
    }
    const TravelEntry &e = entries[k];
    a->setText(TravelMenuCaption(e.title.isEmpty() ? e.url : e.title));
    a->setToolTip(e.url);
    a->setStatusTip(e.url);
    a->setVisible(true);
  }
}

QList<QAction *> TravelMenu::entryActions() const {
  QList<QAction *> shown;
  for (QAction *a : actions())
    if (a->isVisible())
      shown.append(a);
  return shown;
}

void TravelMenu::travel(int index) {
  TovWebBrowser *view = m_tabs.CurrentView();
  if (TravelLog::Travel(view, m_direction, index + 1))
    emit traveled(view, index + 1);
}
