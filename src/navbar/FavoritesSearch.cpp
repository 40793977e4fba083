#include "navbar/FavoritesSearch.h"

#include "navbar/SearchTerms.h"

#include <QFile>
#include <QHash>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FavoritesSearch {
namespace {
// Ten thousand favorites are searched while the user waits: plain system
// calls relative to the open folder, one buffer for every file, and only
// what a shortcut can hold.
constexpr int kReadLimit = 16 * 1024;

QString urlIn(const QByteArray &data) {
  bool inSection = false;
  qsizetype at = 0;
  while (at < data.size()) {
    qsizetype end = data.indexOf('\n', at);
    if (end < 0)
      end = data.size();
    const QByteArray line = QByteArray::fromRawData(data.constData() + at, end - at).trimmed();
    at = end + 1;
    if (line.startsWith('[')) {
      inSection = line.compare("[InternetShortcut]", Qt::CaseInsensitive) == 0 ||
                  line.compare("[Desktop Entry]", Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!inSection)
      continue;
    const qsizetype eq = line.indexOf('=');
    if (eq < 0 || line.left(eq).trimmed().compare("URL", Qt::CaseInsensitive) != 0)
      continue;
    return QString::fromUtf8(line.mid(eq + 1).trimmed());
  }
  return QString();
}

QString readUrlAt(int dirFd, const char *name) {
  const int fd = ::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    return QString();
  char buffer[kReadLimit];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  if (n <= 0)
    return QString();
  return urlIn(QByteArray::fromRawData(buffer, n));
}

// Addresses already read, by path, with the change time and size they were
// read at: a search repeated over an unchanged folder only asks each file
// whether it changed.
struct Cached {
  qint64 mtimeNs = 0;
  qint64 size = 0;
  QString url;
};
QHash<QByteArray, Cached> &cache() {
  static QHash<QByteArray, Cached> urls;
  return urls;
}

QString cachedUrlAt(int dirFd, const char *name, const QByteArray &path) {
  struct stat st;
  if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return QString();
  const qint64 mtime = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  auto it = cache().find(path);
  if (it != cache().end() && it->mtimeNs == mtime && it->size == st.st_size)
    return it->url;
  const QString url = readUrlAt(dirFd, name);
  cache().insert(path, {mtime, qint64(st.st_size), url});
  return url;
}

void walk(const QByteArray &folder, const QStringList &terms, bool inUrl, QList<Hit> &out) {
  DIR *dir = opendir(folder.constData());
  if (!dir)
    return;
  const int dfd = dirfd(dir);
  while (dirent *e = readdir(dir)) {
    const char *name = e->d_name;
    if (!qstrcmp(name, ".") || !qstrcmp(name, ".."))
      continue;
    unsigned char type = e->d_type;
    struct stat st;
    if (type == DT_UNKNOWN || type == DT_DIR) {
      if (fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        continue;
      type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (type == DT_DIR) {
      // A folder with any attribute beyond "directory" is not entered:
      // hidden (a leading dot) or read-only for its owner.
      if (name[0] != '.' && (st.st_mode & S_IWUSR))
        walk(folder + '/' + name, terms, inUrl, out);
      continue;
    }
    if (type != DT_REG)
      continue;
    const QString title = SearchTerms::FavoriteTitle(QFile::decodeName(name));
    const QString lowerTitle = title.toLower();
    // The address is read only when it can change the answer.
    if (!inUrl && !SearchTerms::MatchesAll(lowerTitle, terms))
      continue;
    const QByteArray path = folder + '/' + name;
    const QString url = cachedUrlAt(dfd, name, path);
    if (url.isEmpty())
      continue;
    if (inUrl && !SearchTerms::MatchesAll(lowerTitle + url.toLower(), terms))
      continue;
    out.append({title, url, QFile::decodeName(path)});
  }
  closedir(dir);
}
} // namespace

QString ShortcutUrl(const QString &path) {
  return readUrlAt(AT_FDCWD, QFile::encodeName(path).constData());
}

QList<Hit> Find(const QString &folder, const QStringList &terms, bool inUrl) {
  QList<Hit> out;
  if (terms.isEmpty())
    return out;
  QByteArray root = QFile::encodeName(folder);
  while (root.size() > 1 && root.endsWith('/'))
    root.chop(1);
  walk(root, terms, inUrl, out);
  return out;
}

} // namespace FavoritesSearch
