/*
 * Registers two accessibility kinds with AccessibleParts; a static flag makes later calls return
 * at once. The first presents the strip as a page tab list whose parts are the page control's
 * tabs, with their names, hints, rectangles and the active one. Pressing a part makes its tab
 * current. The second covers the page control's own tab bar and is marked hidden.
 */
#include "tabs/TabStripAccessible.h"

#include "chrome/AccessibleParts.h"
#include "i18n/Messages.h"
#include "tabs/TabStripBar.h"
#include "tabs/TovPageControl.h"

void TabStripAccessible::install() {
  static bool installed = false;
  if (installed)
    return;
  installed = true;
  AccessibleParts::Kind kind;
  kind.role = QAccessible::PageTabList;
  kind.partRole = QAccessible::PageTab;
  kind.name = [](const QWidget *) { return Messages::text("COV_AccTabs"); };
  kind.parts = [](const QWidget *w) {
    // The matcher passed to add below admits only TabStripBar objects, so this cast follows from
    // it.
    auto *strip = const_cast<TabStripBar *>(static_cast<const TabStripBar *>(w));
    auto *pages = qobject_cast<TovPageControl *>(strip->parentWidget());
    QList<AccessibleParts::Part> parts;
    if (!pages)
      return parts;
    // Syncing first makes the tab rectangles match the current texts and widths.
    strip->sync();
    for (int i = 0; i < pages->count(); ++i) {
      QString title = pages->tabText(i);
      // Tab texts carry doubled ampersands for the toolkit's tab bar, and the spoken name uses
      // single ones.
      title.replace(QStringLiteral("&&"), QStringLiteral("&"));
      parts.append({title.isEmpty() ? Messages::text("COV_AccBlankTab") : title,
                    pages->tabToolTip(i), strip->layout().tabRect(i), i == pages->currentIndex()});
    }
    return parts;
  };
  kind.press = [](QWidget *w, int index) {
    if (auto *pages = qobject_cast<TovPageControl *>(w->parentWidget()))
      pages->setCurrentIndex(index);
  };
  AccessibleParts::add(
      [](const QObject *o) { return dynamic_cast<const TabStripBar *>(o) != nullptr; },
      std::move(kind));
  // The page control's own tab bar only holds the tabs the strip draws.
  AccessibleParts::Kind model;
  model.role = QAccessible::PageTabList;
  model.partRole = QAccessible::PageTab;
  model.hidden = true;
  AccessibleParts::add(
      [](const QObject *o) {
        return o->objectName() == QLatin1String("qt_tabwidget_tabbar") &&
               qobject_cast<const TovPageControl *>(o->parent());
      },
      std::move(model));
}
