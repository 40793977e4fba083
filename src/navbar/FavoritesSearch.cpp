#include "navbar/FavoritesSearch.h"

#include "navbar/SearchTerms.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FavoritesSearch {
namespace {
// Ten thousand favorites are searched while the user waits: plain system
// calls, no per-file objects, and only what a shortcut can hold.
constexpr int kReadLimit = 16 * 1024;

QString urlIn(const QByteArray &data) {
  bool inSection = false;
  qsizetype at = 0;
  while (at < data.size()) {
    qsizetype end = data.indexOf('\n', at);
    if (end < 0)
      end = data.size();
    QByteArray line = data.mid(at, end - at).trimmed();
    at = end + 1;
    if (line.startsWith('[')) {
      const QByteArray section = line.toLower();
      inSection = section == "[internetshortcut]" || section == "[desktop entry]";
      continue;
    }
    if (!inSection)
      continue;
    const qsizetype eq = line.indexOf('=');
    if (eq < 0 || line.left(eq).trimmed().toUpper() != "URL")
      continue;
    return QString::fromUtf8(line.mid(eq + 1).trimmed());
  }
  return QString();
}

void walk(const QByteArray &folder, const QStringList &terms, bool inUrl, QList<Hit> &out) {
  DIR *dir = opendir(folder.constData());
  if (!dir)
    return;
  while (dirent *e = readdir(dir)) {
    const char *name = e->d_name;
    if (!qstrcmp(name, ".") || !qstrcmp(name, ".."))
      continue;
    const QByteArray path = folder + '/' + name;
    struct stat st;
    if (lstat(path.constData(), &st) != 0)
      continue;
    if (S_ISDIR(st.st_mode)) {
      // A folder with any attribute beyond "directory" is not entered:
      // hidden (a leading dot) or read-only for its owner.
      if (name[0] != '.' && (st.st_mode & S_IWUSR))
        walk(path, terms, inUrl, out);
      continue;
    }
    if (!S_ISREG(st.st_mode))
      continue;
    const QString title = SearchTerms::FavoriteTitle(QFile::decodeName(name));
    const QString lowerTitle = title.toLower();
    // The address is read only when it can change the answer.
    if (!inUrl && !SearchTerms::MatchesAll(lowerTitle, terms))
      continue;
    const QString url = ShortcutUrl(QFile::decodeName(path));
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
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return QString();
  QByteArray data(kReadLimit, Qt::Uninitialized);
  const ssize_t n = ::read(fd, data.data(), kReadLimit);
  ::close(fd);
  if (n <= 0)
    return QString();
  data.truncate(n);
  return urlIn(data);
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
