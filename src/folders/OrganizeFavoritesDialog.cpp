/*
 * Shows one favorites folder as a tree over a QFileSystemModel and lets the user reorganize it.
 * Each button slot reads the current selection, asks its question through a replaceable
 * std::function, and hands the work to a static file operation. Those operations return the new
 * path, or empty when nothing changed, so select() simply leaves the selection alone after a
 * failure. Delete tries the trash first and removes an item for good only after a second
 * confirmation.
 */
#include "folders/OrganizeFavoritesDialog.h"

#include "folders/FileSystemFolder.h"
#include "folders/InternetShortcut.h"
#include "i18n/Messages.h"
#include "i18n/TovTrans.h"
#include "platform/Trash.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The tree shows a shortcut by its name alone, as the menus do.
class FavoritesModel : public QFileSystemModel {
public:
  using QFileSystemModel::QFileSystemModel;
  // Only column 0 of files changes; folders and other roles keep the base model's text.
  QVariant data(const QModelIndex &index, int role) const override {
    if (role == Qt::DisplayRole && index.column() == 0 && !isDir(index)) {
      // fileName() asks data() itself; the file info does not.
      const QString name = fileInfo(index).fileName();
      if (FileSystemFolder::IsShortcutFile(name))
        return QFileInfo(name).completeBaseName();
    }
    return QFileSystemModel::data(index, role);
  }
};

// The same rule as the model, applied to a bare path, so questions and the rename box show what
// the tree shows.
QString displayName(const QString &path) {
  const QFileInfo fi(path);
  return fi.isFile() && FileSystemFolder::IsShortcutFile(fi.fileName()) ? fi.completeBaseName()
                                                                        : fi.fileName();
}
} // namespace

// The root is cleaned so that m_root plus a relative part, as moveSelected builds it, compares
// cleanly in MoveItem; mkpath gives the model a folder to show even on a first run.
OrganizeFavoritesDialog::OrganizeFavoritesDialog(const QString &folder, QWidget *parent)
    : QDialog(parent), m_root(QDir::cleanPath(folder)) {
  setObjectName(QStringLiteral("FrmOrganizeFavorites"));
  setWindowTitle(QStringLiteral("Organize Favorites"));
  resize(520, 420);
  QDir().mkpath(m_root);

  m_model = new FavoritesModel(this);
  m_model->setReadOnly(false); // moves by dragging; names change through Rename only
  m_model->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
  m_tree = new QTreeView(this);
  m_tree->setObjectName(QStringLiteral("tvFavorites"));
  m_tree->setModel(m_model);
  // setRootPath starts watching the folder; making its index the tree's root keeps the folder
  // itself from showing as a row.
  m_tree->setRootIndex(m_model->setRootPath(m_root));
  // Column 0 holds the name; size, type and date are hidden.
  for (int c = 1; c < m_model->columnCount(); ++c)
    m_tree->hideColumn(c);
  m_tree->header()->hide();
  // No in-place editing, since the writable model would rename without RenameItem's name cleaning
  // and kept extension.
  m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tree->setDragDropMode(QAbstractItemView::InternalMove);
  m_tree->setDefaultDropAction(Qt::MoveAction);

  // The default question is prefilled with the current name and changes it only when accepted.
  askName = [](QWidget *owner, QString &name) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner, Messages::text("COV_Rename"), Messages::text("KOV_FavNewName"),
                              QLineEdit::Normal, name, &ok);
    if (ok)
      name = text;
    return ok;
  };
  // A fixed, non-editable list with the first entry (the top folder) preselected.
  askFolder = [](QWidget *owner, const QStringList &folders, QString &chosen) {
    bool ok = false;
    chosen = QInputDialog::getItem(owner, Messages::text("KOV_FavMoveCaption"),
                                   Messages::text("KOV_FavMoveFolder"), folders, 0, false, &ok);
    return ok;
  };
  confirmDelete = [](QWidget *owner, const QString &name) {
    return QMessageBox::question(owner, QStringLiteral("Kovra Browser"),
                                 Messages::text("COV_LinkDeleteConfirm").arg(name)) ==
           QMessageBox::Yes;
  };
  // No is the default button, so Enter does not delete.
  confirmDeleteForGood = [](QWidget *owner, const QString &name) {
    return QMessageBox::warning(owner, QStringLiteral("Kovra Browser"),
                                Messages::text("KOV_FavDeleteForGood").arg(name),
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
  };

  // setAutoDefault(false) keeps Enter from pressing one of these buttons in the dialog.
  const auto button = [this](const char *name, const QString &text,
                             void (OrganizeFavoritesDialog::*slot)()) {
    auto *b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(
      button("btnNewFolder", QStringLiteral("&New Folder"), &OrganizeFavoritesDialog::newFolder));
  buttons->addWidget(
      button("btnRename", QStringLiteral("&Rename"), &OrganizeFavoritesDialog::renameSelected));
  buttons->addWidget(
      button("btnMove", QStringLiteral("&Move to..."), &OrganizeFavoritesDialog::moveSelected));
  buttons->addWidget(
      button("btnDelete", QStringLiteral("&Delete"), &OrganizeFavoritesDialog::deleteSelected));
  auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  close->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("btnClose"));
  close->button(QDialogButtonBox::Close)->setText(QStringLiteral("Close"));
  connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_tree);
  layout->addLayout(buttons);
  layout->addWidget(close);
  TranslateOnCreate(this);
}

// Numbering starts at 2: "New Folder", then "New Folder (2)"; empty when mkdir fails.
QString OrganizeFavoritesDialog::CreateFolder(const QString &parent) {
  const QString base = QDir(parent).filePath(QStringLiteral("New Folder"));
  QString path = base;
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = base + QStringLiteral(" (%1)").arg(n);
  return QDir().mkdir(path) ? path : QString();
}

QString OrganizeFavoritesDialog::RenameItem(const QString &path, const QString &name) {
  const QFileInfo old(path);
  // One name in the same folder: separators would move the item elsewhere.
  const QString safe = InternetShortcut::SafeFileName(name).trimmed();
  if (!old.exists() || safe.isEmpty() || safe.startsWith(QLatin1Char('.')))
    return QString();
  QString target = old.dir().filePath(safe);
  // Renaming "News.url" to "Daily" gives "Daily.url"; folders and other files take the name
  // exactly as cleaned.
  if (old.isFile() && FileSystemFolder::IsShortcutFile(old.fileName()))
    target += QLatin1Char('.') + old.suffix();
  // Never overwrites: an unchanged name or a taken target does nothing.
  if (target == path || QFileInfo::exists(target))
    return QString();
  return QFile::rename(path, target) ? target : QString();
}

QString OrganizeFavoritesDialog::MoveItem(const QString &path, const QString &folder) {
  const QFileInfo item(path);
  const QString dest = QDir::cleanPath(folder);
  if (!item.exists() || !QFileInfo(dest).isDir())
    return QString();
  const QString self = QDir::cleanPath(item.absoluteFilePath());
  // The added '/' keeps "/f/ab" from counting as inside "/f/a", while "/f/a/b" is refused as a
  // destination for "/f/a".
  if (dest == self || dest.startsWith(self + QLatin1Char('/')))
    return QString();
  const QString target = QDir(dest).filePath(item.fileName());
  if (QFileInfo::exists(target))
    return QString();
  return QFile::rename(path, target) ? target : QString();
}

bool OrganizeFavoritesDialog::DeleteItem(const QString &path) {
  if (!QFileInfo::exists(path))
    return false;
  return Trash::MoveToTrash(path);
}

// exists() follows links, so a link whose target is gone passes only through isSymLink(); a link
// to a folder is removed as a link, without emptying its target.
bool OrganizeFavoritesDialog::DeleteForGood(const QString &path) {
  const QFileInfo fi(path);
  if (!fi.exists() && !fi.isSymLink())
    return false;
  if (fi.isDir() && !fi.isSymLink())
    return QDir(path).removeRecursively();
  return QFile::remove(path);
}

QString OrganizeFavoritesDialog::selectedPath() const {
  const QModelIndex index = m_tree->currentIndex();
  return index.isValid() ? m_model->filePath(index) : QString();
}

// With nothing selected, new folders go to the root.
QString OrganizeFavoritesDialog::targetFolder() const {
  const QString path = selectedPath();
  if (path.isEmpty())
    return m_root;
  const QFileInfo fi(path);
  return fi.isDir() ? path : fi.absolutePath();
}

// A failed operation returns empty, and the selection then stays where it was.
void OrganizeFavoritesDialog::select(const QString &path) {
  if (!path.isEmpty())
    m_tree->setCurrentIndex(m_model->index(path));
}

void OrganizeFavoritesDialog::newFolder() {
  select(CreateFolder(targetFolder()));
}

void OrganizeFavoritesDialog::renameSelected() {
  const QString path = selectedPath();
  if (path.isEmpty() || !askName)
    return;
  // The prefill leaves out a shortcut's extension; RenameItem adds it back.
  QString name = displayName(path);
  if (askName(this, name))
    select(RenameItem(path, name));
}

void OrganizeFavoritesDialog::moveSelected() {
  const QString path = selectedPath();
  if (path.isEmpty() || !askFolder)
    return;
  // Named from the folder the dialog shows: the favorites, or the links.
  const QString top = QFileInfo(m_root).fileName();
  // For example "Favorites", then "Favorites/News", "Favorites/News/Local", sorted without regard
  // to case.
  QStringList folders{top};
  QDirIterator it(m_root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  QStringList subs;
  while (it.hasNext())
    subs << QDir(m_root).relativeFilePath(it.next());
  subs.sort(Qt::CaseInsensitive);
  for (const QString &s : subs)
    folders << top + QLatin1Char('/') + s;
  QString chosen;
  // An answer outside the offered list is ignored.
  if (!askFolder(this, folders, chosen) || !folders.contains(chosen))
    return;
  // Strips the top name: "Favorites/News" gives "/News", so the move goes to m_root + "/News";
  // choosing the top gives the root itself.
  const QString rel = chosen.mid(top.size());
  select(MoveItem(path, m_root + rel));
}

void OrganizeFavoritesDialog::deleteSelected() {
  const QString path = selectedPath();
  const QString name = displayName(path);
  if (path.isEmpty() || !confirmDelete || !confirmDelete(this, name))
    return;
  if (DeleteItem(path))
    return;
  // The question promised the trash: anything more needs a second yes.
  if (QFileInfo::exists(path) && confirmDeleteForGood && confirmDeleteForGood(this, name))
    DeleteForGood(path);
}
