/*
 * Builds the Default Browser submenu with two radio items: one makes this program the desktop's
 * default browser and the other gives that role up. Both items share one exclusive action group.
 * UpdateChecks sets their checks from what the desktop reports for this executable's path, each
 * time the menu opens and after each choice, so the checks follow the desktop rather than the last
 * click.
 */
#include "app/DefaultBrowserMenu.h"

#include "settings/TovOptions.h"
#include "system/DefaultBrowser.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

DefaultBrowserMenu::DefaultBrowserMenu(TovOptions &options, QWidget *window, QObject *parent)
    : QObject(parent), m_options(options),
      m_menu(new QMenu(QStringLiteral("&Default Browser"), window)) {
  m_menu->setObjectName(QStringLiteral("pmiTool_DefBrowser"));
  actTools_DefBrowser = m_menu->menuAction();
  actTools_DefBrowser->setObjectName(QStringLiteral("actTools_DefBrowser"));
  auto *group = new QActionGroup(this);
  // Each item is parented to the window rather than to this object, so it is found there by its
  // object name; the group makes the two items exclusive.
  const auto radio = [&](const char *name, const QString &caption) {
    auto *a = new QAction(caption, window);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    group->addAction(a);
    m_menu->addAction(a);
    return a;
  };
  actTools_RegistBrowser_OV = radio("actTools_RegistBrowser_OV", QStringLiteral("Kovra Browser"));
  // Giving the addresses back leaves them to whichever browser the desktop
  // names after us.
  actTools_RegistBrowser_IE = radio("actTools_RegistBrowser_IE", QStringLiteral("&Other Browser"));
  connect(actTools_RegistBrowser_OV, &QAction::triggered, this, [this] {
    // Chosen here, we stay chosen: each start checks that we still are.
    m_options.AskDefaultBrowserMode = 0;
    DefaultBrowser::RegisterAsDefaultBrowser();
    UpdateChecks();
  });
  connect(actTools_RegistBrowser_IE, &QAction::triggered, this, [this] {
    DefaultBrowser::UnregisterAsDefaultBrowser();
    UpdateChecks();
  });
  connect(m_menu, &QMenu::aboutToShow, this, &DefaultBrowserMenu::UpdateChecks);
}

void DefaultBrowserMenu::UpdateChecks() {
  // The caption is set again on every update, so a text given to this item elsewhere does not
  // outlast the next opening of the menu.
  actTools_RegistBrowser_OV->setText(QStringLiteral("Kovra Browser"));
  // The desktop is asked each time, so a change made outside the browser shows at the next
  // opening; exactly one of the two items ends up checked.
  const bool ours = DefaultBrowser::IsDefaultBrowser(QCoreApplication::applicationFilePath());
  actTools_RegistBrowser_OV->setChecked(ours);
  actTools_RegistBrowser_IE->setChecked(!ours);
}
