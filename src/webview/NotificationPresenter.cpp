#include "webview/NotificationPresenter.h"

#include <QCoreApplication>
#include <QWebEngineNotification>
#include <QWebEngineProfile>

NotificationPresenter *NotificationPresenter::instance() {
  static NotificationPresenter *s = [] {
    auto *p = new NotificationPresenter;
    if (qApp)
      p->setParent(qApp);
    return p;
  }();
  return s;
}

// Notifications still shown at exit are left to the process's end: the
// engine behind them may already be gone.
NotificationPresenter::~NotificationPresenter() = default;

void NotificationPresenter::installOn(QWebEngineProfile *profile) {
  profile->setNotificationPresenter(
      [](std::unique_ptr<QWebEngineNotification> n) { instance()->present(std::move(n)); });
}

void NotificationPresenter::present(std::unique_ptr<QWebEngineNotification> n) {
  if (!n)
    return;
  // A notification with the tag of one still shown replaces it.
  if (!n->tag().isEmpty()) {
    for (auto it = m_live.begin(); it != m_live.end(); ++it) {
      if (it.value()->tag() == n->tag() && it.value()->origin() == n->origin()) {
        const int old = it.key();
        delete it.value();
        m_live.erase(it);
        emit withdrawn(old);
        break;
      }
    }
  }
  TPageNotification record;
  record.id = m_nextId++;
  record.title = n->title();
  record.message = n->message();
  record.origin = n->origin().toString();
  record.tag = n->tag();
  QWebEngineNotification *live = n.release();
  // The engine keeps the object's parent; the page closing it ends it here.
  const int id = record.id;
  connect(live, &QWebEngineNotification::closed, this, [this, id] {
    if (QWebEngineNotification *gone = m_live.take(id)) {
      gone->deleteLater();
      emit withdrawn(id);
    }
  });
  m_live.insert(id, live);
  live->show();
  emit shown(record);
}

void NotificationPresenter::click(int id) {
  if (QWebEngineNotification *n = m_live.value(id))
    n->click();
}

void NotificationPresenter::close(int id) {
  if (QWebEngineNotification *n = m_live.take(id)) {
    n->close();
    n->deleteLater();
  }
}
