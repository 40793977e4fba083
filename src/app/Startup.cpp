/*
 * Runs the start-up steps that need the main window and takes in the addresses a later start hands
 * over. OpenStartupPages opens command-line addresses first and then adds pages according to
 * StartUpMode. It always leaves at least one tab. CheckDefaultBrowser counts runs and asks the
 * default-browser question through replaceable function members. BringToFront and HandOverReceived
 * serve requests from a later start.
 */
#include "app/Startup.h"

#include "KovraVersion.h"

#include "app/AskBox.h"

#include "folders/GroupFile.h"
#include "i18n/Messages.h"
#include "platform/CommandLine.h"
#include "settings/TovOptions.h"
#include "system/DefaultBrowser.h"
#include "system/HomePage.h"
#include "tabs/TabManager.h"
#include "webview/OfflineMode.h"
#include "webview/TovWebBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

Startup::Startup(TabManager &tabs, TovOptions &options, QWidget *window, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_options(options), m_window(window) {
  // These function members are the defaults; tests replace them, so CheckDefaultBrowser never
  // calls the desktop or a dialog directly.
  askDefaultBrowser = [this] { return askWithDialog(); };
  isDefaultBrowser = [] { return DefaultBrowser::IsDefaultBrowser(); };
  registerAsDefaultBrowser = [] { DefaultBrowser::RegisterAsDefaultBrowser(); };
  // Checked when the start-up pages open: the window is built meanwhile.
  if (m_options.AutoOffline_Enable && m_options.AutoOffline_Mode == 2)
    OfflineMode::prepareConnectionCheck();
}

QStringList Startup::AbsoluteFileArguments(QStringList args, const QString &cwd) {
  const QDir base(cwd);
  for (QString &a : args) {
    // Empty entries, entries starting with '*' and anything containing "://" are left untouched.
    if (a.isEmpty() || a.startsWith(QLatin1Char('*')) || a.contains(QLatin1String("://")))
      continue;
    const QFileInfo fi(base, a);
    // Only a relative name that exists under cwd changes; for example, with cwd "/home/u",
    // "page.html" becomes "/home/u/page.html", while a missing "nope.html" or an absolute path
    // stays as it is.
    if (QFileInfo(a).isRelative() && fi.exists())
      a = fi.absoluteFilePath();
  }
  return args;
}

void Startup::OpenStartupPages(const QStringList &commandLineArgs) {
  // Auto offline, checked once at start: offline when the system reports no
  // connection.
  if (m_options.AutoOffline_Enable && m_options.AutoOffline_Mode == 2)
    OfflineMode::setOfflineByConnection();

  QStringList args = AbsoluteFileArguments(commandLineArgs, QDir::currentPath());
  ResolveShortcutFiles(args);
  if (!args.isEmpty())
    m_tabs.OpenUrlList(args);

  // Mode 1 adds a blank page only when nothing is open yet. Mode 2 adds the home page. Mode 3
  // opens the configured group file. Mode 4 opens the last visited list. Any other value adds
  // nothing.
  switch (m_options.StartUpMode) {
  case 1:
    if (m_tabs.PageList().isEmpty())
      m_tabs.OpenUrl(QStringLiteral("about:blank"), true, false);
    break;
  case 2: {
    // Added even beside command-line pages.
    const int index = m_tabs.NewPage(0);
    // The home page is loaded only when NewPage produced a view at that index.
    if (TovWebBrowser *v = m_tabs.viewAt(index))
      m_tabs.NavigatePage(v, GetHomePage());
    break;
  }
  case 3:
    if (!m_options.StartUpGroup.isEmpty() && QFileInfo::exists(m_options.StartUpGroup))
      m_tabs.OpenUrlList(GroupFile::ReadEntries(m_options.StartUpGroup),
                         TabManager::ListOrigin::Group);
    break;
  case 4: {
    const QString last = GroupFile::LastVisitedPath(); // creates the groups folder
    // The last visited list is read only if it exists; on a first start nothing opens from it.
    if (QFileInfo::exists(last))
      m_tabs.OpenUrlList(GroupFile::ReadEntries(last), TabManager::ListOrigin::Restored);
    break;
  }
  default:
    break;
  }
  // If every source above opened nothing, for example because the group file is missing, one blank
  // page is opened so the window never starts without a tab.
  if (m_tabs.PageList().isEmpty())
    m_tabs.OpenUrl(QStringLiteral("about:blank"), true, false);
}

void Startup::CheckDefaultBrowser() {
  m_options.AppRunTimes += 1;
  // Mode 0 asks on every start, mode 1 asks only after more than 30 runs, and any other value
  // never asks. For example, with mode 1 the run that brings AppRunTimes from 30 to 31 is the
  // first one that asks.
  const bool due = m_options.AskDefaultBrowserMode == 0 ||
                   (m_options.AskDefaultBrowserMode == 1 && m_options.AppRunTimes > 30);
  if (!due || isDefaultBrowser())
    return;
  const Answer a = askDefaultBrowser();
  // An unchecked box sets mode 2, so the question stops. A Yes then overrides this with mode 0, so
  // registering keeps the check on.
  if (!a.alwaysCheck)
    m_options.AskDefaultBrowserMode = 2;
  if (a.yes) {
    m_options.AskDefaultBrowserMode = 0;
    registerAsDefaultBrowser();
  }
}

Startup::Answer Startup::askWithDialog() {
  Answer a;
  a.alwaysCheck = true; // the box starts checked
  // The question names the product through KOVRA_PRODUCT, while the box text uses the fixed name;
  // both fill a "%s" in the message.
  a.yes = AskBox(QStringLiteral("Kovra Browser"),
                 Messages::text("COV_NotCurrentlyDefaultBrowser")
                     .replace(QLatin1String("%s"), QLatin1String(KOVRA_PRODUCT)),
                 Messages::text("COV_AlwaysCheckDefaultBrowser")
                     .replace(QLatin1String("%s"), QLatin1String("Kovra Browser")),
                 AskFontStyle::Bold, a.alwaysCheck, true, Messages::text("COV_BtnNo"),
                 Messages::text("COV_BtnYes"), m_window);
  return a;
}

void Startup::BringToFront() {
  if (!m_window)
    return;
  // Without showNormal a minimised window would only be raised in the stacking order and would
  // stay invisible.
  if (m_window->isMinimized())
    m_window->showNormal();
  m_window->raise();
  m_window->activateWindow();
}

void Startup::HandOverReceived(const QStringList &raw) {
  // Relative names were made absolute by the sender.
  QStringList args = raw;
  ResolveShortcutFiles(args);
  // One address goes through the same OpenUrl call used for a blank page, and several go through
  // OpenUrlList; an empty list opens nothing.
  if (args.size() == 1)
    m_tabs.OpenUrl(args.first(), true, false);
  else if (args.size() > 1)
    m_tabs.OpenUrlList(args);
}
