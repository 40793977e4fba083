/*
 * Builds the File > New submenu and its actions, each named so the window can look it up, and
 * wires each one to a tab operation on TabManager or to starting another copy of the program. The
 * new-window entries are enabled from the AllowMultInst setting, which UpdateStates re-reads every
 * time the menu is about to show. The From Clipboard entry is enabled from the clipboard's text
 * whenever that changes. The settings record is held by reference, so it must outlive this object.
 */
#include "app/NewTabActions.h"

#include "platform/ValidUrl.h"
#include "settings/TovOptions.h"
#include "system/DefaultBrowser.h"
#include "system/HomePage.h"
#include "tabs/TabManager.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QUrl>

NewTabActions::NewTabActions(TabManager &tabs, const TovOptions &options, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_options(options) {
  // Owned by the window when there is one, where the actions' names are
  // looked up.
  m_menu = new QMenu(QStringLiteral("&New"), qobject_cast<QWidget *>(parent));
  // The menu's own action stands for the whole submenu, under the name actFile_New.
  m_menu->setObjectName(QStringLiteral("pmiFileNew"));
  actFile_New = m_menu->menuAction();
  actFile_New->setObjectName(QStringLiteral("actFile_New"));
  connect(m_menu, &QMenu::aboutToShow, this, &NewTabActions::UpdateStates);

  // make adds each action to the menu in call order, so the order of these calls is the order of
  // the entries.
  actFile_New_BlankPage = make("actFile_New_BlankPage", QStringLiteral("&Blank"), {});
  actFile_New_CurPage =
      make("actFile_New_CurPage", QStringLiteral("&Current"), QKeySequence(Qt::CTRL | Qt::Key_N));
  actFile_New_HomePage = make("actFile_New_HomePage", QStringLiteral("&Home Page"),
                              QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_H));
  actFile_New_FromClipboard = make("actFile_New_FromClipboard", QStringLiteral("From C&lipboard"),
                                   QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_N));
  // Splits the commands that open a tab here from those that leave this window.
  m_menu->addSeparator();
  actFile_New_CurPageInOVN =
      make("actFile_New_CurPageInOVN", QStringLiteral("Current In &New Window"), {});
  actFile_New_CurPageInIE = make("actFile_New_CurPageInIE", QStringLiteral("Current In &IE"), {});
  actFile_New_OVN = make("actFile_New_OVN", QStringLiteral("Kovra Browser"), {});
  // Made directly rather than through make, so it is in no menu here; whoever uses it places it.
  actOther_TabHome = new QAction(QStringLiteral("&Tab Home"), this);
  actOther_TabHome->setObjectName(QStringLiteral("actOther_TabHome"));

  connect(actFile_New_BlankPage, &QAction::triggered, this,
          [this] { m_tabs.OpenUrl(QStringLiteral("about:blank"), true, false); });
  connect(actFile_New_CurPage, &QAction::triggered, this, [this] {
    // With no active view, Current does nothing.
    if (TovWebBrowser *v = m_tabs.CurrentView())
      m_tabs.OpenUrl(v->LocationURL(), true, false);
  });
  connect(actFile_New_HomePage, &QAction::triggered, this, &NewTabActions::newHomePage);
  connect(actFile_New_FromClipboard, &QAction::triggered, this, &NewTabActions::fromClipboard);
  connect(actFile_New_CurPageInOVN, &QAction::triggered, this, [this] {
    if (TovWebBrowser *v = m_tabs.CurrentView())
      startNewProcess(v->LocationURL());
  });
  // An empty address starts the new copy with no arguments at all (see startNewProcess).
  connect(actFile_New_OVN, &QAction::triggered, this, [this] { startNewProcess(QString()); });
  connect(actFile_New_CurPageInIE, &QAction::triggered, this,
          &NewTabActions::currentInSystemBrowser);
  connect(actOther_TabHome, &QAction::triggered, this, [this] {
    if (TovWebBrowser *v = m_tabs.CurrentView())
      v->GoToFirstHistoryEntry();
  });
  // Shift+Ctrl+N works without the menu ever opening, so the clipboard's
  // state is followed as it changes rather than looked at on the way in.
  if (QClipboard *cb = QGuiApplication::clipboard())
    connect(cb, &QClipboard::dataChanged, this, &NewTabActions::updateFromClipboard);
  // Run once here so the entries are right before the menu has ever shown and before the clipboard
  // first changes.
  UpdateStates();
}

QAction *NewTabActions::make(const char *name, const QString &caption, const QKeySequence &key) {
  auto *a = new QAction(caption, this);
  a->setObjectName(QString::fromLatin1(name));
  // An empty sequence leaves the action without a shortcut, as for Blank.
  if (!key.isEmpty())
    a->setShortcut(key);
  m_menu->addAction(a);
  return a;
}

void NewTabActions::UpdateStates() {
  actFile_New_CurPageInOVN->setEnabled(m_options.AllowMultInst);
  actFile_New_OVN->setEnabled(m_options.AllowMultInst);
  actFile_New_OVN->setText(QStringLiteral("Kovra Browser"));
  updateFromClipboard();
}

void NewTabActions::updateFromClipboard() {
  const QClipboard *cb = QGuiApplication::clipboard();
  // The text is trimmed so spaces or a line break around a copied address do not disable the
  // entry; with no clipboard the entry is disabled.
  actFile_New_FromClipboard->setEnabled(cb && IsValidURL(cb->text().trimmed()));
}

void NewTabActions::newHomePage() {
  TovWebBrowser *current = m_tabs.CurrentView();
  // A blank active tab is reused for the home page rather than opening another tab beside it.
  if (current && TabManager::IsBlankPage(current)) {
    m_tabs.NavigatePage(current, GetHomePage());
    return;
  }
  // NewPage returns the new tab's index; it is made current first, so the home page loads in the
  // tab now shown.
  const int index = m_tabs.NewPage(0);
  m_tabs.pageControl()->setCurrentIndex(index);
  m_tabs.NavigatePage(m_tabs.viewAt(index), GetHomePage());
}

void NewTabActions::fromClipboard() {
  const QClipboard *cb = QGuiApplication::clipboard();
  const QString text = cb ? cb->text().trimmed() : QString();
  // The clipboard is read again at the moment of the command, and text that is not an address
  // opens nothing.
  if (IsValidURL(text))
    m_tabs.OpenUrl(text, true, true);
}

void NewTabActions::currentInSystemBrowser() {
  // The desktop's default browser, unless that is us.
  TovWebBrowser *v = m_tabs.CurrentView();
  // When this program is the desktop's default browser, handing the address to the desktop would
  // only open it here again, so nothing is done.
  if (!v || DefaultBrowser::IsDefaultBrowser())
    return;
  QDesktopServices::openUrl(QUrl(v->LocationURL()));
}

void NewTabActions::startNewProcess(const QString &url) {
  QStringList args;
  if (!url.isEmpty())
    args << url;
  // The new copy runs detached from this process, with the address as its only argument; whether
  // it started is not checked.
  QProcess::startDetached(QCoreApplication::applicationFilePath(), args);
}
