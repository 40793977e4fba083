#include "chrome/ToolBarButtons.h"

#include "i18n/Messages.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace {
// The extension button a tool bar shows when its buttons do not fit.
QToolButton *chevronOf(QToolBar *bar) {
  return bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"),
                                       Qt::FindDirectChildrenOnly);
}
} // namespace

ToolBarButtons::ToolBarButtons(QToolBar *bar) : QObject(bar), m_bar(bar) {
  const QList<QAction *> actions = bar->actions();
  int separators = 0;
  for (QAction *a : actions) {
    Entry e;
    if (a->isSeparator()) {
      if (a->objectName().isEmpty())
        a->setObjectName(bar->objectName() + QStringLiteral("_Separator%1").arg(++separators));
      e.name = a->objectName();
      e.slot = a;
      m_entries << e;
      continue;
    }
    if (auto *wa = qobject_cast<QWidgetAction *>(a)) {
      e.button = qobject_cast<QToolButton *>(wa->defaultWidget());
      if (!e.button)
        continue; // a widget that is not a button (a box) is not the user's to move
      e.name = e.button->objectName();
      e.slot = wa;
      m_entries << e;
      continue;
    }
    // A button the bar made for an action goes with the action whenever it
    // leaves the bar: a button of our own stays.
    auto *made = qobject_cast<QToolButton *>(bar->widgetForAction(a));
    auto *button = new QToolButton(bar);
    button->setDefaultAction(a);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(bar->iconSize());
    button->setToolButtonStyle(bar->toolButtonStyle());
    connect(bar, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
    connect(bar, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    if (made) {
      button->setObjectName(made->objectName());
      if (made->menu()) {
        button->setMenu(made->menu());
        button->setPopupMode(made->popupMode());
      }
    }
    if (button->objectName().isEmpty())
      button->setObjectName(QStringLiteral("ToolBtn_") + a->objectName().section(u'_', 1));
    auto *slot = new QWidgetAction(bar);
    slot->setDefaultWidget(button);
    bar->insertAction(a, slot);
    bar->removeAction(a);
    e.name = button->objectName();
    e.slot = slot;
    e.button = button;
    m_entries << e;
  }
  rememberDefaults();
  hookChevron();
}

QString ToolBarButtons::caption() const {
  // Named by the language of the moment, when it names the bar at all.
  const QByteArray key = m_bar->objectName().toLatin1();
  const QString text = Messages::text(key.constData());
  return text == m_bar->objectName() ? m_bar->windowTitle() : text;
}

ToolBarLayout::Buttons ToolBarButtons::buttons() const {
  ToolBarLayout::Buttons list;
  for (const Entry &e : m_entries)
    list << ToolBarLayout::Button{e.name, e.slot->isVisible(), e.tag, e.button == nullptr};
  return list;
}

void ToolBarButtons::apply(const ToolBarLayout::Buttons &buttons) {
  QVector<Entry> ordered;
  QVector<Entry> rest = m_entries;
  for (const ToolBarLayout::Button &b : buttons) {
    for (int i = 0; i < rest.size(); ++i) {
      if (rest[i].name != b.name)
        continue;
      Entry e = rest.takeAt(i);
      e.slot->setVisible(b.visible);
      ordered << e;
      break;
    }
  }
  ordered += rest;
  const bool updates = m_bar->updatesEnabled();
  m_bar->setUpdatesEnabled(false);
  for (const Entry &e : std::as_const(m_entries))
    m_bar->removeAction(e.slot);
  m_entries = ordered;
  for (const Entry &e : std::as_const(m_entries))
    m_bar->addAction(e.slot);
  m_bar->setUpdatesEnabled(updates);
  hookChevron();
}

void ToolBarButtons::rememberDefaults() {
  for (int i = 0; i < m_entries.size(); ++i)
    m_entries[i].tag = i;
}

QString ToolBarButtons::rowText(int i) const {
  const Entry &e = m_entries.at(i);
  if (!e.button)
    return QStringLiteral("_____");
  QAction *a = e.button->defaultAction();
  QString text = a ? a->text() : e.button->text();
  return text.remove(u'&');
}

QIcon ToolBarButtons::rowIcon(int i) const {
  const Entry &e = m_entries.at(i);
  return e.button ? e.button->icon() : QIcon();
}

QList<QToolButton *> ToolBarButtons::cutOff() const {
  QList<QToolButton *> list;
  for (const Entry &e : m_entries) {
    // The bar hides what it has no room for; what the user hid is not
    // cut off.
    if (e.button && e.slot->isVisible() && e.button->isHidden())
      list << e.button;
  }
  return list;
}

void ToolBarButtons::fillChevron(QMenu *menu) const {
  menu->clear();
  for (QToolButton *b : cutOff()) {
    QAction *a = b->defaultAction();
    QString text = (a ? a->text() : b->text()).remove(QStringLiteral("..."));
    if (QMenu *drop = b->menu()) {
      QMenu *sub = menu->addMenu(b->icon(), text);
      sub->setEnabled(b->isEnabled());
      // The drop-down's own items, as it would show them under its button.
      emit drop->aboutToShow();
      sub->addActions(drop->actions());
      if (a && b->popupMode() == QToolButton::MenuButtonPopup) {
        sub->insertAction(sub->actions().value(0), a);
        if (sub->actions().size() > 1)
          sub->insertSeparator(sub->actions().value(1));
      }
    } else if (a) {
      menu->addAction(a);
    } else {
      QAction *item = menu->addAction(b->icon(), text);
      item->setCheckable(b->isCheckable());
      item->setChecked(b->isChecked());
      connect(item, &QAction::triggered, b, &QToolButton::click);
    }
  }
}

void ToolBarButtons::hookChevron() {
  QToolButton *chevron = chevronOf(m_bar);
  if (!chevron || chevron->property("kovraChevron").toBool())
    return;
  chevron->setProperty("kovraChevron", true);
  chevron->installEventFilter(this);
}

bool ToolBarButtons::eventFilter(QObject *watched, QEvent *event) {
  // The bar's own chevron would list its hidden actions, and ours are
  // buttons: the list of cut-off buttons opens here instead, below the
  // chevron.
  auto *chevron = qobject_cast<QToolButton *>(watched);
  if (!chevron)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: {
    QMenu menu(chevron);
    menu.setObjectName(QStringLiteral("pmChevron"));
    fillChevron(&menu);
    if (!menu.isEmpty())
      menu.exec(chevron->mapToGlobal(QPoint(0, m_bar->height())));
    chevron->setDown(false);
    return true;
  }
  case QEvent::MouseButtonRelease:
    return true;
  default:
    return false;
  }
}
