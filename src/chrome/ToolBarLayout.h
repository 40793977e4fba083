#pragma once

#include <QString>
#include <QVector>

class IniFile;

// The arrangement of the window's tool bar bands and of the buttons on the
// customizable bars, as kept in Browser.ini. Plain data: the cool bar and the
// bars apply it, so the rules can be checked without a screen.
namespace ToolBarLayout {

// One band of the cool bar, in cool bar order.
struct Band {
  QString name;     // the object name of the band's tool bar
  int width = 580;  // pixels
  bool brk = false; // starts a new row
  bool visible = true;
};
using Bands = QVector<Band>;

// Index of the band whose control has exactly this name; 0 when none has.
int BandIndexOfControl(const QString &name, const Bands &bands);

// Section `section` erased, then one key per band ("0", "1", ...):
// "name,index,width,break,visible".
void SaveCoolBarLayout(IniFile &ini, const QString &section, const Bands &bands);

// Applies a saved layout in three passes (visibility and position in file
// order, then breaks, then widths), so that moving a band later does not
// undo a width or break given earlier. Entries naming no band are skipped.
// A field that is not an integer ends the load: the entries before it are
// applied, and false is returned.
bool LoadCoolBarLayout(const IniFile &ini, const QString &section, Bands &bands);

// One button of a customizable bar, in bar order.
struct Button {
  QString name;
  bool visible = true;
  int tag = -1; // position in the design order, for Reset
  bool separator = false;
};
using Buttons = QVector<Button>;

// Tags every button with its position: the design order Reset returns to.
void RememberDefaultButtons(Buttons &buttons);
// Every button visible again, in the order of its tag.
void ResetButtons(Buttons &buttons);
// Moves the button at `from` to `to` (both clamped to the bar).
void MoveButton(Buttons &buttons, int from, int to);

// Section named after the bar erased, then "name=1|0" per button in bar
// order.
void SaveToolBarButtons(IniFile &ini, const QString &section, const Buttons &buttons);
// The section's lines in file order: line j's button takes position j and
// the line's visibility. A name that matches no button still uses up its
// position; buttons not listed keep their relative order after the listed.
void LoadToolBarButtons(const IniFile &ini, const QString &section, Buttons &buttons);

} // namespace ToolBarLayout
