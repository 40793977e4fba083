#include "chrome/TovMenuBar.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionToolButton>

namespace {
// A menu button as a screen reader knows it: the toolkit's own view of a
// tool button misses a menu that comes with the button's action, and so
// would offer nothing to open it.
class MenuBarButtonAccessible : public QAccessibleWidget {
public:
  explicit MenuBarButtonAccessible(TovMenuBarButton *button)
      : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) {
      // The caption as it reads, in the language of the moment.
      text = button()->text();
      text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
      text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    }
    return text;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.hasPopup = true;
    s.pressed = button()->menuShown();
    return s;
  }
  QStringList actionNames() const override {
    return button()->isEnabled() ? QStringList{showMenuAction(), pressAction()} : QStringList();
  }
  void doAction(const QString &name) override {
    // Later, from the event loop: the menu runs a loop of its own, and the
    // reader waits for this call to return.
    if (button()->isEnabled() && (name == showMenuAction() || name == pressAction()))
      QMetaObject::invokeMethod(button(), &QToolButton::showMenu, Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  TovMenuBarButton *button() const { return static_cast<TovMenuBarButton *>(widget()); }
};

QAccessibleInterface *menuBarButtonAccessible(const QString &className, QObject *object) {
  if (className == QLatin1String("TovMenuBarButton") && object && object->isWidgetType())
    return new MenuBarButtonAccessible(static_cast<TovMenuBarButton *>(object));
  return nullptr;
}
} // namespace

TovMenuBar::TovMenuBar(QWidget *parent) : QToolBar(parent) {
  setObjectName(QStringLiteral("tlbMainMenu"));
  setWindowTitle(QStringLiteral("Main Menu"));
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  setFloatable(false);
  setXPStyle(true);
}

const QList<TovMenuBar::Entry> &TovMenuBar::mainMenus() {
  static const QList<Entry> entries = {
      {"MainMenuBtn_File", "pmFile"},       {"MainMenuBtn_Edit", "pmEdit"},
      {"MainMenuBtn_View", "pmView"},       {"MainMenuBtn_Favorites", "pmFavorites"},
      {"MainMenuBtn_History", "pmHistory"}, {"MainMenuBtn_ShotCut", "pmGroups"},
      {"MainMenuBtn_Option", "pmOptions"},  {"MainMenuBtn_Tool", "pmTools"},
      {"MainMenuBtn_Window", "pmTabs"},     {"MainMenuBtn_Help", "pmHelp"},
  };
  return entries;
}

QToolButton *TovMenuBar::addMenuButton(const QString &buttonName, QMenu *menu) {
  auto *button = new TovMenuBarButton(this, menu);
  button->setObjectName(buttonName);
  addWidget(button);
  connect(menu, &QMenu::aboutToShow, this, [this] { m_tracking = true; });
  connect(menu, &QMenu::aboutToHide, this, [this, button] {
    m_tracking = false;
    button->update();
  });
  return button;
}

void TovMenuBar::addMainMenus(QWidget *window) {
  for (const Entry &e : mainMenus())
    if (auto *menu = window->findChild<QMenu *>(QString::fromLatin1(e.menu)))
      addMenuButton(QString::fromLatin1(e.button), menu);
}

void TovMenuBar::setXPStyle(bool on) {
  m_xpStyle = on;
  update();
}

TovMenuBarButton::TovMenuBarButton(TovMenuBar *bar, QMenu *menu)
    : QToolButton(bar), m_bar(bar), m_menu(menu) {
  static const bool accessible = [] {
    QAccessible::installFactory(menuBarButtonAccessible);
    return true;
  }();
  Q_UNUSED(accessible);
  // The menu's own action: its keys belong to whichever of its owners is on
  // screen, and its caption follows the language.
  setDefaultAction(menu->menuAction());
  setPopupMode(QToolButton::InstantPopup);
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The caption keeps its accelerator: Alt and the letter open the menu,
  // the letter alone does nothing.
  auto caption = [this] {
    setText(m_menu->menuAction()->text());
    setToolTip(QString());
  };
  caption();
  connect(menu->menuAction(), &QAction::changed, this, caption);
}

void TovMenuBarButton::paintEvent(QPaintEvent *event) {
  const bool tracked = m_menu->isVisible();
  // Reached by the keyboard, it shows as the pointer would show it.
  if (!m_bar->XPStyle() || !(isDown() || underMouse() || tracked || hasFocus())) {
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features &= ~QStyleOptionToolButton::HasMenu; // no arrow: it is a menu title
    QPainter painter(this);
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
    return;
  }
  Q_UNUSED(event);
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Highlight));
  painter.setPen(palette().color(QPalette::HighlightedText));
  painter.drawText(rect().translated(-1, 2),
                   Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
}

bool TovMenuBarButton::menuShown() const {
  return m_menu->isVisible();
}
