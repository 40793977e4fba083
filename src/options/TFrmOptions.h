#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>

#include "settings/TovOptions.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class ColorField;
class TabSample;

// The options dialog: a tree of thirteen pages on the left, each page's
// controls bound to settings of the record it is given and to the web proxy
// and popup filter lists of Browser.ini. Nothing reaches the record or the
// file before OK; Cancel leaves only the colour chooser's custom colours,
// which are saved on every close.
//
// Enter acts as OK and Escape as Cancel, except in an edit or on a button.
class TFrmOptions : public QDialog {
  Q_OBJECT
public:
  // What the dialog needs of the window that opens it.
  struct Host {
    // The popup filter list as the window holds it ("#" marks a disabled
    // entry).
    QStringList popupEntries;
    std::function<bool()> isFullScreen;
    std::function<void()> leaveFullScreen;
    // OK has written the record and the file: the window shows the changes
    // that take effect at once.
    std::function<void()> applied;
  };

  TFrmOptions(TovOptions &options, Host host, QWidget *parent = nullptr);

  // Selects the tree node of a page identifier; false (and no change) for an
  // identifier without a node.
  bool selectPage(const QString &pageId);
  // The identifier of the page shown; empty with none.
  QString currentPageId() const;

  void btnOkClick();

  // A radio group: its buttons with their tags; no button is checked for a
  // value none of them stands for.
  struct Radios {
    QVector<QRadioButton *> buttons;
    QVector<int> tags;
    void set(int value);
    int value(int fallback) const;
    // Makes the buttons exclusive; `chosen` runs with the tag of each
    // button that gets checked, by a click or by set().
    void wire(QObject *context, std::function<void(int)> chosen = {});
  };

  // The controls, by page; tests and the language files find them by name.
  // The frame.
  QTreeWidget *tvSelect = nullptr;
  QStackedWidget *pgcOptions = nullptr;
  QLabel *pnlTitle = nullptr;
  QPushButton *btnOk = nullptr;
  QPushButton *btnCancel = nullptr;

  // Startup
  Radios startUp;
  QLineEdit *edtShotGroupName = nullptr;
  QPushButton *btnStartUpGroup = nullptr;
  QCheckBox *cbAllowMultInst = nullptr;
  // Close: "Delete All History" first, then 2, 4, 8, 16.
  std::array<QCheckBox *, 5> cbClose{};
  // FullScreen
  QCheckBox *cbFullScreen_ShowStatusBar = nullptr;
  QCheckBox *cbFullScreen_HideTabs = nullptr;
  QCheckBox *cbFullScreen_MouseMBTN = nullptr;
  QCheckBox *cbFullScreen_AutoHide = nullptr;
  // Browser Tabs
  QCheckBox *cbTabs_DblClose = nullptr;
  QCheckBox *cbTabs_MBTNClose = nullptr;
  QCheckBox *cbTabs_CtrlRightClose = nullptr;
  QCheckBox *cbTabs_ShowUDBtn = nullptr;
  Radios tabsScroll;
  QSpinBox *edtTabsMaxWidth = nullptr;
  // General (tabs)
  QCheckBox *cbTabs_MultiLine = nullptr;
  Radios tabsPosition;
  QCheckBox *cbTabs_ShowHint = nullptr;
  Radios tabsHint;
  // New Tabs
  QCheckBox *cbNewTab_Favorites = nullptr;
  QCheckBox *cbNewTab_FavSearch = nullptr;
  QCheckBox *cbNewTab_History = nullptr;
  QCheckBox *cbNewTab_HisSearch = nullptr;
  QCheckBox *cbNewTab_AddressBar = nullptr;
  QCheckBox *cbNewTab_MButton = nullptr;
  // Tab Colors
  TabSample *pbTabSample = nullptr;
  QCheckBox *cbWinDefColor = nullptr;
  ColorField *shpActiveTab = nullptr;
  ColorField *shpActiveFont = nullptr;
  ColorField *shpInactiveTab = nullptr;
  ColorField *shpInactiveFont = nullptr;
  // Slide Show
  QSlider *tbSlideShow = nullptr;
  QLineEdit *edtSlideShowInterval = nullptr;
  Radios slideShow;
  // General
  QCheckBox *cbGeneral_AutoOffline = nullptr;
  Radios autoOffline;
  // Domain Completion
  QLineEdit *edtDomain_Ctrl = nullptr;
  QLineEdit *edtDomain_Shift = nullptr;
  QLineEdit *edtDomain_CtrlShift = nullptr;
  QLineEdit *edtDomain_Alt = nullptr;
  // Confirmations
  QCheckBox *cbConfirm_CloseAll = nullptr;
  QCheckBox *cbConfirm_CloseApp = nullptr;
  QCheckBox *cbConfirm_CloseLock = nullptr;
  QCheckBox *cbConfirm_ClosePopWin = nullptr;
  QCheckBox *cbConfirm_QuickSave = nullptr;
  // WebProxy and Translation
  QLineEdit *edtWebProxyTitle = nullptr;
  QLineEdit *edtWebProxyUrl = nullptr;
  QPushButton *btnWebProxyInsert = nullptr;
  QPushButton *btnWebProxyDelete = nullptr;
  QPushButton *btnWebProxyUpdate = nullptr;
  QToolButton *updWebProxyUp = nullptr;
  QToolButton *updWebProxyDown = nullptr;
  QTreeWidget *lvWebProxy = nullptr;
  // Popup Filter
  QCheckBox *cbSmartPopupFilter = nullptr;
  QCheckBox *cbPopupFilter_DisPopWhenClose = nullptr;
  QCheckBox *cbPopupFilter_Enable = nullptr;
  QLineEdit *edtPopupFilter = nullptr;
  QPushButton *btnPopupFilterInsert = nullptr;
  QPushButton *btnPopupFilterDelete = nullptr;
  QPushButton *btnPopupFilterEdit = nullptr;
  QListWidget *lvPopupFilter = nullptr;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void done(int result) override;

private:
  void buildFrame();
  void showPage(QTreeWidgetItem *node);
  bool handleKey(QWidget *focus, int key);

  // Pages, one group per file: build, fill from the record, copy back.
  QWidget *buildStartupPage(); // OptionsPagesGeneral.cpp
  QWidget *buildClosePage();
  QWidget *buildFullScreenPage();
  QWidget *buildGeneralPage();
  QWidget *buildDomainPage();
  QWidget *buildConfirmPage();
  void loadGeneralPages();
  void storeGeneralPages();
  void btnStartUpGroupClick();

  QWidget *buildTabsPage(); // OptionsPagesTabs.cpp
  QWidget *buildTabsGeneralPage();
  QWidget *buildNewTabsPage();
  QWidget *buildSlideShowPage();
  void loadTabPages();
  void storeTabPages();

  QWidget *buildTabColorsPage(); // OptionsTabColors.cpp
  void loadTabColors();
  void storeTabColors();
  void chooseColor(ColorField *field);
  void loadCustomColors();
  void saveCustomColors();

  QWidget *buildWebProxyPage(); // OptionsPagesLists.cpp
  QWidget *buildPopupFilterPage();
  void loadLists();
  void writeLists(class IniFile &ini) const;
  void btnWebProxyInsertClick();
  void btnWebProxyUpdateClick();
  void btnWebProxyDeleteClick();
  void moveWebProxy(int step);
  void btnPopupFilterInsertClick();
  void btnPopupFilterDeleteClick();
  void btnPopupFilterEditClick();

  void loadPages();
  void storePages();

  TovOptions &m_options;
  Host m_host;
  std::array<std::uint32_t, 16> m_customColors{};
};
