#include "chrome/AccessibleNames.h"

#include "i18n/Messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolButton>

namespace {
// Controls with neither caption, hint nor label: their names, by object name.
struct Named {
  const char *object;
  const char *key;
};
constexpr Named kOwnNames[] = {
    {"StatusBar1", "COV_AccStatusBar"},
    {"UrlBox", "COV_AccAddress"},
    {"tvSelect", "COV_AccOptionPages"},
    {"lvWebProxy", "COV_AccWebProxyList"},
    {"lvPopupFilter", "COV_AccPopupFilterList"},
    {"updWebProxyUp", "COV_AccMoveUp"},
    {"updWebProxyDown", "COV_AccMoveDown"},
    // A tool bar's chevron, the button that lists what does not fit.
    {"qt_toolbar_ext_button", "COV_AccMoreButtons"},
};

// Set by this class, so a later hint or language can replace it.
constexpr char kAutoName[] = "kovraAutoAccessibleName";

QString stripped(QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return text.trimmed();
}

// The label just before `widget` in its layout: left of it in a grid, or
// the item before it in a row or column.
const QLabel *labelBefore(const QWidget *widget) {
  const QWidget *parent = widget->parentWidget();
  if (!parent)
    return nullptr;
  QList<QLayout *> layouts = parent->findChildren<QLayout *>();
  if (parent->layout())
    layouts.prepend(parent->layout());
  for (QLayout *layout : layouts) {
    const int index = layout->indexOf(widget);
    if (index < 0)
      continue;
    QLayoutItem *before = nullptr;
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
      int row, column, rowSpan, columnSpan;
      grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
      if (column > 0)
        before = grid->itemAtPosition(row, column - 1);
    } else if (index > 0) {
      before = layout->itemAt(index - 1);
    }
    return before ? qobject_cast<const QLabel *>(before->widget()) : nullptr;
  }
  return nullptr;
}

bool needsName(const QWidget *w) {
  if (auto *button = qobject_cast<const QAbstractButton *>(w))
    return stripped(button->text()).isEmpty();
  return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
         qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
         qobject_cast<const QStatusBar *>(w);
}
} // namespace

void AccessibleNames::install() {
  static AccessibleNames *filter = nullptr;
  if (filter)
    return;
  filter = new AccessibleNames(qApp);
  qApp->installEventFilter(filter);
}

QString AccessibleNames::nameFor(const QWidget *w) {
  for (const Named &n : kOwnNames)
    if (w->objectName() == QLatin1String(n.object))
      return Messages::text(n.key);
  if (auto *button = qobject_cast<const QToolButton *>(w)) {
    if (!stripped(button->toolTip()).isEmpty())
      return stripped(button->toolTip());
    if (const QAction *a = button->defaultAction())
      if (!stripped(a->text()).isEmpty())
        return stripped(a->text());
  } else if (!stripped(w->toolTip()).isEmpty() && qobject_cast<const QAbstractButton *>(w)) {
    return stripped(w->toolTip());
  }
  if (const QLabel *label = labelBefore(w))
    return stripped(label->text());
  // The edit field of a combo box, and a button inside a field, speak for
  // the control they belong to.
  if (const QWidget *parent = w->parentWidget();
      parent &&
      (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QLineEdit *>(parent)))
    return parent->accessibleName().isEmpty() ? nameFor(parent) : parent->accessibleName();
  return {};
}

bool AccessibleNames::eventFilter(QObject *watched, QEvent *event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Show && type != QEvent::ToolTipChange && type != QEvent::LanguageChange)
    return false;
  if (!watched->isWidgetType())
    return false;
  auto *w = static_cast<QWidget *>(watched);
  if (!needsName(w))
    return false;
  if (!w->accessibleName().isEmpty() && !w->property(kAutoName).toBool())
    return false;
  const QString name = nameFor(w);
  if (!name.isEmpty() && name != w->accessibleName()) {
    w->setAccessibleName(name);
    w->setProperty(kAutoName, true);
  }
  return false;
}
