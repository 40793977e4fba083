#pragma once

#include "folders/TSHMenuItem.h"
#include "folders/TShellPopupMenu.h"

#include <QToolBar>
#include <QToolButton>

class TLinksMenu;

// A links-bar button: mirrors one top-level item of the bar's links menu.
class TSHToolButton : public QToolButton {
  Q_OBJECT
public:
  TSHToolButton(TSHMenuItem *menuItem, QWidget *parent);
  TSHMenuItem *menuItem() const { return m_item; }
  // Points into the menu item, which owns it.
  TSHItem *item() const { return m_item ? &m_item->Item : nullptr; }

private:
  QPointer<TSHMenuItem> m_item;
};

// The links bar: one button for each shortcut and folder of the links
// folder, and the overflow menu (LinksPopup) listing exactly what does not
// fit, opened from the bar's own extension button.
class TFavBar : public QToolBar {
  Q_OBJECT
public:
  explicit TFavBar(QWidget *parent = nullptr);

  // The mime type a dragged tab carries; a drop of one asks to keep the
  // active page as a link.
  static QString TabMimeType();

  int MaxWidth = 20;
  QString EmptyCaption;
  QString OpenAllCaption;
  QString CustomizeCaption;
  // The texts of a button's context menu.
  QString OpenCaption = QStringLiteral("&Open");
  QString RenameCaption = QStringLiteral("Rena&me");
  QString DeleteCaption = QStringLiteral("&Delete");

  // Asks for a new name; false (or an unchanged name) renames nothing.
  std::function<bool(QObject *sender, QString &displayName)> OnRename;
  // Confirms moving a link to the trash; unset, nothing is deleted.
  std::function<bool(QObject *sender, const QString &displayName)> OnConfirmDelete;
  // "Organize Links..." of the overflow menu; unset, the links menu opens
  // the folder in the file manager.
  std::function<void()> OnOrganizeLinks;
  std::function<void(TSHMenuItem *item, const ShellFolder &folder, bool &cancel)> OnAddMenuItem;
  std::function<bool(const TSHMenuItem *item)> OnDimItem;

  QMenu *LinksPopup() const { return m_popup; }
  TLinksMenu *LinksMenu() const { return m_menu; }
  QList<TSHToolButton *> buttons() const;

  void Build();
  // Hides the items of LinksPopup whose buttons are fully on the bar.
  void ChevronPopup();
  // Shows LinksPopup at a global position (what the extension button does).
  void showChevronMenu(const QPoint &globalPos);
  // The width the buttons would take side by side.
  int idealWidth() const;

  // What the rename and delete dialogs need of a link, held by value: while
  // a dialog is open the links monitor may rebuild the bar and free every
  // item and button it had.
  struct LinkRef {
    QString path;
    QString displayName;
    QString fileName;
    TSHItemKind kind = skFile;
  };
  static LinkRef refOf(const TSHItem &item);
  // The button now showing the link at `path`; null when there is none.
  TSHToolButton *buttonFor(const QString &path) const;

  void renameButton(TSHToolButton *button);
  void deleteButton(TSHToolButton *button);
  void renameLink(const LinkRef &link);
  void deleteLink(const LinkRef &link);

signals:
  void building();
  void built();
  void chevronPopup(TFavBar *sender, QMenu *menu);
  void fileSelected(QObject *sender, const TSHItem &item);
  void allFilesSelected(QObject *sender, const QList<TSHItem> &items, const QString &root);
  void tabDropped();

protected:
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void buttonClick(TSHToolButton *button);
  void buttonMenu(TSHToolButton *button, const QPoint &globalPos);
  void hookExtensionButton();

  TShellPopupMenu *m_popup = nullptr;
  TLinksMenu *m_menu = nullptr;
};
