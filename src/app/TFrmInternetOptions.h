#pragma once

#include <QDialog>
#include <QList>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class TovSecurity;

// The browser's Internet options: the home page, what pages download by
// default, the languages pages are asked in, cookies and clearing, and the
// sites of the security zones. What it shows and keeps lives in System.ini,
// shared with the rest of the program:
//   [Main]          Start Page, Display Inline Images, Display Inline Videos,
//                   Play_Background_Sounds
//   [International] AcceptLanguage ("de-DE,de,en")
//   [Privacy]       BlockThirdPartyCookies
//   [Default HTML Editor] Description, Command (an Exec line)
//   [ZoneMap]       the zone sites (changed at once, as they are edited)
class TFrmInternetOptions : public QDialog {
  Q_OBJECT
public:
  enum Page { PageGeneral, PagePrivacy, PageSecurity };

  // `currentPage` is what "Use Current" puts in the home page; the clearing
  // actions become the privacy page's buttons.
  TFrmInternetOptions(TovSecurity &security, const QString &currentPage,
                      const QList<QAction *> &clearing, QWidget *parent = nullptr);

  void showPage(Page page);
  // Writes System.ini whole; false when it could not be written.
  bool save() const;

  QTabWidget *pgcInternetOptions = nullptr;
  QLineEdit *edtHomePage = nullptr;
  QCheckBox *chkImages = nullptr;
  QCheckBox *chkVideos = nullptr;
  QCheckBox *chkSounds = nullptr;
  QListWidget *lstLanguages = nullptr;
  QLineEdit *edtLanguage = nullptr;
  QComboBox *cbHtmlEditor = nullptr; // item data: the editor's Exec line
  QCheckBox *chkBlockThirdParty = nullptr;
  QComboBox *cbZone = nullptr;
  QListWidget *lstZoneSites = nullptr;
  QLineEdit *edtZoneSite = nullptr;

private:
  QWidget *buildGeneral(const QString &currentPage);
  QWidget *buildPrivacy(const QList<QAction *> &clearing);
  QWidget *buildSecurity();
  void fillZoneSites();

  TovSecurity &m_security;
};
