#pragma once

#include <QDialog>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
struct TovOptions;

// The first run's question: which language the program speaks. A borderless
// picture with the list of language files, the row of the desktop's language
// preselected; the dialog speaks the language of the row that is selected.
// Ok stores the choice in CurrentLanguage and marks the question as asked in
// Browser.ini.
class TFrmLanguages : public QDialog {
  Q_OBJECT
public:
  // `localeId`: the desktop's locale identifier (see LocaleIds.h).
  TFrmLanguages(TovOptions &options, int localeId, QWidget *parent = nullptr);

  QTreeWidget *lvLanguages = nullptr;
  QPushButton *btnOk = nullptr;
  QPushButton *btnCancel = nullptr;
  QMenu *pmiLanguages = nullptr; // holds each row's file path as its item's hint

  void btnOkClick();

  // Our own background: a night-blue gradient with soft circles and a band
  // of light.
  static QPixmap BackgroundPicture();

private:
  void fillList(int localeId);
  void rowSelected();
  QString rowPath(int row) const;

  TovOptions &m_options;
  QLabel *imgBack = nullptr;
  QLabel *lblApp = nullptr;
  QLabel *lblSelectLanguage = nullptr;
  QFrame *Bevel1 = nullptr;
  QFrame *Bevel2 = nullptr;
};

// Start-up's question on the first run: shown modally unless Browser.ini
// says it was answered. True when the dialog was shown.
bool AskLanguageOnFirstRun(TovOptions &options);
