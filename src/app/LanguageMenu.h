#pragma once

#include <QObject>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QWidget;
class TabManager;
struct TovOptions;

// The language the window speaks: applied at start-up, chosen from
// View > Languages, or from the languages dialog a page may ask for.
class LanguageMenu : public QObject {
  Q_OBJECT
public:
  LanguageMenu(TovOptions &options, TabManager &tabs, QMainWindow *window,
               QObject *parent = nullptr);

  QMenu *pmiLanguages = nullptr;        // View > Languages
  QAction *actView_Languages = nullptr; // its item in the View menu
  QAction *actView_Languages_Customize = nullptr;

  // The deferred start-up's first step: forgets a CurrentLanguage whose
  // file is gone or that names the built-in English, else translates the
  // window with it.
  void ApplyAtStartup();
  // A language item was picked (or the dialog chose): the window, the
  // messages and the search page follow the file.
  void Pick(const QString &languageFile);
  // The languages dialog, asked for by a page; Ok applies its choice.
  void ShowLanguageDialog(QWidget *owner);

  // The main window's texts, its menus' fixed items among them.
  static void TranslateMainWindow(QMainWindow *window, const QString &languageFile);

private:
  void aboutToShow();
  void build();

  TovOptions &m_options;
  TabManager &m_tabs;
  QMainWindow *m_window;
  QActionGroup *m_group = nullptr;
  bool m_built = false;
};
