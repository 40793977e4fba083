#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <cstdint>

class IniFile;

// What the options dialog decides without any widget: the page identifiers,
// the conversions between settings and controls, and the checks of its two
// lists. Kept apart so each rule is tested with a table of cases.
namespace OptionsRules {

// One tree node: its identifier (translation key, page caption), its English
// text, and whether it hangs under "Browser Tabs".
struct PageName {
  const char *id;
  const char *text;
  bool child;
};
// The thirteen pages in tree order: the position is the node's absolute index.
const std::array<PageName, 13> &Pages();
// Every identifier, including the two that name no node (ShowOptions looks
// identifiers up here; those two select nothing).
const QStringList &OptionPageNames();

// The slide show track bar: the interval in steps of 500 ms, rounded half to
// even, kept within 1..20; and back.
int SlideShowPosition(int intervalMs);
int SlideShowInterval(int position);

// A radio group: the index of the button whose tag equals `value`, or -1 when
// none does (then no button is checked).
int RadioIndex(int value, const QVector<int> &tags);
// What OK stores for a radio group: the chosen tag, or, with none chosen,
// `fallback` (0 for most groups; the start-up mode and tabs position keep the
// value they had).
int RadioValue(int checkedIndex, const QVector<int> &tags, int fallback);

// The five close-time boxes: "Delete All History" (1) first, then 2, 4, 8, 16.
constexpr std::array<int, 5> kCloseBits{1, 2, 4, 8, 16};
struct CloseBoxes {
  std::array<bool, 5> checked{};
  std::array<bool, 5> enabled{true, true, true, true, true};
};
// The boxes as the dialog opens on Close_ClearHistory_Mode: set from the
// bits only when the mode is not 0; "Delete All History" checked disables
// the four others.
CloseBoxes CloseBoxesFor(int mode);
// The boxes after "Delete All History" is switched: on checks and disables
// the four others, off unchecks and enables them.
CloseBoxes CloseBoxesAfterAllToggled(const CloseBoxes &boxes, bool all);
int CloseMode(const CloseBoxes &boxes);

// A web proxy address template must hold "%s" in any case.
bool ProxyTemplateAccepted(const QString &urlTemplate);
// A popup pattern equal to one of `existing` without regard to case.
bool PopupPatternDuplicate(const QStringList &existing, const QString &pattern);

// A popup filter entry as a list row: "#" marks a disabled one.
struct PopupRow {
  QString text;
  bool checked = true;
};
PopupRow PopupRowFor(const QString &entry);
QString PopupEntryFor(const PopupRow &row);

// The colour chooser's sixteen custom colours in [CustomColors], "ColorA" to
// "ColorP", each the hex text of a colour in the 0x00BBGGRR encoding.
std::array<std::uint32_t, 16> DefaultCustomColors();
// From the file when the section exists, else the built-in sixteen.
std::array<std::uint32_t, 16> ReadCustomColors(const IniFile &ini);
void WriteCustomColors(IniFile &ini, const std::array<std::uint32_t, 16> &colors);

} // namespace OptionsRules
