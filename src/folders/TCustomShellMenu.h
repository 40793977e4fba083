#pragma once

#include "folders/ShellFolder.h"
#include "folders/TSHItem.h"

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class TSHMenuItem;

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
