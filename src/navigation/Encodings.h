#pragma once

#include <QList>
#include <QString>

// The encodings a page can be re-read in, and the rules of the Encoding menu.
// No widgets and no engine: the menu and the page commands build on this.
namespace Encodings {

struct Entry {
  QString label; // "Cyrillic (KOI8-R)"
  QString name;  // the character set name the page is served with
};

// The fixed items of the Encoding menu, in menu order.
struct FixedItem {
  const char *objectName;
  const char *caption;
  const char *charset;
};
const QList<FixedItem> &FixedItems();

// The name that asks for the engine's own choice instead of a forced one.
inline constexpr const char *kAutoDetect = "_autodetect_all";

// Every encoding the engine decodes, in no particular order.
const QList<Entry> &EngineEncodings();

// An entry goes into "More" only with a real character set name.
bool ShownInMore(const Entry &entry);

// The label up to its first "(", trimmed; the whole label without one.
QString Group(const QString &label);

// The "More" list from `all`: the shown entries sorted by label (plain
// character order). An entry with an empty label and name stands for a
// separator, placed between neighbours of different groups.
QList<Entry> MoreMenu(const QList<Entry> &all);

// Names are compared by the encoding they mean: pages report the engine's
// own name for an encoding ("windows-1252" where "iso-8859-1" was asked
// for, "GBK" for "gb2312"). Unknown names compare as they are.
QString CanonicalName(const QString &name);
bool SameCharset(const QString &a, const QString &b);

} // namespace Encodings
