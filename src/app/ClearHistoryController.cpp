/*
 * Builds the Clear History submenu and ties each item to a TraceCleaner call. Every item except
 * the typed-address one asks through Confirm first and stops unless Yes was clicked. It then
 * clears and calls Cleared, which refreshes the history views before showing a done message.
 */
#include "app/ClearHistoryController.h"

#include "app/TraceCleaner.h"
#include "i18n/Messages.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

ClearHistoryController::ClearHistoryController(TraceCleaner &cleaner, QWidget *window,
                                               std::function<void()> refreshHistory,
                                               QObject *parent)
    : QObject(parent), m_cleaner(cleaner), m_window(window),
      m_refreshHistory(std::move(refreshHistory)),
      m_menu(new QMenu(QStringLiteral("&Clear History"), window)) {
  m_menu->setObjectName(QStringLiteral("pmiTool_ClearHis"));
  actTools_ClearHistory = m_menu->menuAction();
  actTools_ClearHistory->setObjectName(QStringLiteral("actTools_ClearHistory"));
  // Makes an action owned by the window, names it, runs `run` on trigger and appends it to the
  // submenu, so items appear in the order built here.
  const auto item = [this, window](const char *name, const char *caption, auto run) {
    auto *a = new QAction(QString::fromLatin1(caption), window);
    a->setObjectName(QString::fromLatin1(name));
    // With this as the context, the connection ends when the controller is destroyed, which
    // matters because every lambda captures it.
    connect(a, &QAction::triggered, this, run);
    m_menu->addAction(a);
    return a;
  };
  // Clear All does both parts: the URL history, then ClearCache with both flags set.
  actTools_ClearHistory_All = item("actTools_ClearHistory_All", "Clear &All History", [this] {
    if (!Confirm("COV_ClearAllHistory"))
      return;
    m_cleaner.ClearUrlHistory();
    m_cleaner.ClearCache(true, true);
    Cleared("COV_ClearedAllHistory");
  });
  m_menu->addSeparator();
  // Typed addresses are cleared at once, with no question, no done message and no history refresh.
  actTools_ClearHistory_URLinAddressBar =
      item("actTools_ClearHistory_URLinAddressBar", "URLs Typed in A&ddress Bar",
           [this] { m_cleaner.ClearTypedUrls(); });
  actTools_ClearHistory_CacheWithOutCookies =
      item("actTools_ClearHistory_CacheWithOutCookies", "Temporary Internet &Files", [this] {
        if (!Confirm("COV_ClearCacheFile"))
          return;
        m_cleaner.ClearCache(false, true);
        Cleared("COV_ClearedCacheFile");
      });
  actTools_ClearHistory_History = item("actTools_ClearHistory_History", "&History", [this] {
    if (!Confirm("COV_ClearUrlHistory"))
      return;
    m_cleaner.ClearUrlHistory();
    Cleared("COV_ClearedUrlHistory");
  });
  actTools_ClearHistory_OnlyCookies = item("actTools_ClearHistory_OnlyCookies", "Cook&ies", [this] {
    if (!Confirm("COV_ClearCookies"))
      return;
    m_cleaner.ClearCache(true, false);
    Cleared("COV_ClearedCookies");
  });
}

// The box has translated Yes and No buttons; only a click on that exact Yes button counts, so
// closing the box any other way means no.
bool ClearHistoryController::Confirm(const char *key) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Kovra Browser"), Messages::text(key),
                  QMessageBox::NoButton, m_window);
  QPushButton *yes = box.addButton(Messages::text("COV_BtnYes"), QMessageBox::YesRole);
  QPushButton *no = box.addButton(Messages::text("COV_BtnNo"), QMessageBox::NoRole);
  // Clearing cannot be undone: a stray Enter keeps everything.
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

// The history menu and tree are updated first, when a callback was given, so they are current
// behind the message.
void ClearHistoryController::Cleared(const char *key) {
  if (m_refreshHistory)
    m_refreshHistory();
  QMessageBox box(QMessageBox::Information, QStringLiteral("Kovra Browser"), Messages::text(key),
                  QMessageBox::NoButton, m_window);
  box.addButton(Messages::text("COV_BtnOk"), QMessageBox::AcceptRole);
  box.exec();
}
