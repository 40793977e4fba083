#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

class PagePrinter;
class PageSaveJob;
class QAction;
class QMenu;
class QWidget;
class TabManager;
class TovStatusBar;
class TovWebBrowser;
struct TovOptions;

// The File menu's commands on pages: Save As, Quick Save, the quick save
// folder, Save All Pages, Page Setup, Print, Print Preview and Properties.
// Each acts on the active tab's page and does nothing when it has no
// document (HasDocument, webview/PageDocument.h).
class PageFileCommands : public QObject {
  Q_OBJECT
public:
  // The actions are children of `window`, where the language files find
  // them by name; messages and dialogs are owned by it.
  PageFileCommands(TabManager &tabs, TovOptions &options, TovStatusBar *statusBar, QWidget *window);
  ~PageFileCommands() override;

  QAction *actFile_SaveAs = nullptr;
  QAction *actFile_QuickSave = nullptr;
  QAction *actFile_SetQuickSavePath = nullptr;
  QAction *actFile_SaveAll = nullptr;
  QAction *actFile_PageSetup = nullptr;
  QAction *actFile_Print = nullptr;
  QAction *actFile_PrintPreview = nullptr;
  QAction *actFile_Properties = nullptr;

  // Enables the commands after the active page as `menu` opens; they are
  // all enabled again when it closes, so their keys never act on a stale
  // state (the handlers check the page themselves).
  void followMenu(QMenu *menu);

  void SaveAs();
  void QuickSave();
  void SetQuickSavePath();
  void SaveAll();
  void PageSetup();
  void Print();
  void PrintPreview();
  void Properties();

signals:
  // A quick save or a save of all pages has ended; `saved` files are
  // complete on disk.
  void pagesSaved(int saved, const QString &folder);

private:
  void UpdateFileMenu();
  void enableAll();
  TovWebBrowser *currentDocument() const; // null without a page with a document
  void inform(const QString &text);
  PageSaveJob *startJob(const QList<TovWebBrowser *> &views, const QString &folder, bool quickSave);

  TabManager &m_tabs;
  TovOptions &m_options;
  TovStatusBar *m_statusBar;
  QWidget *m_window;
  PagePrinter *m_printer;
  QString m_saveAsFolder; // for this run
  // One thread writes every saved page, so two saves never pick one name.
  QThreadPool m_writer;
};
