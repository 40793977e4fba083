#include "folders/TFavBar.h"

#include "folders/FileSystemFolder.h"
#include "folders/InternetShortcut.h"
#include "folders/TLinksMenu.h"
#include "platform/Trash.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>

TSHToolButton::TSHToolButton(TSHMenuItem *menuItem, QWidget *parent)
    : QToolButton(parent), m_item(menuItem) {}

TFavBar::TFavBar(QWidget *parent) : QToolBar(parent) {
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setFloatable(false);
  setAcceptDrops(true);
  setContextMenuPolicy(Qt::PreventContextMenu);
  hookExtensionButton();
}

QString TFavBar::TabMimeType() {
  return QStringLiteral("application/x-kovra-tabsheet");
}

void TFavBar::hookExtensionButton() {
  // The tool bar's own overflow button would show the hidden buttons as a
  // bar; ours shows the links menu instead, which also carries open-all and
  // "Organize Links...".
  if (auto *ext = findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
    ext->installEventFilter(this);
}

bool TFavBar::eventFilter(QObject *watched, QEvent *event) {
  auto *ext = qobject_cast<QToolButton *>(watched);
  if (ext && ext->objectName() == QLatin1String("qt_toolbar_ext_button")) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        showChevronMenu(ext->mapToGlobal(QPoint(0, ext->height())));
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease)
      return true;
  }
  return QToolBar::eventFilter(watched, event);
}

QList<TSHToolButton *> TFavBar::buttons() const {
  QList<TSHToolButton *> out;
  for (QAction *a : actions())
    if (auto *b = qobject_cast<TSHToolButton *>(widgetForAction(a)))
      out.append(b);
  return out;
}

void TFavBar::Build() {
  emit building();
  if (!m_popup) {
    m_popup = new TShellPopupMenu(this);
    m_popup->setObjectName(QStringLiteral("LinksPopup"));
    m_popup->setToolTipsVisible(true);
    m_menu = new TLinksMenu(this);
    m_menu->setObjectName(QStringLiteral("LinksMenu"));
    connect(m_menu, &TCustomShellMenu::popup, this, [this] { ChevronPopup(); });
    connect(m_menu, &TCustomShellMenu::fileSelected, this,
            [this](QObject *, const TSHItem &item) { emit fileSelected(this, item); });
    connect(m_menu, &TCustomShellMenu::allFilesSelected, this,
            [this](QObject *, const QList<TSHItem> &items, const QString &root) {
              emit allFilesSelected(this, items, root);
            });
    m_menu->OnAddMenuItem = [this](TSHMenuItem *item, const ShellFolder &folder, bool &cancel) {
      if (OnAddMenuItem)
        OnAddMenuItem(item, folder, cancel);
    };
    m_menu->OnDimItem = [this](const TSHMenuItem *item) { return OnDimItem && OnDimItem(item); };
  }
  if (OnOrganizeLinks)
    m_menu->OnCustomize = [this] { OnOrganizeLinks(); };
  m_menu->setEmptyCaption(EmptyCaption);
  m_menu->setOpenAllCaption(OpenAllCaption);
  m_menu->setCustomizeCaption(CustomizeCaption);
  m_menu->setPopupMenu(m_popup);
  m_menu->NeverBuildOnPop = false;
  m_menu->Build();
  m_menu->NeverBuildOnPop = true;

  // Later, not now: a button's own context menu may be what led here.
  QList<QPointer<TSHToolButton>> old;
  for (TSHToolButton *b : buttons())
    old.append(b);
  clear();
  for (const QPointer<TSHToolButton> &b : old)
    if (b) {
      b->hide();
      b->deleteLater();
    }
  // Every item visible again before the buttons copy them.
  for (QAction *a : m_popup->actions())
    if (auto *item = qobject_cast<TSHMenuItem *>(a); item && item->Item.Kind != skPlaceholder)
      item->setVisible(true);

  for (QAction *a : m_popup->actions()) {
    auto *item = qobject_cast<TSHMenuItem *>(a);
    if (!item || (item->Item.Kind != skFile && item->Item.Kind != skFolder))
      continue;
    auto *button = new TSHToolButton(item, this);
    button->setText(TCustomShellMenu::MenuCaption(item->Item.DisplayName, MaxWidth, false));
    button->setIcon(item->icon());
    button->setToolTip(item->toolTip());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    if (OnDimItem && OnDimItem(item)) {
      QPalette grey = button->palette();
      const QColor shadow = grey.color(QPalette::Disabled, QPalette::ButtonText);
      grey.setColor(QPalette::ButtonText, shadow);
      grey.setColor(QPalette::WindowText, shadow);
      button->setPalette(grey);
    }
    if (item->Item.Kind == skFolder) {
      button->setMenu(item->subMenu());
      button->setPopupMode(QToolButton::InstantPopup);
    } else {
      connect(button, &QToolButton::clicked, this, [this, button] { buttonClick(button); });
    }
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this,
            [this, button](const QPoint &p) { buttonMenu(button, button->mapToGlobal(p)); });
    addWidget(button);
  }
  emit built();
}

int TFavBar::idealWidth() const {
  int width = 0;
  for (TSHToolButton *b : buttons())
    width += b->sizeHint().width();
  return width;
}

void TFavBar::ChevronPopup() {
  if (!m_popup)
    return;
  // A button counts as shown when the bar's layout kept it and it ends
  // inside the bar; its item then stays out of the overflow menu.
  QSet<const TSHMenuItem *> shown;
  for (TSHToolButton *b : buttons())
    if (!b->isHidden() && b->geometry().right() < width())
      shown.insert(b->menuItem());
  for (QAction *a : m_popup->actions()) {
    auto *item = qobject_cast<TSHMenuItem *>(a);
    if (!item || item->Item.Kind == skPlaceholder)
      continue;
    item->setVisible(!shown.contains(item));
  }
  emit chevronPopup(this, m_popup);
}

void TFavBar::showChevronMenu(const QPoint &globalPos) {
  if (m_popup)
    m_popup->popup(globalPos);
}

void TFavBar::buttonClick(TSHToolButton *button) {
  if (TSHItem *item = button->item(); item && item->Kind == skFile)
    emit fileSelected(this, *item);
}

TFavBar::LinkRef TFavBar::refOf(const TSHItem &item) {
  return LinkRef{item.Path, item.DisplayName, item.FileName, item.Kind};
}

TSHToolButton *TFavBar::buttonFor(const QString &path) const {
  for (TSHToolButton *b : buttons())
    if (const TSHItem *item = b->item(); item && item->Path == path)
      return b;
  return nullptr;
}

void TFavBar::buttonMenu(TSHToolButton *button, const QPoint &globalPos) {
  const TSHItem *item = button->item();
  if (!item)
    return;
  const LinkRef link = refOf(*item);
  QMenu menu(this);
  QAction *open = menu.addAction(OpenCaption);
  open->setEnabled(link.kind == skFile);
  QAction *rename = menu.addAction(RenameCaption);
  QAction *remove = menu.addAction(DeleteCaption);
  remove->setEnabled(bool(OnConfirmDelete));
  // The menu runs its own loop: the button may be gone when it returns.
  QAction *chosen = menu.exec(globalPos);
  if (chosen == open) {
    if (TSHToolButton *now = buttonFor(link.path))
      buttonClick(now);
  } else if (chosen == rename) {
    renameLink(link);
  } else if (chosen == remove) {
    deleteLink(link);
  }
}

void TFavBar::renameButton(TSHToolButton *button) {
  if (const TSHItem *item = button ? button->item() : nullptr)
    renameLink(refOf(*item));
}

void TFavBar::deleteButton(TSHToolButton *button) {
  if (const TSHItem *item = button ? button->item() : nullptr)
    deleteLink(refOf(*item));
}

void TFavBar::renameLink(const LinkRef &link) {
  if (!OnRename)
    return;
  QString name = link.displayName;
  if (!OnRename(this, name) || name == link.displayName)
    return;
  // The name becomes one file name in the same folder: separators and the
  // like could otherwise move the link elsewhere.
  name = InternetShortcut::SafeFileName(name).trimmed();
  if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
    return;
  const QFileInfo old(link.path);
  QString newPath = old.dir().filePath(name);
  // A shortcut's extension is hidden from its name, so it is put back.
  if (link.kind == skFile && FileSystemFolder::IsShortcutFile(link.fileName))
    newPath += QLatin1Char('.') + old.suffix();
  // QFile::rename never replaces an existing file; on failure (the link
  // went away meanwhile, say) the bar keeps its state until the next rebuild.
  if (newPath == link.path || !QFile::rename(link.path, newPath))
    return;
  // Whatever the bar shows now, not what it showed when the dialog opened.
  TSHToolButton *button = buttonFor(link.path);
  TSHItem *item = button ? button->item() : nullptr;
  if (!item)
    return; // a rebuild already shows the new name, or the monitor will
  item->Path = newPath;
  item->FileName = QFileInfo(newPath).fileName();
  item->ShortName = item->FileName;
  item->DisplayName = name;
  item->Info.id = item->FileName;
  item->Info.path = newPath;
  item->Info.displayName = name;
  button->setText(TCustomShellMenu::MenuCaption(name, MaxWidth, false));
  if (TSHMenuItem *m = button->menuItem())
    m->setText(TCustomShellMenu::MenuCaption(name, m_menu->MaxWidth(), true));
}

void TFavBar::deleteLink(const LinkRef &link) {
  if (!OnConfirmDelete || !OnConfirmDelete(this, link.displayName))
    return;
  // To the trash, so a slip can be undone; a link that cannot go there
  // stays. The links monitor rebuilds the bar once the file has gone.
  Trash::MoveToTrash(link.path);
}

void TFavBar::dragEnterEvent(QDragEnterEvent *event) {
  if (event->mimeData()->hasFormat(TabMimeType()))
    event->acceptProposedAction();
  else
    QToolBar::dragEnterEvent(event);
}

void TFavBar::dragMoveEvent(QDragMoveEvent *event) {
  if (event->mimeData()->hasFormat(TabMimeType()))
    event->acceptProposedAction();
  else
    QToolBar::dragMoveEvent(event);
}

void TFavBar::dropEvent(QDropEvent *event) {
  if (!event->mimeData()->hasFormat(TabMimeType())) {
    QToolBar::dropEvent(event);
    return;
  }
  event->acceptProposedAction();
  emit tabDropped();
}
