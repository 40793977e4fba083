/*
 * Turns stored settings into control states and back without touching any widget, so the option
 * pages can call it. Radio tags, slide show positions, the close-time boxes and the popup rows
 * each go through a pair of functions, one for each direction. The custom colours are read from
 * and written to the [CustomColors] section of the settings file.
 */
#include "options/OptionsRules.h"

#include "settings/IniFile.h"

#include <algorithm>
#include <cmath>

namespace OptionsRules {

namespace {
const QString kColorsSection = QStringLiteral("CustomColors");

// Key for colour i: 0 gives "ColorA" and 15 gives "ColorP".
QString colorKey(int i) {
  return QStringLiteral("Color") + QChar(u'A' + i);
}
} // namespace

const std::array<PageName, 13> &Pages() {
  static const std::array<PageName, 13> pages{{
      {"tvNode_Startup", "Startup", false},
      {"tvNode_Close", "Close", false},
      {"tvNode_FullScreen", "FullScreen", false},
      {"tvNode_Tabs", "Browser Tabs", false},
      {"tvNode_TabsGeneral", "General", true},
      {"tvNode_NewTabs", "New Tabs", true},
      {"tvNode_TabColors", "Tab Colors", true},
      {"tvNode_SlideShow", "Slide Show", true},
      {"tvNode_General", "General", false},
      {"tvNode_Domain", "Domain Completion", false},
      {"tvNode_Confirmations", "Confirmations", false},
      {"tvNode_WebProxy", "WebProxy and Translation", false},
      {"tvNode_PopupFilter", "Popup Filter", false},
  }};
  return pages;
}

const QStringList &OptionPageNames() {
  // Built once on first use: the thirteen page ids in tree order, then the two reserved ones,
  // fifteen in all.
  static const QStringList names = [] {
    QStringList n;
    for (const PageName &p : Pages())
      n << QString::fromLatin1(p.id);
    // Reserved for pages this build does not have: known, but no node.
    n << QStringLiteral("tvNode_URLBlock") << QStringLiteral("tvNode_MouseNavigation");
    return n;
  }();
  return names;
}

// 1250 ms is 2.5 steps and rounds to 2, while 1750 ms rounds to 4; 0 ms clamps up to 1 and 12000
// ms down to 20.
int SlideShowPosition(int intervalMs) {
  // nearbyint rounds in the default mode, to nearest with halves to even.
  const double steps = std::nearbyint(double(intervalMs) / 500.0);
  return int(std::clamp(steps, 1.0, 20.0));
}

int SlideShowInterval(int position) {
  return position * 500;
}

int RadioIndex(int value, const QVector<int> &tags) {
  return int(tags.indexOf(value));
}

int RadioValue(int checkedIndex, const QVector<int> &tags, int fallback) {
  return checkedIndex >= 0 && checkedIndex < tags.size() ? tags[checkedIndex] : fallback;
}

// Mode 0 gives all boxes clear and enabled. Mode 5 (1 + 4) checks the first and third boxes and,
// since the first is checked, disables boxes 2 to 5.
CloseBoxes CloseBoxesFor(int mode) {
  CloseBoxes boxes;
  if (mode == 0)
    return boxes;
  for (size_t i = 0; i < kCloseBits.size(); ++i)
    boxes.checked[i] = (mode & kCloseBits[i]) != 0;
  if (boxes.checked[0])
    for (size_t i = 1; i < kCloseBits.size(); ++i)
      boxes.enabled[i] = false;
  return boxes;
}

CloseBoxes CloseBoxesAfterAllToggled(const CloseBoxes &boxes, bool all) {
  CloseBoxes next = boxes;
  next.checked[0] = all;
  for (size_t i = 1; i < kCloseBits.size(); ++i) {
    next.checked[i] = all;
    next.enabled[i] = !all;
  }
  return next;
}

// The bits are distinct, so their sum equals their OR: with the first and third boxes checked the
// mode is 5.
int CloseMode(const CloseBoxes &boxes) {
  int mode = 0;
  for (size_t i = 0; i < kCloseBits.size(); ++i)
    if (boxes.checked[i])
      mode += kCloseBits[i];
  return mode;
}

bool ProxyTemplateAccepted(const QString &urlTemplate) {
  return urlTemplate.toLower().contains(QLatin1String("%s"));
}

bool PopupPatternDuplicate(const QStringList &existing, const QString &pattern) {
  return existing.contains(pattern, Qt::CaseInsensitive);
}

// "#ads" gives an unchecked row "ads"; only one leading "#" is removed, so "##ads" gives "#ads".
PopupRow PopupRowFor(const QString &entry) {
  if (entry.startsWith(u'#'))
    return {entry.mid(1), false};
  return {entry, true};
}

QString PopupEntryFor(const PopupRow &row) {
  return row.checked ? row.text : QLatin1Char('#') + row.text;
}

std::array<std::uint32_t, 16> DefaultCustomColors() {
  return {0xEB8876, 0xFFCBBD, 0xF7CBC6, 0x800000, 0x808000, 0x808080, 0xC0C0C0,  0x0000FF,
          0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x1FFFFFF, 0xAAAAAA};
}

std::array<std::uint32_t, 16> ReadCustomColors(const IniFile &ini) {
  std::array<std::uint32_t, 16> colors = DefaultCustomColors();
  if (!ini.sectionExists(kColorsSection))
    return colors;
  // A key that is missing or not hex text keeps its default colour.
  for (int i = 0; i < 16; ++i) {
    bool ok = false;
    const uint v = ini.readString(kColorsSection, colorKey(i), QString()).toUInt(&ok, 16);
    if (ok)
      colors[size_t(i)] = v;
  }
  return colors;
}

void WriteCustomColors(IniFile &ini, const std::array<std::uint32_t, 16> &colors) {
  ini.eraseSection(kColorsSection);
  // At least six hex digits in upper case, so 0xFF is written "0000FF"; erasing the section first
  // leaves no stray keys in it.
  for (int i = 0; i < 16; ++i)
    ini.writeString(kColorsSection, colorKey(i),
                    QString::number(colors[size_t(i)], 16).toUpper().rightJustified(6, u'0'));
}

} // namespace OptionsRules
