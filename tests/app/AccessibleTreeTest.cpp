// What a screen reader finds in the window: every control it can land on
// has a name to speak. Walks the accessible tree the desktop's bridge
// reads, from the real window and its dialogs.
#include "WindowFixture.h"
#include "app/TFrmAbout.h"
#include "options/TFrmOptions.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Roles a user acts on or reads as a control of its own.
bool isControl(QAccessible::Role role) {
  switch (role) {
  case QAccessible::Button:
  case QAccessible::ButtonMenu:
  case QAccessible::ButtonDropDown:
  case QAccessible::CheckBox:
  case QAccessible::RadioButton:
  case QAccessible::PageTab:
  case QAccessible::ComboBox:
  case QAccessible::EditableText:
  case QAccessible::SpinBox:
  case QAccessible::Slider:
  case QAccessible::List:
  case QAccessible::Tree:
  case QAccessible::Table:
  case QAccessible::ToolBar:
  case QAccessible::StatusBar:
  case QAccessible::PageTabList:
  case QAccessible::ProgressBar:
    return true;
  default:
    return false;
  }
}

QString describe(QAccessibleInterface *iface) {
  QString path;
  for (QObject *o = iface->object(); o; o = o->parent())
    path.prepend(QString("/%1(%2)").arg(o->objectName(), o->metaObject()->className()));
  return QString("role %1 %2").arg(iface->role()).arg(path);
}

// The controls under `root` that show and have no name.
QStringList unnamedControls(QWidget *root) {
  QStringList found;
  QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(root)};
  int seen = 0;
  while (!pending.isEmpty() && seen < 20000) {
    QAccessibleInterface *iface = pending.takeFirst();
    if (!iface || !iface->isValid() || iface->state().invisible)
      continue;
    ++seen;
    if (isControl(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty())
      found << describe(iface);
    // The pages are the web's own content, named by their authors.
    if (iface->object() && iface->object()->inherits("QWebEngineView"))
      continue;
    for (int i = 0; i < iface->childCount(); ++i)
      pending << iface->child(i);
  }
  return found;
}

// Every interface under `root` that shows, breadth first.
QList<QAccessibleInterface *> shownTree(QWidget *root) {
  QList<QAccessibleInterface *> out;
  QList<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(root)};
  while (!pending.isEmpty()) {
    QAccessibleInterface *iface = pending.takeFirst();
    if (!iface || !iface->isValid() || iface->state().invisible)
      continue;
    out << iface;
    if (iface->object() && iface->object()->inherits("QWebEngineView"))
      continue;
    for (int i = 0; i < iface->childCount(); ++i)
      pending << iface->child(i);
  }
  return out;
}

class AccessibleTree : public WindowFixture {};

TEST_F(AccessibleTree, TabsAreNamedByTitleAndPressedToActivate) {
  server.setPage("/first", "<title>First page</title>");
  server.setPage("/second", "<title>Second page</title>");
  ASSERT_TRUE(open({url("/first"), url("/second")}));
  ASSERT_TRUE(WaitUntil([&] { return tabs().pageControl()->tabText(1) == "Second page"; }));
  tabs().pageControl()->setCurrentIndex(0);
  QStringList names;
  QList<QAccessibleInterface *> pageTabs;
  for (QAccessibleInterface *iface : shownTree(window.get()))
    if (iface->role() == QAccessible::PageTab) {
      names << iface->text(QAccessible::Name);
      pageTabs << iface;
    }
  ASSERT_EQ(names, QStringList({"First page", "Second page"}));
  EXPECT_TRUE(pageTabs[0]->state().selected);
  EXPECT_FALSE(pageTabs[1]->state().selected);
  EXPECT_FALSE(pageTabs[1]->rect().isEmpty());
  pageTabs[1]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(tabs().pageControl()->currentIndex(), 1);

  // The status bar's panels, the tab count among them with its text.
  QString tabCount;
  for (QAccessibleInterface *iface : shownTree(window.get()))
    if (iface->role() == QAccessible::StaticText && iface->text(QAccessible::Name) == "Open tabs")
      tabCount = iface->text(QAccessible::Value);
  EXPECT_FALSE(tabCount.isEmpty());
}

TEST_F(AccessibleTree, TheWindowHasNoUnnamedControl) {
  ASSERT_TRUE(open({url("/a"), url("/b")}));
  const QStringList unnamed = unnamedControls(window.get());
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join("\n").toStdString();
  // Narrow, the bands show their chevrons: buttons without a caption.
  window->resize(360, window->height());
  ASSERT_TRUE(WaitUntil([&] {
    for (QWidget *chevron : window->findChildren<QWidget *>("qt_toolbar_ext_button"))
      if (chevron->isVisible())
        return true;
    return false;
  })) << window->width();
  const QStringList narrow = unnamedControls(window.get());
  EXPECT_TRUE(narrow.isEmpty()) << narrow.join("\n").toStdString();
}

TEST_F(AccessibleTree, DialogsHaveNoUnnamedControl) {
  ASSERT_TRUE(open());
  TFrmAbout about(window.get());
  about.show();
  EXPECT_TRUE(unnamedControls(&about).isEmpty())
      << unnamedControls(&about).join("\n").toStdString();
  TFrmOptions::Host host;
  TFrmOptions optionsDialog(options, std::move(host), window.get());
  optionsDialog.show();
  // Every page, as the user turns to it.
  QStringList unnamed;
  for (int i = 0; i < optionsDialog.pgcOptions->count(); ++i) {
    optionsDialog.pgcOptions->setCurrentIndex(i);
    unnamed << unnamedControls(&optionsDialog);
  }
  unnamed << unnamedControls(&optionsDialog);
  unnamed.removeDuplicates();
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join("\n").toStdString();
}

// A screen reader opens a menu of the main menu band as it presses any
// button: through the button's own action, and the menu then shows.
TEST_F(AccessibleTree, MainMenuButtonsOpenTheirMenusForAScreenReader) {
  ASSERT_TRUE(open());
  const std::pair<const char *, const char *> buttons[] = {{"MainMenuBtn_File", "pmFile"},
                                                           {"MainMenuBtn_Help", "pmHelp"}};
  for (const auto &[name, menuName] : buttons) {
    auto *button = window->findChild<QToolButton *>(name);
    ASSERT_TRUE(button) << name;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(iface && iface->actionInterface()) << name;
    const QStringList actions = iface->actionInterface()->actionNames();
    ASSERT_TRUE(actions.contains(QAccessibleActionInterface::showMenuAction()))
        << name << " " << actions.join(',').toStdString();
    QPointer<QMenu> seen;
    QTimer::singleShot(200, [&] {
      seen = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      if (seen)
        seen->close();
    });
    iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    WaitUntil([&] { return !seen.isNull(); }, 2000);
    ASSERT_TRUE(seen) << name;
    EXPECT_EQ(seen->objectName(), menuName);
    EXPECT_EQ(iface->text(QAccessible::Name), QString(button->text()).remove('&'));
  }
}

} // namespace
