#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QToolButton;
class QWidget;
class TabManager;
class TovWebBrowser;

// The active page handed to other programs of the desktop: the mail and
// news clients, a mail with the page's address or the page itself attached
// (through the desktop's xdg-email), a link on the desktop, and HTML
// editors (the desktop's applications for text/html).
//
// The default editor is System.ini [Default HTML Editor]: "Description"
// (its name) and "Command" (an Exec line, as desktop entries write it).
class MailController : public QObject {
  Q_OBJECT
public:
  // `viewSource` shows the page source when no editor is set.
  MailController(TabManager &tabs, QAction *viewSource, QWidget *window, QObject *parent = nullptr);

  QMenu *mailNewsMenu() const { return m_mailNews; } // Tools > Mail and News
  QMenu *sendMenu() const { return m_send; }         // File > Send
  QToolButton *editButton() const { return m_editButton; }
  QMenu *pmHtmlEditor() const { return m_editors; }

  QAction *actTools_MailNews = nullptr; // the submenu's own item
  QAction *actTools_MailNews_ReadMail = nullptr;
  QAction *actTools_MailNews_NewMail = nullptr;
  QAction *actTools_MailNews_EmailLink = nullptr;
  QAction *actTools_MailNews_ReadNews = nullptr;
  QAction *actFile_Send_EmailLink = nullptr;
  QAction *actFile_Send_PageByMail = nullptr;
  QAction *actFile_Send_DeskShortCut = nullptr;
  QAction *actOther_EditHtml = nullptr;

  // The desktop's mail ("Mail") or news ("News") client; true when one
  // started.
  static bool StartClient(const QString &kind);
  // The Edit button's hint: "Edit with" the default editor, or the View
  // Source caption without its "&".
  void UpdateEditHint();
  void BuildEditorMenu();
  // The page in the editor of that Exec line: its local file, or the file
  // the page is saved to first.
  void EditHtml(TovWebBrowser *view, const QString &exec);

  // Where a page of that title goes as a link on the desktop; the desktop
  // folder of the user's folders.
  static QString DesktopShortcutPath(const QString &title);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void EmailLink();
  void PageByMail();
  void DeskShortCut();
  void EditDefault();
  // The page as a local file: its own for a file: page, else a copy in a
  // temporary folder (one web archive to mail, the HTML to edit); `done`
  // gets "" when there is none.
  void withLocalFile(TovWebBrowser *view, bool toEdit,
                     std::function<void(const QString &file)> done);

  TabManager &m_tabs;
  QAction *m_viewSource;
  QMenu *m_mailNews;
  QMenu *m_send;
  QMenu *m_editors;
  QToolButton *m_editButton;
};
