/*
 * Shows a modal dialog that asks for a name and a folder for a favorite, and writes an Internet
 * shortcut to the page's URL when it is accepted. The constructor proposes a file name built from
 * the title and fills the folder box with the favorites root and every folder beneath it. Each
 * folder item carries its absolute path as item data. accept() reads that path, picks a name not
 * yet taken and writes the file, and the dialog closes only when the write succeeds. AddFavorite
 * builds the dialog on the stack and runs it.
 */
#include "folders/AddFavoriteDialog.h"

#include "folders/InternetShortcut.h"
#include "i18n/Messages.h"
#include "i18n/TovTrans.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AddFavoriteDialog::AddFavoriteDialog(const QString &url, const QString &title, QWidget *parent)
    : QDialog(parent), m_url(url) {
  setObjectName(QStringLiteral("FrmAddFavorite"));
  setWindowTitle(QStringLiteral("Add Favorite"));
  m_name = new QLineEdit(this);
  m_name->setObjectName(QStringLiteral("edtName"));
  // An empty title is passed as a single space; the check at the end of the constructor disables
  // Ok when the proposal trims to nothing.
  m_name->setText(InternetShortcut::SafeFileName(title.isEmpty() ? QStringLiteral(" ") : title));
  m_name->selectAll();
  m_folder = new QComboBox(this);
  m_folder->setObjectName(QStringLiteral("cbFolder"));
  fillFolders();

  auto *address = new QLabel(url, this);
  address->setObjectName(QStringLiteral("lblAddressValue"));
  address->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Caps the width so that a long address cannot stretch the dialog.
  address->setMaximumWidth(420);

  auto *form = new QFormLayout;
  const auto caption = [this](const char *name, const QString &text) {
    auto *label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
  };
  form->addRow(caption("lblName", QStringLiteral("&Name:")), m_name);
  form->addRow(caption("lblCreateIn", QStringLiteral("Create &in:")), m_folder);
  form->addRow(caption("lblAddress", QStringLiteral("Address:")), address);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
  buttons->button(QDialogButtonBox::Ok)->setText(Messages::text("COV_BtnOk"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
  buttons->button(QDialogButtonBox::Cancel)->setText(Messages::text("COV_BtnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A name of blanks only would make a hidden-looking file; wait for a real one.
  connect(m_name, &QLineEdit::textChanged, this, [this, buttons](const QString &t) {
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!t.trimmed().isEmpty());
  });
  // textChanged fires only on later edits, so the starting state of Ok is set here.
  buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_name->text().trimmed().isEmpty());
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  TranslateOnCreate(this);
}

void AddFavoriteDialog::fillFolders() {
  const QString root = InternetShortcut::FavoritesFolder();
  // Creates the root first, so both the iteration below and a later write have a folder to work
  // in.
  QDir().mkpath(root);
  const QString top = Messages::text("KOV_FavoritesFolder");
  m_folder->addItem(top, root);
  QStringList subs;
  // Recurses to any depth; each result is turned into a path relative to the root, such as "a/b".
  QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext())
    subs << QDir(root).relativeFilePath(it.next());
  subs.sort(Qt::CaseInsensitive);
  for (const QString &rel : subs)
    m_folder->addItem(top + QLatin1Char('/') + rel, root + rel + QLatin1Char('/'));
}

void AddFavoriteDialog::accept() {
  const QString name = m_name->text().trimmed();
  // Repeats the Ok-button rule, since accept() can be called directly.
  if (name.isEmpty())
    return;
  QString folder = m_folder->currentData().toString();
  // Falls back to the root when the current item carries no path.
  if (folder.isEmpty())
    folder = InternetShortcut::FavoritesFolder();
  // The name may have been edited into something unsafe; an existing
  // favorite of that name is kept and the new one numbered.
  const QString path = InternetShortcut::UniqueShortcutName(folder, name, QStringLiteral(".url"));
  if (!InternetShortcut::Write(path, m_url))
    return; // stays open: the user may pick another folder or cancel
  // Set only after a successful write, so a failed write leaves the earlier value in place.
  m_savedPath = path;
  QDialog::accept();
}

bool AddFavoriteDialog::AddFavorite(QWidget *owner, const QString &url, const QString &title) {
  if (url.isEmpty())
    return false;
  AddFavoriteDialog dlg(url, title, owner);
  // Accepted is reached only through accept(), so true means a shortcut was written.
  return dlg.exec() == QDialog::Accepted;
}
