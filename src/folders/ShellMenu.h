#pragma once

#include "folders/ShellFolder.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

enum TSHItemKind : quint8 {
  skFile = 0,
  skFolder = 1,
  skOpenAll = 2,     // the open-all command of one menu level
  skPlaceholder = 3, // invisible child that makes a folder item a sub-menu
  skCommand = 4,     // a fixed command, or the disabled empty-folder item
  skSeparator = 5,
};

// The record behind every menu item and links-bar button. Only skFile and
// skFolder items have a folder and names.
struct TSHItem {
  TSHItemKind Kind = skCommand;
  bool Built = false; // skFolder: the sub-menu has been filled
  // The folder that holds the item, and the item as that folder lists it
  // (its relative identifier is Info.id).
  std::shared_ptr<const ShellFolder> Folder;
  ShellItemInfo Info;
  QString DisplayName;
  // Paths keep their case here: unlike the system this was first written
  // for, our file systems tell "A.url" from "a.url".
  QString Path;
  QString FileName;  // last component of Path
  QString ShortName; // no short (8.3) names here: the same as FileName

  // The parent folder's identifier followed by the item's own.
  QString AbsId() const;
};

// A menu item holding one TSHItem; a folder item owns its sub-menu.
class TSHMenuItem : public QAction {
  Q_OBJECT
public:
  TSHMenuItem(const TSHItem &item, QObject *parent);
  ~TSHMenuItem() override;
  TSHItem Item;
  void setSubMenu(QMenu *menu);
  QMenu *subMenu() const { return m_sub; }

private:
  QPointer<QMenu> m_sub;
};

// A drop-down that may draw some of its items greyed (favorites whose page
// cannot be shown offline). The shell menus make their sub-menus of this
// kind and hand the rule down.
class TShellPopupMenu : public QMenu {
  Q_OBJECT
public:
  explicit TShellPopupMenu(QWidget *parent = nullptr) : QMenu(parent) {}
  std::function<bool(const QAction *)> OnDimItem;

protected:
  void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};

// Fills one popup menu with a folder: its files as items, its sub-folders as
// sub-menus filled on first opening, each level started by the open-all
// item. Reports what the user picked through its signals; what a pick does
// is the owner's business.
class TCustomShellMenu : public QObject {
  Q_OBJECT
public:
  explicit TCustomShellMenu(QObject *parent = nullptr);

  bool SysImg() const { return m_sysImg; }
  void setSysImg(bool v) { change(m_sysImg, v); }
  int MaxWidth() const { return m_maxWidth; }
  void setMaxWidth(int v) { change(m_maxWidth, v); }
  bool ShowOpenAll() const { return m_showOpenAll; }
  void setShowOpenAll(bool v) { change(m_showOpenAll, v); }
  QString EmptyCaption() const { return m_emptyCaption; }
  void setEmptyCaption(const QString &v) { change(m_emptyCaption, v); }
  QString OpenAllCaption() const { return m_openAllCaption; }
  void setOpenAllCaption(const QString &v) { change(m_openAllCaption, v); }
  QMenu *PopupMenu() const { return m_popup; }
  // Hooks the menu's aboutToShow to DoPopup.
  void setPopupMenu(QMenu *menu);
  // The rebuild flag: the next popup rebuilds the whole menu.
  bool BulidOnceOnPop = true;
  bool NeverBuildOnPop = false;

  std::shared_ptr<const ShellFolder> Root() const { return m_root; }
  void SetRoot(std::shared_ptr<const ShellFolder> root);

  // Called for each folder item before it is added; cancel drops it.
  std::function<void(TSHMenuItem *item, const ShellFolder &folder, bool &cancel)> OnAddMenuItem;
  // Items for which this answers true are drawn greyed (when not selected).
  std::function<bool(const TSHMenuItem *item)> OnDimItem;

  virtual void Build();
  virtual void DoPopup();
  virtual void ItemClick(TSHMenuItem *item);
  void BuildItems(QMenu *level, const std::shared_ptr<const ShellFolder> &folder);

  // The caption of a shell item: "&" doubled, cut to maxWidth characters
  // (a character split in half dropped) with "..." appended when cut.
  static QString MenuCaption(const QString &name, int maxWidth, bool ellipsis);

signals:
  void popup(TCustomShellMenu *sender, QMenu *menu);
  void building();
  void built();
  // `sender` is the clicked item, or the links bar for its buttons.
  void fileSelected(QObject *sender, const TSHItem &item);
  // The skFile items of one level, in menu order, and the level's folder id.
  void allFilesSelected(QObject *sender, const QList<TSHItem> &items, const QString &root);

protected:
  template <typename T> void change(T &field, const T &value) {
    if (field == value)
      return;
    field = value;
    BulidOnceOnPop = true;
  }
  QMenu *newSubMenu(QWidget *parent);
  // A fixed command item: skCommand, skSeparator or skOpenAll.
  TSHMenuItem *commandItem(TSHItemKind kind, const QString &caption, QObject *parent);

private:
  bool m_sysImg = true;
  int m_maxWidth = 40;
  bool m_showOpenAll = true;
  QString m_emptyCaption = QStringLiteral("( Empty )");
  QString m_openAllCaption = QStringLiteral("Open All Links");
  QPointer<QMenu> m_popup;
  std::shared_ptr<const ShellFolder> m_root;
};

class TShellMenu : public TCustomShellMenu {
  Q_OBJECT
public:
  using TCustomShellMenu::TCustomShellMenu;
};

// Ordered like every shell menu; kept as the base of the favorites and links
// menus.
class TCustomSysOrderMenu : public TCustomShellMenu {
  Q_OBJECT
public:
  using TCustomShellMenu::TCustomShellMenu;
};
