/*
 * Shows the history store as a three-level folder tree: days, then the sites of a day, then the
 * pages of a site. Each folder keeps its level and the day and site that led to it. From these, id
 * builds paths such as "history:/<day>/<site>", and subFolder makes the next level from the chosen
 * item's id. Items are read fresh from the store on each call, so a folder never caches the
 * history.
 */
#include "folders/HistoryFolder.h"

#include "folders/HistoryStore.h"

#include <QFileIconProvider>

namespace {
const QString kRoot = QStringLiteral("history:");
} // namespace

HistoryFolder::HistoryFolder(const HistoryStore &store) : m_store(store) {}

HistoryFolder::HistoryFolder(const HistoryStore &store, Level level, qint64 day,
                             const QString &site)
    : m_store(store), m_level(level), m_day(day), m_site(site) {}

QString HistoryFolder::id() const {
  switch (m_level) {
  case Days:
    return kRoot;
  case Sites:
    return kRoot + u'/' + QString::number(m_day);
  case Pages:
    return kRoot + u'/' + QString::number(m_day) + u'/' + m_site;
  }
  return kRoot;
}

QList<ShellItemInfo> HistoryFolder::items() const {
  QList<ShellItemInfo> out;
  const QString self = id();
  switch (m_level) {
  case Days: {
    const qint64 today = HistoryStore::Today();
    for (qint64 day : m_store.days()) {
      const QString key = QString::number(day);
      // The day number as text is the item's id, so subFolder can parse it back into the day.
      out.append({key, HistoryStore::DayName(day, today), self + u'/' + key, true, {}});
    }
    break;
  }
  case Sites:
    for (const QString &site : m_store.sites(m_day))
      out.append({site, site, self + u'/' + site, true, {}});
    break;
  case Pages:
    for (const HistoryStore::Page &p : m_store.pages(m_day, m_site)) {
      const QString name = p.title.isEmpty() ? p.url : p.title;
      // Pages without a title show their address. The tip is name, line break, address, so the
      // address is always its last line.
      out.append({p.url, name, p.url, false, name + u'\n' + p.url});
    }
    break;
  }
  return out;
}

std::unique_ptr<ShellFolder> HistoryFolder::subFolder(const ShellItemInfo &item) const {
  if (!item.isFolder)
    return nullptr;
  switch (m_level) {
  case Days: {
    bool ok = false;
    // An id that is not a whole number yields no sub-folder rather than a wrong day.
    const qint64 day = item.id.toLongLong(&ok);
    if (!ok)
      return nullptr;
    return std::unique_ptr<ShellFolder>(new HistoryFolder(m_store, Sites, day, {}));
  }
  case Sites:
    // The site text becomes the Pages folder's filter. Pages is the last level, so its items open
    // nothing.
    return std::unique_ptr<ShellFolder>(new HistoryFolder(m_store, Pages, m_day, item.id));
  case Pages:
    break;
  }
  return nullptr;
}

QIcon HistoryFolder::icon(const ShellItemInfo &item) const {
  // One icon per kind: a history menu shows hundreds of pages.
  static QFileIconProvider provider;
  static const QIcon folder = provider.icon(QFileIconProvider::Folder);
  static const QIcon page =
      QIcon::fromTheme(QStringLiteral("text-html"), provider.icon(QFileIconProvider::File));
  return item.isFolder ? folder : page;
}
