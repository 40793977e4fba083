/*
 * Turns page titles into the files saved HTML goes to. It chooses the name source for each
 * command, cuts it to a byte limit, makes it safe and numbered through InternetShortcut helpers,
 * and resolves the quick-save folder with the documents folder as fallback.
 */
#include "app/PageSaveNames.h"

#include "folders/InternetShortcut.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// At most MaxNameBytes of UTF-8, never splitting a character.
QString cutToBytes(const QString &text) {
  // A title already within the limit is returned whole.
  if (text.toUtf8().size() <= PageSaveNames::MaxNameBytes)
    return text;
  QString out;
  int bytes = 0;
  for (int i = 0; i < text.size(); ++i) {
    // A surrogate pair is measured and kept as one character. For example, 150 three-byte
    // characters (450 bytes) keep 66 characters, 198 bytes, because the 67th would reach 201.
    const int len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    const QString ch = text.mid(i, len);
    const int size = int(ch.toUtf8().size());
    if (bytes + size > PageSaveNames::MaxNameBytes)
      break;
    out += ch;
    bytes += size;
    i += len - 1;
  }
  return out;
}
} // namespace

QString PageSaveNames::QuickSaveNameSource(const QString &title) {
  QString source = title.isEmpty() ? QStringLiteral("about:blank") : title;
  if (source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
    source.remove(0, 7);
  return source;
}

QString PageSaveNames::SaveAllNameSource(const QString &title) {
  return title;
}

QString PageSaveNames::SaveTarget(const QString &folder, const QString &source) {
  QString name = cutToBytes(source);
  if (!name.isEmpty() && InternetShortcut::SafeFileName(name).trimmed().isEmpty())
    name.clear(); // UniqueShortcutName names it "untitled"
  return InternetShortcut::UniqueShortcutName(folder, name, QStringLiteral(".htm"));
}

QString PageSaveNames::DocumentsFolder() {
  QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Trailing slashes go, but a lone "/" is kept as the root.
  while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
    path.chop(1);
  return path;
}

bool PageSaveNames::ResolveQuickSaveFolder(QString &quickSavePath) {
  const auto exists = [](const QString &p) { return !p.isEmpty() && QFileInfo(p).isDir(); };
  // The documents folder replaces the stored path even when it does not exist either; the caller
  // then sees false.
  if (!exists(quickSavePath))
    quickSavePath = DocumentsFolder();
  return exists(quickSavePath);
}
