/*
 * Decides which HTML file the search page shows, falling back to the built-in page that ships as a
 * Qt resource. It also lists the pages a user can switch to. Choose writes the built-in page only
 * when no candidate file exists. MenuEntries captions each page from the language INI files that
 * name it.
 */
#include "navbar/SearchPageFiles.h"

#include "i18n/LanguageFolders.h"
#include "i18n/TovTrans.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// The page ships inside this library, which the linker would otherwise
// leave its resources out of.
static void initResources() {
  // Q_INIT_RESOURCE must be called at namespace scope, outside SearchPageFiles, which is why it
  // sits in this helper.
  Q_INIT_RESOURCE(navbar);
}

namespace SearchPageFiles {
namespace {
const QString kInfo = QStringLiteral("Info");
const QString kEnglish = QStringLiteral("english.htm");
} // namespace

QString LanguagesFolder() {
  // The :: calls the global function; without it this function would call itself.
  return ::LanguagesFolder();
}

// Fallback order: current, then the language's page, then english.htm in the languages folder.
// Example: an empty current with no page for the language ends at english.htm, written first when
// missing. A failed write still returns that path.
QString Choose(const QString &current, const QString &language) {
  QString file = current;
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    file = TovTrans::GetSearchHtmlPath(language);
    if (!QFileInfo(file).isFile())
      file = LanguagesFolder() + kEnglish;
  }
  if (!QFileInfo(file).isFile())
    WriteBuiltinPage(file);
  return file;
}

QByteArray BuiltinPage() {
  initResources();
  QFile f(QStringLiteral(":/navbar/english.htm"));
  // An empty array means the resource could not be read, and WriteBuiltinPage then writes nothing.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBuiltinPage(const QString &path) {
  const QByteArray page = BuiltinPage();
  if (page.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
    return false;
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves no partial page.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly))
    return false;
  out.write(page);
  return out.commit();
}

QList<Entry> MenuEntries(const QString &folder, const QString &current) {
  const QDir dir(folder);
  const QStringList languages = dir.entryList({QStringLiteral("*.ini")}, QDir::Files);
  QList<Entry> out;
  for (const QFileInfo &page : dir.entryInfoList({QStringLiteral("*.htm")}, QDir::Files)) {
    QString caption;
    // Each page scans every INI file and reads them again for the next page. The first one whose
    // SearchHtmlFile names it, ignoring case, gives the caption.
    for (const QString &ini : languages) {
      const IniFile lang(dir.filePath(ini));
      const QString named = lang.readString(kInfo, QStringLiteral("SearchHtmlFile"), QString());
      if (named.compare(page.fileName(), Qt::CaseInsensitive) == 0) {
        caption = lang.readString(kInfo, QStringLiteral("Language"), QString());
        break;
      }
    }
    if (caption.isEmpty())
      caption = page.completeBaseName();
    const QString path = page.absoluteFilePath();
    // isDefault is a case-insensitive match against the absolute path, so current must be absolute
    // to mark an entry.
    out.append({caption, path, path.compare(current, Qt::CaseInsensitive) == 0});
  }
  for (qsizetype i = 0; i < out.size(); ++i) {
    // The test is on the caption, so either a language named English or a file english.htm without
    // a caption moves to the top. Only the first such entry moves.
    if (out.at(i).caption.compare(QLatin1String("english"), Qt::CaseInsensitive) == 0) {
      out.move(i, 0);
      break;
    }
  }
  return out;
}

} // namespace SearchPageFiles
