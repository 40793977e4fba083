/*
 * Builds the Help menu and its six actions, which are owned by this object, and connects each
 * action to its handler. The manual and the site pages open in a tab through the tab manager. The
 * two mail actions hand a mailto address to the desktop, and About runs a modal box. The site
 * address and the feedback mailbox are fixed constants.
 */
#include "app/HelpMenu.h"

#include "app/TFrmAbout.h"
#include "settings/AppPaths.h"
#include "tabs/TabManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUrlQuery>

namespace {
const QString kSite = QStringLiteral("https://www.kovrabrowser.org/");
const QString kFeedbackMailbox = QStringLiteral("feedback@kovrabrowser.org");
} // namespace

HelpMenu::HelpMenu(TabManager &tabs, QWidget *window, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_window(window) {
  const auto make = [this](const char *name, const QString &text) {
    // The actions are children of this object, while the menu belongs to the window.
    auto *a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  actHelp_HelpTopics = make("actHelp_HelpTopics", QStringLiteral("Help Topi&cs"));
  actHelp_HelpTopics->setShortcut(Qt::Key_F1);
  actHelp_HomePage = make("actHelp_HomePage", QStringLiteral("&Home Page"));
  actHelp_Contact = make("actHelp_Contact", QStringLiteral("Contact Us"));
  actHelp_Feedback = make("actHelp_Feedback", QStringLiteral("Send Feedbac&k..."));
  actHelp_TellaFriend = make("actHelp_TellaFriend", QStringLiteral("T&ell My Friends..."));
  actHelp_About = make("actHelp_About", QStringLiteral("&About..."));

  pmHelp = new QMenu(QStringLiteral("&Help"), window);
  pmHelp->setObjectName(QStringLiteral("pmHelp"));
  pmHelp->addActions({actHelp_HelpTopics, actHelp_HomePage, actHelp_Contact, actHelp_Feedback,
                      actHelp_TellaFriend});
  pmHelp->addSeparator();
  pmHelp->addAction(actHelp_About);

  connect(actHelp_HelpTopics, &QAction::triggered, this, &HelpMenu::HelpTopics);
  connect(actHelp_HomePage, &QAction::triggered, this,
          [this] { m_tabs.OpenUrl(homePage().toString(), true, true); });
  connect(actHelp_Contact, &QAction::triggered, this, [this] {
    // contact.htm is resolved against the site's root address, so it names a page at the top of
    // the same site.
    m_tabs.OpenUrl(homePage().resolved(QUrl(QStringLiteral("contact.htm"))).toString(), true, true);
  });
  // No mail program is no reason to complain: the desktop's answer is
  // ignored.
  connect(actHelp_Feedback, &QAction::triggered, this,
          [] { QDesktopServices::openUrl(feedbackMail()); });
  connect(actHelp_TellaFriend, &QAction::triggered, this,
          [] { QDesktopServices::openUrl(tellAFriendMail()); });
  connect(actHelp_About, &QAction::triggered, this, &HelpMenu::About);
}

QString HelpMenu::ManualPath() {
  // The shipped data folder first (where the language files come from too),
  // then beside whatever program runs, which is where tests find it.
  QStringList candidates;
  if (const QString data = ProgramDataPath(); !data.isEmpty())
    candidates << data + QStringLiteral("manual/index.html");
  candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/manual/index.html");
  for (const QString &candidate : candidates) {
    if (QFileInfo::exists(candidate))
      return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
  }
  return {};
}

QUrl HelpMenu::homePage() {
  return QUrl(kSite);
}

QUrl HelpMenu::feedbackMail() {
  QUrl mail(QStringLiteral("mailto:") + kFeedbackMailbox);
  QUrlQuery query;
  // The subject goes in the mailto query, which mail programs read into the new message's subject.
  query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Feedback - Kovra Browser"));
  mail.setQuery(query);
  return mail;
}

QUrl HelpMenu::tellAFriendMail() {
  // There is no recipient, so the user fills one in; the subject and the body both carry the site
  // address, and the body ends with a comma.
  QUrl mail(QStringLiteral("mailto:"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"),
                     QStringLiteral("Download Kovra Browser from ") + kSite);
  query.addQueryItem(QStringLiteral("body"), kSite + QLatin1Char(','));
  mail.setQuery(query);
  return mail;
}

void HelpMenu::HelpTopics() {
  // Without a manual beside the program there is nothing to open.
  const QString manual = ManualPath();
  if (!manual.isEmpty())
    m_tabs.OpenUrl(QUrl::fromLocalFile(manual).toString(), true, true);
}

void HelpMenu::About() {
  // exec runs a nested event loop in which the action can fire again; the flag turns such calls
  // away and is cleared once the box returns.
  if (m_aboutOpen)
    return;
  m_aboutOpen = true;
  // The box lives on the stack and is destroyed as soon as exec returns.
  TFrmAbout about(m_window);
  about.exec();
  m_aboutOpen = false;
}
