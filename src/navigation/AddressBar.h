#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QPoint;
class QToolButton;
class QWidget;
class TabManager;
class TovURLBox;
struct TovOptions;

// The address bar: what the main window's address box, its Go button and the
// web proxy menu do with an address, the domain templates of Enter, and
// keeping the box on the active page's address. Knows the tab manager and
// the box, never the main window; `window` only parents messages and holds
// the shortcuts.
class AddressBar : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // Tells the user about a broken domain template. Defaults to a warning box.
    std::function<void(QWidget *owner, const QString &message)> showError;
    // Limits the web proxy menu to the screen below the Go button.
    std::function<void(QMenu *menu, const QPoint &screenPoint)> limitMenuHeight;
  };

  AddressBar(TovURLBox *box, TabManager &tabs, TovOptions &options, QWidget *window,
             Hooks hooks = {}, QObject *parent = nullptr);

  Hooks &hooks() { return m_hooks; }
  TovURLBox *UrlBox() const { return m_box; }

  QToolButton *tlbUrlBox_Go = nullptr; // Go, with the web proxy menu as its drop-down
  QMenu *pmWebProxy = nullptr;
  QAction *actOther_SetFocusToUrlBox = nullptr;  // "Address", Alt+D
  QAction *actOther_SetFocusToUrlBox2 = nullptr; // F6
  // The last web proxy item; hidden until the options dialog exists to open
  // on its web proxy page.
  QAction *actOther_CustomizeWebProxy = nullptr;
  QAction *actOptions_AddressBarNewTab = nullptr; // mirrors NewTab_AddressBar

  // Puts actOptions_AddressBarNewTab into the Options menu; its check mark
  // follows NewTab_AddressBar each time the menu opens.
  void addOptionsItems(QMenu *pmOptions);

  // Enter: leading spaces go and the domain template of the modifiers is
  // applied; a broken template is reported and the key abandoned. Ctrl+A
  // selects the whole text. Returns true when the key is consumed.
  bool UrlBoxKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // Opens an address in the current tab, or in a new one when
  // NewTab_AddressBar holds and the current page is not blank. Addresses
  // from an address box mark the view as typed into.
  void UrlBoxUrlSelected(QObject *sender, const QString &url);
  void tlbUrlBox_GoClick();
  void tlbUrlBox_GoMouseMove(); // the hint: COV_GotoPage and the box text
  void pmWebProxyPopup();       // rebuilt from [WebProxy] at every opening
  void WebProxyItemClick(QAction *item);
  void SetFocusToUrlBox(); // the whole text selected, the focus in the box
  void ClearTypedUrls();
  // The active tab changed: a blank page empties the box and focuses it,
  // any other shows its address and takes the focus.
  void PageChanged();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void showLocation(const QString &url);

  TovURLBox *m_box;
  TabManager &m_tabs;
  TovOptions &m_options;
  QPointer<QWidget> m_window;
  Hooks m_hooks;
  bool m_opening = false; // UrlBoxUrlSelected is opening the box's address
};
