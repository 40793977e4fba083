#include "tabs/SessionRecovery.h"

#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QFile>
#include <QLockFile>
#include <QTabWidget>

SessionRecovery::SessionRecovery(TabManager &tabs, const QString &folder, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_path(folder + QStringLiteral("Recovery.ini")),
      m_offerPath(folder + QStringLiteral("Recovery-offer.ini")),
      m_lock(std::make_unique<QLockFile>(folder + QStringLiteral("Recovery.lock"))) {
  // Polled rather than driven by the tab signals: a lock, a close or a move
  // of a tab has no signal of its own, and comparing a few addresses twice a
  // second costs nothing. Writes happen only on a change.
  m_timer.setInterval(IntervalMs);
  connect(&m_timer, &QTimer::timeout, this, &SessionRecovery::writeIfChanged);
}

SessionRecovery::~SessionRecovery() = default;

bool SessionRecovery::Start() {
  if (m_owner)
    return true;
  // A lock whose process is gone counts as stale and is taken over at once.
  m_lock->setStaleLockTime(0);
  if (!m_lock->tryLock(0))
    return false;
  m_owner = true;
  // An offer left unanswered by a run that crashed too comes first, then
  // what that run had open: the file is about to hold this run's tabs, so
  // both are kept in the offer file until the user answers.
  TRecoveredSession offer = RecoveryFile::read(m_offerPath);
  const TRecoveredSession crashed = RecoveryFile::read(m_path);
  if (!crashed.isEmpty()) {
    const int base = int(offer.urls.size());
    for (int i = 0; i < crashed.urls.size(); ++i) {
      offer.urls << crashed.urls[i];
      offer.locked << crashed.locked.value(i);
    }
    if (crashed.active >= 0)
      offer.active = base + crashed.active;
  }
  if (offer.isEmpty()) {
    m_offered = {};
    QFile::remove(m_offerPath);
  } else {
    m_offered = offer;
    RecoveryFile::write(m_offerPath, offer);
  }
  m_timer.start();
  writeIfChanged();
  return true;
}

TRecoveredSession SessionRecovery::current() const {
  TRecoveredSession s;
  const QList<TWBList *> &pages = m_tabs.PageList();
  for (int i = 0; i < pages.size(); ++i) {
    const TovWebBrowser *v = pages[i]->WebView;
    // A tab whose first page has not committed yet has no location; the
    // address it was sent to is the one to restore.
    // A page read in another encoding comes back as it was sent: our
    // address for it lasts one run only.
    QString url = v->LocationURL();
    if (url.isEmpty())
      url = v->LastTranslatedUrl();
    s.urls << url;
    s.locked << m_tabs.isLocked(i);
  }
  s.active = m_tabs.pageControl()->currentIndex();
  return s;
}

void SessionRecovery::writeIfChanged() {
  if (!m_owner)
    return;
  const TRecoveredSession now = current();
  if (m_everWritten && now == m_written)
    return;
  // A failed write leaves the previous file; the next tick tries again.
  if (!RecoveryFile::write(m_path, now))
    return;
  m_written = now;
  m_everWritten = true;
  emit written();
}

void SessionRecovery::Restore() {
  const TRecoveredSession s = m_offered;
  m_offered = {};
  QFile::remove(m_offerPath);
  if (s.urls.isEmpty())
    return;
  // The start page's blank tab takes the first address rather than staying
  // in front of the restored tabs, whether or not it has finished loading.
  int first = m_tabs.pageControl()->count();
  if (first == 1 && !m_tabs.isLocked(0)) {
    const QString url = m_tabs.viewAt(0)->LocationURL();
    if (url.isEmpty() || url.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0)
      first = 0;
  }
  for (int i = 0; i < s.urls.size(); ++i) {
    int index = first + i;
    if (index >= m_tabs.pageControl()->count())
      index = m_tabs.NewPage(m_tabs.pageControl()->count());
    if (m_tabs.opensLazily(TabManager::ListOrigin::Restored) && i != s.active)
      m_tabs.NavigatePageLater(m_tabs.viewAt(index), s.urls[i]);
    else
      m_tabs.NavigatePage(m_tabs.viewAt(index), s.urls[i]);
    if (s.locked.value(i))
      m_tabs.setLocked(index, true);
  }
  if (s.active >= 0)
    m_tabs.pageControl()->setCurrentIndex(first + s.active);
  writeIfChanged();
}

void SessionRecovery::Dismiss() {
  m_offered = {};
  QFile::remove(m_offerPath);
}

void SessionRecovery::EndCleanly() {
  m_timer.stop();
  if (!m_owner)
    return;
  QFile::remove(m_path);
  // An offer still open is no answer: it waits for the next start. Answered
  // offers have removed their file already.
  if (m_offered.isEmpty())
    QFile::remove(m_offerPath);
  m_lock->unlock();
  m_owner = false;
}
