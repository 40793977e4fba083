#include "platform/Trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
// "name", "name (2)", "name (3)", ... keeping the extension of a file.
QString candidate(const QFileInfo &item, int n) {
  if (n == 1)
    return item.fileName();
  const QString suffix = item.isDir() ? QString() : item.suffix();
  const QString base = suffix.isEmpty() ? item.fileName() : item.completeBaseName();
  const QString numbered = base + QStringLiteral(" (%1)").arg(n);
  return suffix.isEmpty() ? numbered : numbered + QLatin1Char('.') + suffix;
}

// Claims `info/<name>.trashinfo` with its whole text: written aside first,
// then linked in, which never replaces. 0, EEXIST when the name is taken, or
// another errno.
int claimInfo(const QString &infoDir, const QString &name, const QByteArray &text) {
  QTemporaryFile temp(infoDir + QStringLiteral("/.claim-XXXXXX"));
  if (!temp.open() || temp.write(text) != text.size() || !temp.flush())
    return EIO;
  const QByteArray target = QFile::encodeName(infoDir + u'/' + name + QStringLiteral(".trashinfo"));
  return ::link(QFile::encodeName(temp.fileName()).constData(), target.constData()) == 0 ? 0
                                                                                         : errno;
}

// Never over an existing entry; where the file system cannot promise that,
// the claimed info file has reserved the name already.
bool moveInto(const QString &from, const QString &to) {
  const QByteArray src = QFile::encodeName(from);
  const QByteArray dst = QFile::encodeName(to);
  if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS)
    return false;
  return ::rename(src.constData(), dst.constData()) == 0;
}
} // namespace

QString Trash::Folder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/Trash");
}

bool Trash::MoveToTrash(const QString &path, QString *trashed) {
  const QFileInfo item(path);
  if (!item.exists() && !item.isSymLink())
    return false;
  const QString files = Folder() + QStringLiteral("/files");
  const QString info = Folder() + QStringLiteral("/info");
  // A trash of our making is the user's alone; one that exists stays as it is.
  if (!QFileInfo::exists(Folder()) && QDir().mkpath(Folder()))
    QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (!QDir().mkpath(files) || !QDir().mkpath(info))
    return false;

  const QString original = QDir::cleanPath(item.absoluteFilePath());
  const QByteArray text =
      "[Trash Info]\nPath=" + QUrl::toPercentEncoding(original, "/") + "\nDeletionDate=" +
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1() +
      "\n";
  for (int n = 1; n < 10000; ++n) {
    const QString name = candidate(item, n);
    if (QFileInfo::exists(files + u'/' + name) || QFileInfo(files + u'/' + name).isSymLink())
      continue;
    if (const int error = claimInfo(info, name, text); error == EEXIST)
      continue;
    else if (error != 0)
      return false;
    // A rename only: the trash must be on the item's own file system, and
    // nothing is ever copied and then deleted half way.
    const QString target = files + u'/' + name;
    if (!moveInto(original, target)) {
      QFile::remove(info + u'/' + name + QStringLiteral(".trashinfo"));
      return false;
    }
    if (trashed)
      *trashed = target;
    return true;
  }
  return false;
}
