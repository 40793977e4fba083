/*
 * Keeps the typed-address list in the numbered values "Url1" to "Url25" of one ini section. Load,
 * Store and Clear work on an IniFile in memory, and the File variants open the file, call them and
 * save.
 */
#include "navigation/TypedUrls.h"

#include "settings/IniFile.h"

namespace {
QString valueName(int n) {
  return QStringLiteral("Url") + QString::number(n);
}
} // namespace

QString TypedUrls::Section() {
  return QStringLiteral("TypedURLs");
}

QStringList TypedUrls::Load(const IniFile &ini) {
  QStringList list;
  if (!ini.sectionExists(Section()))
    return list;
  for (int n = 1; n <= kStored; ++n) {
    const QString url = ini.readString(Section(), valueName(n), QString());
    if (!url.isEmpty())
      list.append(url);
  }
  return list;
}

void TypedUrls::Store(const QStringList &list, IniFile &ini) {
  // Example: a list of 30 writes Url1..Url25, and a list of 3 writes Url1..Url3 and deletes
  // Url4..Url25.
  const int count = qMin<qsizetype>(kStored, list.size());
  for (int i = 0; i < count; ++i)
    ini.writeString(Section(), valueName(i + 1), list.at(i));
  for (int n = count + 1; n <= kStored; ++n)
    ini.deleteKey(Section(), valueName(n));
}

void TypedUrls::MoveToTop(QStringList &list, const QString &url) {
  const qsizetype at = list.indexOf(url);
  // An entry already at index 0 stays where it is, and later duplicates of `url` are not removed.
  if (at > 0)
    list.move(at, 0);
  else if (at < 0)
    list.prepend(url);
}

bool TypedUrls::Clear(IniFile &ini) {
  if (!ini.sectionExists(Section()))
    return false;
  for (int n = 1; n <= kStored; ++n)
    ini.deleteKey(Section(), valueName(n));
  return true;
}

QStringList TypedUrls::LoadFile(const QString &path) {
  return Load(IniFile(path));
}

bool TypedUrls::StoreFile(const QStringList &list, const QString &path) {
  IniFile ini(path);
  Store(list, ini);
  return ini.save();
}

bool TypedUrls::ClearFile(const QString &path) {
  IniFile ini(path);
  // With no section there is nothing to clear and nothing is saved, which still returns true.
  return !Clear(ini) || ini.save();
}
