/*
 * Reads and writes the cool bar's band layout and each customizable bar's button list in an
 * IniFile, and reorders plain Band and Button vectors in memory. Bands are saved as one
 * comma-separated line per key and loaded in passes: each band is placed first, then its break and
 * width are restored. Buttons are saved as name=visibility lines, and their file order becomes the
 * bar order on load. Reset and load both reorder through MoveButton, whose clamping keeps every
 * index inside the vector.
 */
#include "chrome/ToolBarLayout.h"

#include "settings/IniFile.h"

#include <QStringList>

#include <optional>

namespace ToolBarLayout {

namespace {
struct Entry {
  QString name;
  int index = 0;
  int width = 0;
  bool brk = false;
  bool visible = false;
};

// Returns nothing for an empty or non-numeric field, so a missing column counts as malformed,
// because value() past the end of the list gives an empty string; spaces around the number are
// allowed.
std::optional<int> toInt(const QString &field) {
  bool ok = false;
  const int v = field.trimmed().toInt(&ok, 10);
  return ok ? std::optional<int>(v) : std::nullopt;
}

int find(const QString &name, const Bands &bands) {
  for (int i = 0; i < bands.size(); ++i)
    if (bands[i].name == name)
      return i;
  return -1;
}
} // namespace

int BandIndexOfControl(const QString &name, const Bands &bands) {
  const int i = find(name, bands);
  return i < 0 ? 0 : i;
}

void SaveCoolBarLayout(IniFile &ini, const QString &section, const Bands &bands) {
  ini.eraseSection(section);
  for (int i = 0; i < bands.size(); ++i) {
    const Band &b = bands[i];
    ini.writeString(section, QString::number(i),
                    QStringList{b.name, QString::number(i), QString::number(b.width),
                                b.brk ? QStringLiteral("1") : QStringLiteral("0"),
                                b.visible ? QStringLiteral("1") : QStringLiteral("0")}
                        .join(QLatin1Char(',')));
  }
}

bool LoadCoolBarLayout(const IniFile &ini, const QString &section, Bands &bands) {
  QVector<Entry> entries;
  bool complete = true;
  for (const QString &key : ini.keys(section)) {
    const QStringList f = ini.readString(section, key, QString()).split(QLatin1Char(','));
    Entry e;
    e.name = f.value(0);
    const std::optional<int> index = toInt(f.value(1));
    // Width is parsed only when the index parsed, so a bad field in either column stops the load
    // at that line; lines read before it still count.
    const std::optional<int> width = index ? toInt(f.value(2)) : std::nullopt;
    if (!index || !width) {
      complete = false;
      break;
    }
    e.index = *index;
    e.width = *width;
    e.brk = f.value(3) == QLatin1String("1");
    e.visible = f.value(4) == QLatin1String("1");
    // A band that is not there (any more) has nothing to restore.
    if (find(e.name, bands) >= 0)
      entries << e;
  }
  if (bands.isEmpty())
    return complete;
  for (const Entry &e : entries) {
    const int from = find(e.name, bands);
    bands[from].visible = e.visible;
    // Clamped to the band list: with 4 bands, a saved index of 7 moves the band to position 3, and
    // -2 moves it to the front. Each move shifts the bands between from and to, so a line later in
    // the file wins over an earlier one.
    const int to = qBound(0, e.index, int(bands.size()) - 1);
    bands.move(from, to);
  }
  // Looked up by name again, because the moves above changed every band's index.
  for (const Entry &e : entries)
    bands[find(e.name, bands)].brk = e.brk;
  for (const Entry &e : entries)
    bands[find(e.name, bands)].width = e.width;
  return complete;
}

void RememberDefaultButtons(Buttons &buttons) {
  for (int i = 0; i < buttons.size(); ++i)
    buttons[i].tag = i;
}

void ResetButtons(Buttons &buttons) {
  // For each position p in turn, the button tagged p moves to p; earlier positions are already
  // settled, so tags [2,0,1] end as [0,1,2]. A position no tag names leaves that pass with nothing
  // to do.
  for (int p = 0; p < buttons.size(); ++p) {
    for (int i = 0; i < buttons.size(); ++i) {
      if (buttons[i].tag == p) {
        buttons[i].visible = true;
        MoveButton(buttons, i, p);
        break;
      }
    }
  }
}

void MoveButton(Buttons &buttons, int from, int to) {
  if (buttons.isEmpty())
    return;
  const int last = int(buttons.size()) - 1;
  buttons.move(qBound(0, from, last), qBound(0, to, last));
}

void SaveToolBarButtons(IniFile &ini, const QString &section, const Buttons &buttons) {
  ini.eraseSection(section);
  for (const Button &b : buttons)
    ini.writeString(section, b.name, b.visible ? QStringLiteral("1") : QStringLiteral("0"));
}

void LoadToolBarButtons(const IniFile &ini, const QString &section, Buttons &buttons) {
  const QStringList keys = ini.keys(section);
  // Key j's button moves to j, clamped to the last index; earlier keys already filled positions
  // 0..j-1, so keys [c,a] applied to [a,b,c] give [c,a,b]. A key with no value reads as visible.
  for (int j = 0; j < keys.size(); ++j) {
    for (int i = 0; i < buttons.size(); ++i) {
      if (buttons[i].name != keys[j])
        continue;
      buttons[i].visible = ini.readBool(section, keys[j], true);
      MoveButton(buttons, i, j);
      break;
    }
  }
}

} // namespace ToolBarLayout
