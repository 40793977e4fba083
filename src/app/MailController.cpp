/*
 * Builds the Mail and News and Send submenus and the HTML editor button, and connects each action
 * to a desktop program. These are the default mail or news client found through DesktopApps,
 * xdg-email for links and attached pages, a .desktop link file on the desktop, and the text/html
 * applications as editors. A page that is not a local file is first saved by PageSaver into a
 * per-process temporary folder, and the mail tool or editor is started from that save's callback.
 * The default editor's command and name are read from System.ini at each use, so edits to that
 * file take effect without a restart.
 */
#include "app/MailController.h"

#include "folders/InternetShortcut.h"
#include "i18n/Messages.h"
#include "settings/AppPaths.h"
#include "settings/IniFile.h"
#include "system/DesktopApps.h"
#include "tabs/TabManager.h"
#include "webview/PageSaver.h"
#include "webview/TovWebBrowser.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>

namespace {
const QString kEditorSection = QStringLiteral("Default HTML Editor");

// Reads the file afresh on every call; a missing key gives an empty string.
QString defaultEditorValue(const char *key) {
  return IniFile(SystemIniPath())
      .readString(kEditorSection, QString::fromLatin1(key), QString())
      .trimmed();
}

bool startCommand(const QStringList &command) {
  // The first word is the program and the rest are its arguments; an empty command starts nothing
  // and gives false.
  return !command.isEmpty() && QProcess::startDetached(command.first(), command.mid(1));
}

// Pages saved for another program stay until the program is done with
// them, which we cannot know: a folder of this run, under the user's
// temporary folder.
QString handOverFolder() {
  // The process id keeps runs apart, for example /tmp/kovra-browser-1234. The mkpath result is
  // ignored, so a folder that cannot be made only shows up when the save into it fails.
  const QString dir = QDir::tempPath() + QStringLiteral("/kovra-browser-") +
                      QString::number(QCoreApplication::applicationPid());
  QDir().mkpath(dir);
  return dir;
}
} // namespace

MailController::MailController(TabManager &tabs, QAction *viewSource, QWidget *window,
                               QObject *parent)
    : QObject(parent), m_tabs(tabs), m_viewSource(viewSource),
      m_mailNews(new QMenu(QStringLiteral("&Mail and News"), window)),
      m_send(new QMenu(QStringLiteral("Sen&d"), window)), m_editors(new QMenu(window)),
      m_editButton(new QToolButton(window)) {
  const auto action = [window](const char *name, const char *caption) {
    auto *a = new QAction(QString::fromLatin1(caption), window);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  m_mailNews->setObjectName(QStringLiteral("pmiTool_MailNews"));
  actTools_MailNews = m_mailNews->menuAction();
  actTools_MailNews->setObjectName(QStringLiteral("actTools_MailNews"));
  actTools_MailNews_ReadMail = action("actTools_MailNews_ReadMail", "Read &Mail");
  actTools_MailNews_NewMail = action("actTools_MailNews_NewMail", "Ne&w Message...");
  actTools_MailNews_EmailLink = action("actTools_MailNews_EmailLink", "Send &Link by Email...");
  actTools_MailNews_ReadNews = action("actTools_MailNews_ReadNews", "Read &News");
  m_mailNews->addActions(
      {actTools_MailNews_ReadMail, actTools_MailNews_NewMail, actTools_MailNews_EmailLink});
  m_mailNews->addSeparator();
  m_mailNews->addAction(actTools_MailNews_ReadNews);

  m_send->setObjectName(QStringLiteral("pmiFile_Send"));
  m_send->menuAction()->setObjectName(QStringLiteral("actFile_Send"));
  actFile_Send_PageByMail = action("actFile_Send_PageByMail", "&Page by Email...");
  actFile_Send_EmailLink = action("actFile_Send_EmailLink", "&Link by Email...");
  actFile_Send_DeskShortCut = action("actFile_Send_DeskShortCut", "&Shortcut to Desktop");
  m_send->addActions({actFile_Send_PageByMail, actFile_Send_EmailLink, actFile_Send_DeskShortCut});

  actOther_EditHtml = action("actOther_EditHtml", "Edit");
  m_editors->setObjectName(QStringLiteral("pmHtmlEditor"));
  m_editButton->setObjectName(QStringLiteral("ToolBtn_EditHtml"));
  m_editButton->setDefaultAction(actOther_EditHtml);
  m_editButton->setMenu(m_editors);
  m_editButton->setPopupMode(QToolButton::MenuButtonPopup);
  // MenuButtonPopup: pressing the button runs the default edit action, while its arrow opens the
  // editor list, which is rebuilt at each showing.
  m_editButton->installEventFilter(this);

  // Without a registered client, the desktop is asked to open a mailto: address (news: for news)
  // instead.
  connect(actTools_MailNews_ReadMail, &QAction::triggered, this, [] {
    if (!StartClient(QStringLiteral("Mail")))
      QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:")));
  });
  connect(actTools_MailNews_ReadNews, &QAction::triggered, this, [] {
    if (!StartClient(QStringLiteral("News")))
      QDesktopServices::openUrl(QUrl(QStringLiteral("news:")));
  });
  connect(actTools_MailNews_NewMail, &QAction::triggered, this,
          [] { QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:"))); });
  // Both Email Link items end in one slot, because the Tools item only triggers the File one.
  connect(actTools_MailNews_EmailLink, &QAction::triggered, actFile_Send_EmailLink,
          &QAction::trigger);
  connect(actFile_Send_EmailLink, &QAction::triggered, this, &MailController::EmailLink);
  connect(actFile_Send_PageByMail, &QAction::triggered, this, &MailController::PageByMail);
  connect(actFile_Send_DeskShortCut, &QAction::triggered, this, &MailController::DeskShortCut);
  connect(actOther_EditHtml, &QAction::triggered, this, &MailController::EditDefault);
  connect(m_editors, &QMenu::aboutToShow, this, &MailController::BuildEditorMenu);
  UpdateEditHint();
}

bool MailController::StartClient(const QString &kind) {
  // Any kind other than "News", in any letter case, means mail.
  const QString type = kind.compare(QLatin1String("News"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("x-scheme-handler/news")
                           : QStringLiteral("x-scheme-handler/mailto");
  DesktopApps::App app;
  // Gives false when there is no default handler for the scheme or its desktop entry is not found.
  if (!DesktopApps::Find(DesktopApps::DefaultFor(type), &app))
    return false;
  return startCommand(DesktopApps::CommandLine(app.exec));
}

void MailController::EmailLink() {
  const TovWebBrowser *view = m_tabs.CurrentView();
  if (!view)
    return;
  // The desktop's mail tool quotes the address and the title itself: an
  // "&" in a title stays part of the subject.
  QProcess::startDetached(
      QStringLiteral("xdg-email"),
      {QStringLiteral("--subject"), view->Title(), QStringLiteral("--body"), view->LocationURL()});
}

void MailController::PageByMail() {
  TovWebBrowser *view = m_tabs.CurrentView();
  if (!view)
    return;
  // false asks for the mail form, a single-file archive for a web page. An empty file name means
  // nothing could be attached, and no mail is started.
  withLocalFile(view, false, [](const QString &file) {
    if (!file.isEmpty())
      QProcess::startDetached(QStringLiteral("xdg-email"), {QStringLiteral("--attach"), file});
  });
}

QString MailController::DesktopShortcutPath(const QString &title) {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  // Gives an empty path when the user has no desktop location; otherwise UniqueShortcutName builds
  // a .desktop name from the title in that folder.
  if (desktop.isEmpty())
    return QString();
  return InternetShortcut::UniqueShortcutName(desktop, title, QStringLiteral(".desktop"));
}

void MailController::DeskShortCut() {
  const TovWebBrowser *view = m_tabs.CurrentView();
  if (!view)
    return;
  const QString path = DesktopShortcutPath(view->Title());
  // The desktop folder may not exist yet. With no path, or a folder that cannot be made, no link
  // is written.
  if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
    return;
  // Line breaks would end the values early.
  const auto value = [](QString v) { return v.replace(QLatin1Char('\n'), QLatin1Char(' ')); };
  // QSaveFile replaces the target only on commit, so a failed write leaves no half-written link
  // behind.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly))
    return;
  out.write("[Desktop Entry]\nType=Link\n");
  out.write("Name=" +
            value(view->Title().isEmpty() ? view->LocationURL() : view->Title()).toUtf8() + "\n");
  out.write("URL=" + value(view->LocationURL()).toUtf8() + "\nIcon=text-html\n");
  // The owner's execute bit is added only after a successful commit, keeping the file's other
  // permissions.
  if (out.commit())
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

void MailController::withLocalFile(TovWebBrowser *view, bool toEdit,
                                   std::function<void(const QString &file)> done) {
  const QUrl url(view->LocationURL());
  // A file: page is used in place; a directory or a vanished file gives "".
  if (url.isLocalFile()) {
    const QString path = url.toLocalFile();
    done(QFileInfo(path).isFile() ? path : QString());
    return;
  }
  // Example: a page titled "News" that is to be edited goes to <tmp>/kovra-browser-<pid>/ plus
  // SafeFileName's form of "News" plus ".html"; for mail the name ends in ".mht". An untitled page
  // is saved under "page".
  const QString path = handOverFolder() + QLatin1Char('/') +
                       InternetShortcut::SafeFileName(
                           view->Title().isEmpty() ? QStringLiteral("page") : view->Title()) +
                       (toEdit ? QStringLiteral(".html") : QStringLiteral(".mht"));
  PageSaver::Save(
      view, path, toEdit ? PageSaver::Format::HtmlOnly : PageSaver::Format::SingleFile, this,
      [path, done = std::move(done)](bool ok, const QString &) { done(ok ? path : QString()); });
}

void MailController::EditHtml(TovWebBrowser *view, const QString &exec) {
  if (!view || exec.trimmed().isEmpty())
    return;
  const QStringList program = DesktopApps::CommandLine(exec);
  // The program must be found on the PATH before anything is saved, so an unusable Exec line never
  // leaves a copy in the temporary folder.
  if (program.isEmpty() || QStandardPaths::findExecutable(program.first()).isEmpty())
    return;
  // exec is captured by value because the callback may run after this call has returned.
  withLocalFile(view, true, [exec](const QString &file) {
    if (file.isEmpty())
      return;
    QStringList command = DesktopApps::CommandLine(exec, {file});
    // An Exec line without a place for the file gets it at the end.
    if (!command.contains(file))
      command << file;
    startCommand(command);
  });
}

void MailController::EditDefault() {
  const QString command = defaultEditorValue("Command");
  if (!command.isEmpty()) {
    EditHtml(m_tabs.CurrentView(), command);
    return;
  }
  // With no Command set, View Source stands in, but only while a tab is open.
  if (m_tabs.CurrentView())
    m_viewSource->trigger();
}

void MailController::UpdateEditHint() {
  const QString name = defaultEditorValue("Description");
  QString hint;
  if (!name.isEmpty()) {
    // Example: a text of "Edit with" has no %s, so it becomes "Edit with %s", and a Description of
    // "Notes" then gives "Edit with Notes". Every %s is replaced.
    hint = Messages::text("COV_EditWith");
    if (!hint.contains(QLatin1String("%s")))
      hint += QLatin1String(" %s");
    hint.replace(QLatin1String("%s"), name);
  } else {
    // Without a default editor the hint is the View Source caption with its mnemonic ampersand
    // removed.
    hint = m_viewSource->text().remove(QLatin1Char('&'));
  }
  actOther_EditHtml->setToolTip(hint);
}

bool MailController::eventFilter(QObject *watched, QEvent *event) {
  // The hint follows the setting the moment the mouse comes to the button.
  if (watched == m_editButton &&
      (event->type() == QEvent::Enter || event->type() == QEvent::ToolTip))
    UpdateEditHint();
  // The event always goes on to the button; the filter only refreshes the hint.
  return QObject::eventFilter(watched, event);
}

void MailController::BuildEditorMenu() {
  // Rebuilt at each opening, so applications installed or removed since then are listed correctly.
  m_editors->clear();
  QString caption = Messages::text("COV_EditWith");
  if (!caption.contains(QLatin1String("%s")))
    caption += QLatin1String(" %s");
  for (const DesktopApps::App &app :
       DesktopApps::AppsFor(QStringLiteral("text/html"), QStringLiteral("WebBrowser"))) {
    const QStringList command = DesktopApps::CommandLine(app.exec);
    const QString program =
        command.isEmpty() ? QString() : QStandardPaths::findExecutable(command.first());
    // Applications whose program is not on the PATH are left out of the list.
    if (program.isEmpty())
      continue;
    QAction *a = m_editors->addAction(QString(caption).replace(QLatin1String("%s"), app.name));
    a->setObjectName(QStringLiteral("editor_") + app.id);
    a->setToolTip(program);
    // The icon is looked up in the theme by the program's file name.
    a->setIcon(QIcon::fromTheme(QFileInfo(program).fileName()));
    const QString exec = app.exec;
    // The current view is taken when the item is triggered, not when the menu was built.
    connect(a, &QAction::triggered, this, [this, exec] { EditHtml(m_tabs.CurrentView(), exec); });
  }
}
